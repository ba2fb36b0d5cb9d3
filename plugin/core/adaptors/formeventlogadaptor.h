// The event-log window behind IEventLogForm: owns the viewer and the buffers the readers fill,
// selects the event tables by firmware version and wires the viewer to the host when asked. The
// viewer can be made when it is first needed: until then the tables chosen and the link's state
// wait here and reach it as it is made.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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

    using MakeViewer = std::function<std::unique_ptr<corvane::eventlog::TfrmEventLogVela>()>;

    FormEventLogAdaptor(std::unique_ptr<corvane::eventlog::TfrmEventLogVela> viewer,
                        int32_t panelRecordSize, int32_t accessRecordSize, Readers readers);
    // The viewer is made by `makeViewer` when first needed.
    FormEventLogAdaptor(MakeViewer makeViewer, int32_t panelRecordSize, int32_t accessRecordSize,
                        Readers readers);
    ~FormEventLogAdaptor() override;

    // A viewer not made yet has nothing to hide.
    void Hide() override;
    void Show(bool visible) override;
    void LoadPanelLog(const uint8_t* buffer, int32_t count) override;
    void ShowEventLog(const EventLogWindowArgs& args) override;
    bool IsDoorChecked(int32_t door) const override;
    uint8_t* DoorBuffer(int32_t door) override;
    void LoadDorvoLogs(uint8_t* const* buffers, const int32_t* records) override;
    void SetConnected(bool connected, bool extended) override;
    void SelectEventTables(std::span<const corvane::plugin::EventLayer> layers,
                           int32_t panelRecordSize) override;

    // Made now when it was not.
    corvane::eventlog::TfrmEventLogVela* Viewer() const { return &Made(); }
    bool ViewerMade() const { return window_ != nullptr; }
    std::size_t DoorBufferSize() const { return doorLogs_[0].size(); }
    std::size_t PanelBufferSize() const { return PanelLogBufferSize(); }

private:
    corvane::eventlog::TfrmEventLogVela& Made() const;

    std::array<ZeroedBuffer, 8> doorLogs_;
    Readers readers_;
    MakeViewer makeViewer_;
    std::vector<corvane::plugin::EventLayer> layers_;
    int32_t tablesRecordSize_ = 0;
    // The link's state as last told (connected, extended), once told.
    std::optional<std::pair<bool, bool>> link_;
};

}  // namespace FormAdaptors
