// What both event-log adaptors do alike behind IEventLogForm: own the window and the panel-log
// buffer the readers fill, show and hide the window, hand it a read log and the host's
// arguments. The V-family's and the M350/M355's adaptors add their own doors, tables and times.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "plugin/core/adaptors/ieventlogform.h"
#include "plugin/core/adaptors/zeroedbuffer.h"
#include "plugin/eventlog/viewer/eventlogwindow.h"

namespace FormAdaptors {

using corvane::plugin::kPanelLogBufferRecords;

template <typename Window>
class EventLogWindowAdaptor : public corvane::plugin::IEventLogForm {
public:
    void Hide() override { window_->hide(); }
    void Show(bool visible) override { window_->setVisible(visible); }
    uint8_t* PanelLogBuffer() override { return panelLog_.data(); }
    std::size_t PanelLogBufferSize() const { return panelLog_.size(); }
    int32_t PanelRecordSize() const override { return panelRecordSize_; }
    int32_t AccessRecordSize() const override { return accessRecordSize_; }
    void LoadPanelLog(const uint8_t* buffer, int32_t count) override {
        window_->LoadPanelLog(buffer, count);
    }
    void ShowEventLog(const EventLogWindowArgs& args) override {
        window_->ShowEventLog(corvane::eventlog::HostFromArgs(args));
    }

protected:
    EventLogWindowAdaptor(std::unique_ptr<Window> window, std::size_t panelLogBytes,
                          int32_t panelRecordSize, int32_t accessRecordSize)
        : window_(std::move(window)),
          panelLog_(panelLogBytes),
          panelRecordSize_(panelRecordSize),
          accessRecordSize_(accessRecordSize) {}

    std::unique_ptr<Window> window_;
    ZeroedBuffer panelLog_;
    int32_t panelRecordSize_;
    int32_t accessRecordSize_;
};

}  // namespace FormAdaptors
