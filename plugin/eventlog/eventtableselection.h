// Which layers of event codes a firmware version gets, and the panel record size its log uses.
// The version text is compared whole and exactly ("2.80", "M360_1.00"); any other text selects
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "plugin/eventlog/eventcodetables.h"

namespace corvane::eventlog {

enum class EventLayer : uint8_t {
    ArmMethodTexts,
    BaseEvents,
    LowBatteryEvent,          // AddBatteryEvent(true)
    BusDeviceBatteryEvent,    // AddBatteryEvent(false)
    SystemEvents,             // AddSystemEvents(false)
    SystemEventsByPartition,  // AddSystemEvents(true)
    RadioEvents,
    TimeStampEvents,
    PowerSupplyEvents,
    DelayEvents,
    CrossZoneEvents,
    WirelessArmingEvents,
    FireAlarmEvent,
    NoEvent,
    AccessEvents,
};

struct FirmwareEventTables {
    std::string_view Version;
    std::span<const EventLayer> Layers;  // in the order they are applied
    int32_t PanelRecordSize;
};

// Every version text that has tables.
std::span<const FirmwareEventTables> KnownFirmwareEventTables();

// The row for `version`, or none.
const FirmwareEventTables* FindFirmwareEventTables(std::string_view version);

void ApplyEventLayer(EventTables& tables, EventLayer layer);

// Adds the layers of `version` to `tables` and answers the panel record size of that version's
// log; answers none and adds nothing for a text without tables.
std::optional<int32_t> SelectEventTables(EventTables& tables, std::string_view version);

}  // namespace corvane::eventlog
