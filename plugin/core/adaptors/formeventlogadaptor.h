// The event-log window behind IEventLogForm: owns the viewer and the buffers the readers fill,
// selects the event tables by firmware version and wires the viewer to the host when asked.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/eventlogwindowadaptor.h"
#include "plugin/eventlog/viewer/eventlogviewer.h"

namespace FormAdaptors {

using corvane::plugin::kDoorLogBufferRecords;

class FormEventLogAdaptor final
    : public EventLogWindowAdaptor<corvane::eventlog::TfrmEventLogVela> {
public:
    // The reads the viewer's Receive Log runs, each given this adaptor.
    struct Readers {
        std::function<bool(corvane::plugin::IEventLogForm*, bool extended)> panel;
        std::function<bool(corvane::plugin::IEventLogForm*)> doors;
    };

    FormEventLogAdaptor(std::unique_ptr<corvane::eventlog::TfrmEventLogVela> viewer,
                        int32_t panelRecordSize, int32_t accessRecordSize, Readers readers);
    ~FormEventLogAdaptor() override;

    bool IsDoorChecked(int32_t door) const override;
    uint8_t* DoorBuffer(int32_t door) override;
    void LoadDorvoLogs(uint8_t* const* buffers, const int32_t* records) override;
    void SetConnected(bool connected, bool extended) override;
    void SelectEventTables(std::span<const corvane::plugin::EventLayer> layers,
                           int32_t panelRecordSize) override;

    corvane::eventlog::TfrmEventLogVela* Viewer() const { return window_.get(); }
    std::size_t DoorBufferSize() const { return doorLogs_[0].size(); }
    std::size_t PanelBufferSize() const { return PanelLogBufferSize(); }

private:
    std::array<ZeroedBuffer, 8> doorLogs_;
    Readers readers_;
};

}  // namespace FormAdaptors
