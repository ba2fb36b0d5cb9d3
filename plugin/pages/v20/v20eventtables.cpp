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

// None, the onboard outputs, (2.60: the two output expanders,) the keypad outputs.
constexpr int32_t kOutputsFw260[] = {0,  1,  2,  3,  4,  5,  18, 19, 20, 21, 22, 23, 24, 25, 26,
                                     27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr int32_t kOutputsFw240[] = {0, 1, 2, 3, 4, 5, 34, 35, 36, 37, 38, 39, 40, 41};

// The output number the empty last item of the 2.60 partition and zone lists stores; the panel
// has no output of that number.
constexpr int32_t kEmptyItemFw260 = 42;

// Every V20 firmware keeps the V90's 25 partition events, "Cancel" among them: position p is
// location 390 + p, and from "Siren" (411) on an event has one output byte per partition and no
// action. A 24-event list without "Cancel" would put "Siren" at 410 with actions, which is not
// where these panels keep it.
OutputsDesign Design(std::span<const OutputEventEntry> events,
                     std::span<const int32_t> outputNumbers, int32_t emptyItemNumber) {
    return OutputsDesign{
        .objectName = "frmProgrammableOutputs",
        .pageControl = "OutputsTabSheet",
        .events = events,
        .groups = kGroups,
        .clearOnDisarmBoxes = outputs::kMaxOutputs,
        .partitionEvents = outputs::PartitionEvents(),
        .zoneCount = 8,
        .outputNumbers = outputNumbers,
        .zoneNumberGap = "",
        .switchMapping = false,
        .emptyItemNumber = emptyItemNumber,
    };
}

// The V20 global list is the V90 one without "Telephone Line Tamper" and "Telephone Line Restore":
// its first 31 events, and from 2.50 on the monitored power-supply events after them.
constexpr size_t kReportCodeEventsFw240 = 31;

}  // namespace

const OutputsDesign& V20OutputsDesign(V20EventGeneration generation) {
    static const OutputsDesign fw260 = Design(kOutputEvents, kOutputsFw260, kEmptyItemFw260);
    static const OutputsDesign fw240 =
        Design(std::span(kOutputEvents).first(kOutputEventsFw240), kOutputsFw240, -1);
    return generation == V20EventGeneration::Fw260 ? fw260 : fw240;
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
