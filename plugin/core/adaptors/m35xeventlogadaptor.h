// The event-log window of the M350 and M355 plug-ins behind IEventLogForm: owns the window and
// the panel-log buffer the readers fill (1000 times the panel record size). These panels have no
// door interfaces and no event tables by firmware: the door operations answer nothing.
#pragma once

#include <memory>
#include <vector>

#include "plugin/core/adaptors/ieventlogform.h"
#include "plugin/eventlog/viewer/formeventlogm35x.h"

namespace FormAdaptors {

class M35xEventLogAdaptor final : public corvane::plugin::IEventLogForm {
public:
    M35xEventLogAdaptor(std::unique_ptr<corvane::eventlog::M35xEventLogWindow> window,
                        int32_t panelRecordSize, int32_t accessRecordSize);
    ~M35xEventLogAdaptor() override;

    void Hide() override;
    void Show(bool visible) override;
    uint8_t* PanelLogBuffer() override { return panelLog_.data(); }
    std::size_t PanelLogBufferSize() const { return panelLog_.size(); }
    int32_t PanelRecordSize() const override { return panelRecordSize_; }
    int32_t AccessRecordSize() const override { return accessRecordSize_; }
    // `length` counts the bytes of the joined log.
    void LoadPanelLog(const uint8_t* buffer, int32_t length) override;
    bool IsDoorChecked(int32_t) const override { return false; }
    uint8_t* DoorBuffer(int32_t) override { return nullptr; }
    void LoadDorvoLogs(uint8_t* const*, const int32_t*) override {}
    void SetConnected(bool connected, bool extended) override;
    void SelectEventTables(std::string_view) override {}
    void ShowEventLog(const EventLogWindowArgs& args) override;

    // The time the next log's events are rebuilt from.
    void SetDownloadTime(corvane::eventlog::DateTime time);

    corvane::eventlog::M35xEventLogWindow& Window() const { return *window_; }

private:
    std::unique_ptr<corvane::eventlog::M35xEventLogWindow> window_;
    std::vector<uint8_t> panelLog_;
    int32_t panelRecordSize_;
    int32_t accessRecordSize_;
};

}  // namespace FormAdaptors
