#include "plugin/pages/v20/v20eventtables.h"

#include <vector>

namespace corvane::plugin::pages {

using outputs::OutputEventEntry;
using outputs::OutputsDesign;

namespace {

// The V20 keeps the V90's global output events but for "Phone Line Tamper" and "Phone Line
// Restore" (positions 13 and 14) and the last, "Event Logged Output Address"; firmware 2.40 has
// the first 22 of them.
constexpr size_t kPhoneLineEvents = 13;
constexpr size_t kAfterPhoneLineEvents = 15;
constexpr size_t kV90EventsKept = 30;

std::span<const OutputEventEntry> V20OutputEvents() {
    static const std::vector<OutputEventEntry> events = [] {
        const std::span<const OutputEventEntry> all = outputs::OutputEvents();
        std::vector<OutputEventEntry> kept(all.begin(), all.begin() + kPhoneLineEvents);
        kept.insert(kept.end(), all.begin() + kAfterPhoneLineEvents, all.begin() + kV90EventsKept);
        return kept;
    }();
    return events;
}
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
    static const OutputsDesign fw260 = Design(V20OutputEvents(), kOutputsFw260, kEmptyItemFw260);
    static const OutputsDesign fw240 =
        Design(V20OutputEvents().first(kOutputEventsFw240), kOutputsFw240, -1);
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
