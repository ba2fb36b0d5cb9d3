#include "plugin/pages/v20/v20eventtables.h"

#include <vector>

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

// The V20 global list is the V90 one without "Telephone Line Tamper" and "Telephone Line Restore":
// its first 31 events, and from 2.50 on the monitored power-supply events after them.
constexpr size_t kReportCodeEventsFw240 = 31;

}  // namespace

const OutputsDesign& V20OutputsDesign(V20EventGeneration generation) {
    return generation == V20EventGeneration::Fw260 ? kOutputsFw260Design : kOutputsFw240Design;
}

std::span<const ReportCodeEventEntry> V20ReportCodeEvents(V20EventGeneration generation) {
    const std::span<const ReportCodeEventEntry> first =
        GlobalReportCodeEvents().first(kReportCodeEventsFw240);
    if (generation == V20EventGeneration::Fw240) {
        return first;
    }
    static const std::vector<ReportCodeEventEntry> withPsu = [first] {
        std::vector<ReportCodeEventEntry> events(first.begin(), first.end());
        const auto psu = MonitoredPsuReportCodeEvents();
        events.insert(events.end(), psu.begin(), psu.end());
        return events;
    }();
    return withPsu;
}

}  // namespace corvane::plugin::pages
