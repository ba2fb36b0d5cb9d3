#include "plugin/pages/v20/v20eventtables.h"

namespace corvane::plugin::pages {

using outputs::OutputEventEntry;
using outputs::OutputsDesign;

namespace {

// Firmware 2.40 has the first 22 of these.
constexpr OutputEventEntry kOutputEvents[] = {
    {423, "AC Fail", 0, 1},
    {423, "AC Restore", 2, 3},
    {423, "Low Battery", 4, 5},
    {423, "Low Battery Restore", 6, 7},
    {423, "Auto Test", 8, 9},
    {423, "Download", 10, 11},
    {423, "Siren Trouble", 12, 13},
    {423, "Aux 12v Trouble", 14, 15},
    {424, "485 Bus Device Tamper", 2, 3},
    {424, "485 Bus Fail", 4, 5},
    {424, "Box Tamper", 6, 7},
    {424, "Dedicated Panic", 8, 9},
    {424, "Reporting Comms Fail", 10, 11},
    {425, "Wireless Receiver Jam", 0, 1},
    {425, "Wireless Receiver Jam Restore", 2, 3},
    {425, "Wireless Detector Supervision Fail", 4, 5},
    {425, "Wireless Detector Battery Low", 6, 7},
    {425, "Wireless Detector Battery Restore", 8, 9},
    {426, "Wired Expander Low Batt", 0, 1},
    {426, "Wired Expander Low Batt Restore", 2, 3},
    {426, "Fire Sensor Power", 4, -1},
    {426, "Dual Reporting", 5, -1},
    {426, "Monitored PSU AC Fail", 6, 7},
    {426, "Monitored PSU AC Restore", 8, 9},
    {426, "Monitored PSU Battery Low", 10, 11},
    {426, "Monitored PSU Battery Restore", 12, 13},
    {427, "Monitored PSU Fuse Fail", 0, 1},
    {427, "Monitored PSU Fuse Restore", 2, 3},
};
constexpr size_t kOutputEventsFw240 = 22;

// The items of the two group trees stand for these rows of the group and schedule tables.
constexpr int32_t kGroups[] = {0, 1, 8, 9};

// Unlike the V90 list, no "Cancel": position p is location 390 + p, and from "Strobe" on an
// event has one output byte per partition and no action.
constexpr const char* kPartitionEvents[] = {
    "Close (Away Arm)",
    "Stay Close (Stay Arm)",
    "Open (Disarm)",
    "Alarm Restore",
    "Bypass",
    "Forced Arm",
    "Zone Tamper",
    "Zone Tamper Restore",
    "Zone Shutdown",
    "Zone Shutdown Restore",
    "Keypad Panic",
    "Keypad Fire",
    "Keypad Medical",
    "Keypad Lockout",
    "Duress",
    "Verify Alarm",
    "Burglary",
    "Panic",
    "Fire",
    "Tamper Zone",
    "Siren",
    "Strobe",
    "Chime",
    "Arm Follower",
};
static_assert(std::size(kPartitionEvents) - 3 ==
              size_t(outputs::kFirstPartitionEventWithoutAction));

// None, the onboard outputs, (2.60: the two output expanders,) the keypad outputs.
constexpr int32_t kOutputsFw260[] = {0,  1,  2,  3,  4,  5,  18, 19, 20, 21, 22, 23, 24, 25, 26,
                                     27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr int32_t kOutputsFw240[] = {0, 1, 2, 3, 4, 5, 34, 35, 36, 37, 38, 39, 40, 41};

constexpr OutputsDesign Design(std::span<const OutputEventEntry> events,
                               std::span<const int32_t> outputNumbers) {
    return OutputsDesign{
        .objectName = "frmProgrammableOutputs",
        .pageControl = "OutputsTabSheet",
        .events = events,
        .groups = kGroups,
        .clearOnDisarmBoxes = outputs::kMaxOutputs,
        .partitionEvents = kPartitionEvents,
        .zoneCount = 8,
        .outputNumbers = outputNumbers,
        .zoneNumberGap = "",
        .switchMapping = false,
    };
}

constexpr OutputsDesign kOutputsFw260Design = Design(kOutputEvents, kOutputsFw260);
constexpr OutputsDesign kOutputsFw240Design =
    Design(std::span(kOutputEvents).first(kOutputEventsFw240), kOutputsFw240);

// Firmware 2.40 has the first 31 of these. "AC fail on monitored power supply" has slot 15 of
// 303 to itself, as on the V90: slot 9 is the code of "Download".
constexpr ReportCodeEventEntry kReportCodeEvents[] = {
    {"AC Fail", 571, 8, 300, 1},
    {"AC Restore", 572, 1, 300, 5},
    {"Auto Test", 574, 1, 303, 8},
    {"Aux 12v Monitor Fail", 571, 3, 301, 2},
    {"Aux 12v Monitor Restore", 573, 4, 301, 6},
    {"Box Tamper", 571, 1, 301, 4},
    {"Box Tamper Restore", 573, 2, 301, 8},
    {"Bus-wired Peripheral Fail", 572, 7, 302, 2},
    {"Bus-wired Peripheral Fail Restore", 574, 8, 302, 6},
    {"Bus-wired Peripheral Low Battery", 572, 6, 302, 3},
    {"Bus-wired Peripheral Low Battery Restore", 574, 7, 302, 7},
    {"Bus-wired Peripheral Tamper", 572, 8, 302, 1},
    {"Bus-wired Peripheral Tamper Restore", 573, 1, 302, 5},
    {"Reporting Communication Fail", 571, 7, 300, 2},
    {"Engineer Reset Fail", 571, 2, 301, 3},
    {"Engineer Reset Restore", 573, 3, 301, 7},
    {"Reporting Communication Restore", 573, 8, 300, 6},
    {"Dedicated Panic", 574, 2, 303, 7},
    {"Download", 575, 8, 303, 9},
    {"Low Battery Monitor Fail", 571, 4, 301, 1},
    {"Low Battery Monitor Restore", 573, 5, 301, 5},
    {"RF Detector Low Battery Fail", 572, 5, 302, 4},
    {"RF Detector Low Battery Restoral", 574, 6, 302, 8},
    {"RF Detector Low Signal Fail", 572, 2, 303, 3},
    {"RF Detector Low Signal Restore", 574, 3, 303, 6},
    {"RF Detector Supervision Fail", 572, 4, 303, 1},
    {"RF Detector Supervision Restore", 574, 5, 303, 4},
    {"RF Receiver Jam Fail", 572, 3, 303, 2},
    {"RF Receiver Jam Restore", 574, 4, 303, 5},
    {"Siren Monitor Fail", 571, 5, 300, 4},
    {"Siren Monitor Restore", 573, 6, 300, 8},
    {"AC fail on monitored power supply", 575, 7, 303, 15},
    {"AC restore on monitored power supply", 575, 6, 303, 10},
    {"Low battery on monitored power supply", 575, 5, 303, 11},
    {"Battery restore on monitored power supply", 575, 4, 303, 12},
    {"Fuse fail on monitored power supply", 575, 3, 303, 13},
    {"Fuse restore on monitored power supply", 575, 2, 303, 14},
};
constexpr size_t kReportCodeEventsFw240 = 31;

}  // namespace

const OutputsDesign& V20OutputsDesign(V20EventGeneration generation) {
    return generation == V20EventGeneration::Fw260 ? kOutputsFw260Design : kOutputsFw240Design;
}

std::span<const ReportCodeEventEntry> V20ReportCodeEvents(V20EventGeneration generation) {
    const std::span<const ReportCodeEventEntry> events = kReportCodeEvents;
    return generation == V20EventGeneration::Fw260 ? events : events.first(kReportCodeEventsFw240);
}

}  // namespace corvane::plugin::pages
