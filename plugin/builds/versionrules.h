// What the shared plug-in code does differently by the build's version text. Each rule is a
// function of the text as the builds state it, so a new build brings its text, not new branches;
// the build's profile keeps the results as named fields.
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

// The event-code table layers of the event-log window, in the order they are added.
enum class EventLayer : uint8_t {
    ArmMethodTexts,
    BaseEvents,
    BatteryEventV0,  // code 23 "LOW BATTERY"
    BatteryEventV1,  // code 23 "BUS DEVICE BATTERY FAIL"
    SystemEventsV0,  // codes from 24 on, as up to firmware 2.40
    SystemEventsV1,
    RadioEvents,
    TimeStampEvents,
    PowerSupplyEvents,
    DelayEvents,
    CrossZoneEvents,
    WirelessArmingEvents,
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

// The text read as a single-precision number with '.' as decimal separator reaches 2.7: the code
// digits decide; below it location 196 is never written. Throws std::invalid_argument when the
// text is not a number.
Location196Write Location196WriteRule(std::string_view versionText);
// "2.60", "2.50", "2.40" and "2.30" (compared exactly) append location 196 to every read.
bool ReadAppendsLocation196(std::string_view versionText);
// The layers the text selects; none for a text of no known firmware.
EventLayers EventTableLayers(std::string_view versionText);
// "2.60" accepts a read of any ticked door; every other text needs every ticked door read.
DoorLogRule DoorLogRuleFor(std::string_view versionText);
// "2.80" and "2.70" announce 2300 door records; every other text 1000.
int32_t DoorLogRecordCount(std::string_view versionText);

// Every rule for one text. Throws as Location196WriteRule.
VersionRules RulesForVersion(std::string_view versionText);

// Whether the event-log window offers the door logs for an account's firmware text: not when it
// starts with '1', nor when it starts with '2' and its third character is '0' to '5'.
bool ShowsDoorLogControls(std::string_view firmwareText);

}  // namespace corvane::plugin
