// What the shared plug-in code does differently by the build's version text, as the named fields
// of the build's profile. The builds derive them from their version texts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::plugin {

// Whether a write sends location 196 (the panel's serial code).
enum class Location196Write {
    Never,              // every write leaves it out
    WhenCodeDigitsFit,  // sent unless one of its first three digit values is above 9
};

// How a door-log read judges the doors it read.
enum class DoorLogRule {
    EveryTickedRead,  // at least one door ticked and every ticked door read
    AnyTickedRead,    // at least one ticked door read
};

// The event-code table layers of the event-log window, in the order they are added. The event
// log applies them; the builds' profiles say which a version gets.
enum class EventLayer : uint8_t {
    ArmMethodTexts,
    BaseEvents,
    BatteryEventV0,  // AddBatteryEvent(false): code 23 "BUS DEVICE BATTERY FAIL"
    BatteryEventV1,  // AddBatteryEvent(true): code 23 "LOW BATTERY"
    SystemEventsV0,  // AddSystemEvents(false): codes from 24 on, as up to firmware 2.40
    SystemEventsV1,  // AddSystemEvents(true): code 65 with its partition
    RadioEvents,
    TimeStampEvents,
    PowerSupplyEvents,
    DelayEvents,
    CrossZoneEvents,
    WirelessArmingEvents,
    FireAlarmEvent,
    AccessEvents,
    NoEvent,
};
using EventLayers = std::vector<EventLayer>;

struct VersionRules {
    Location196Write location196Write = Location196Write::Never;
    bool readAppendsLocation196 = false;
    EventLayers eventLayers;
    DoorLogRule doorLogRule = DoorLogRule::EveryTickedRead;
    int32_t doorLogRecordCount = 0;  // records announced as a door-log read's progress maximum

    bool operator==(const VersionRules&) const = default;
};

// Whether the event-log window offers the door logs for an account's firmware text: not when it
// starts with '1', nor when it starts with '2' and its third character is '0' to '5'.
bool ShowsDoorLogControls(std::string_view firmwareText);

}  // namespace corvane::plugin
