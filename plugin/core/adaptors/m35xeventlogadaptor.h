// The event-log window of the M350 and M355 plug-ins behind IEventLogForm, its panel-log buffer
// 1000 times the panel record size. These panels have no door interfaces and no event tables by
// firmware: the door operations answer nothing.
#pragma once

#include <memory>

#include "plugin/core/adaptors/eventlogwindowadaptor.h"
#include "plugin/eventlog/viewer/formeventlogm35x.h"

namespace FormAdaptors {

class M35xEventLogAdaptor final
    : public EventLogWindowAdaptor<corvane::eventlog::M35xEventLogWindow> {
public:
    M35xEventLogAdaptor(std::unique_ptr<corvane::eventlog::M35xEventLogWindow> window,
                        int32_t panelRecordSize, int32_t accessRecordSize);
    ~M35xEventLogAdaptor() override;

    // LoadPanelLog's count is the joined log's length in bytes.
    bool IsDoorChecked(int32_t) const override { return false; }
    uint8_t* DoorBuffer(int32_t) override { return nullptr; }
    void LoadDorvoLogs(uint8_t* const*, const int32_t*) override {}
    void SetConnected(bool connected, bool extended) override;
    void SelectEventTables(std::span<const corvane::plugin::EventLayer>, int32_t) override {}

    // The time the next log's events are rebuilt from.
    void SetDownloadTime(corvane::eventlog::DateTime time);

    corvane::eventlog::M35xEventLogWindow& Window() const { return *window_; }
};

}  // namespace FormAdaptors
