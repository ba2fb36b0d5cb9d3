// The tables that name event codes: panel event codes, arming methods and door access events.
// Firmware versions know different events, so the tables are assembled from layers, each adding
// one fixed group of codes (the groups themselves are data: eventcodelayers.h). A layer adds a code
// only when it is not in its table yet; nothing is ever replaced or removed.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "plugin/eventlog/eventcodelayers.h"

namespace corvane::eventlog {

struct EventCodeEntry {
    std::string Name;
    // The event carries a partition in parameter A.
    uint8_t HasPartition = 0;
    // The event carries a user, zone or device number in parameter B.
    uint8_t HasNumber = 0;

    friend bool operator==(const EventCodeEntry&, const EventCodeEntry&) = default;
};

using CodeNameMap = std::map<int32_t, EventCodeEntry>;
using ArmMethodNameMap = std::map<int32_t, std::string>;
using AccessNameMap = std::map<int32_t, std::string>;

class EventTables {
public:
    CodeNameMap CodeNames;
    ArmMethodNameMap ArmMethodNames;
    AccessNameMap AccessNames;

    EventTables& AddArmMethodTexts();
    // One fixed group of codes, as it stands in its rows.
    EventTables& AddEvents(std::span<const layers::CodeRow> rows);
    // Code 23: "LOW BATTERY" or, when `lowBattery` is false, "BUS DEVICE BATTERY FAIL".
    EventTables& AddBatteryEvent(bool lowBattery);
    // Codes 24-67; `bypassPartition` gives code 65 its partition.
    EventTables& AddSystemEvents(bool bypassPartition);
    EventTables& AddAccessEvents();
};

}  // namespace corvane::eventlog
