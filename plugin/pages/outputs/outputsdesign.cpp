/*
 * Holds one page design per firmware range, each after the first built as a copy of another with
 * only its differences assigned, so a change to one design reaches those copied from it unless
 * they override it. The chain runs V90, 2.70, 2.60, 2.40, 2.30; 2.10 and 2.00 both branch from
 * 2.30, and 1.08 copies 2.00. Each is built on its first call and lives as long as the process, so
 * its address is stable and can serve as the key of the control list cache.
 */
#include "plugin/pages/outputs/outputsdesign.h"

#include <vector>

namespace corvane::plugin::pages::outputs {

namespace {

constexpr int32_t kAllGroups[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// When kGroupCount grows, the list above must grow with it, or the build stops here.
static_assert(std::size(kAllGroups) == size_t(kGroupCount));

constexpr auto kAllOutputs = [] {
    std::array<int32_t, kOutputTargetCount> numbers{};
    for (int32_t n = 0; n < kOutputTargetCount; ++n) {
        numbers[size_t(n)] = n;
    }
    return numbers;
}();

// Without the Skyra 2 hubs: groups 0 to 9, outputs 0 to 41; 2.40 also without the output
// expanders (groups 8 and 9, outputs 18 to 33).
constexpr int32_t kV90260Groups[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int32_t kV90240Groups[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int32_t kV90260Outputs[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                      28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
// 17 is followed by 34, so list position 18 stands for output 34: positions and output numbers
// differ from there on.
constexpr int32_t kV90240Outputs[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                      13, 14, 15, 16, 17, 34, 35, 36, 37, 38, 39, 40, 41};
// The global events up to "Monitored PSU Fuse Restore": no "Event Logged Output Address".
constexpr size_t kV90260EventCount = 30;
// Up to "Dual Reporting": no monitored power supply.
constexpr size_t kV90230EventCount = 24;
// The firmware 1.0x panels have no wireless receiver: their events skip location 425.
constexpr int32_t kV90108WirelessLocation = 425;

}  // namespace

const OutputsDesign& V90OutputsDesign() {
    static const OutputsDesign design{
        .objectName = "frmProgrammableOutputsV90",
        .pageControl = "pgrOutputsTabMgr",
        .events = OutputEvents(),
        .groups = kAllGroups,
        .clearOnDisarmBoxes = 16,
        .partitionEvents = PartitionEvents(),
        .zoneCount = kZoneCount,
        .outputNumbers = kAllOutputs,
        .zoneNumberGap = " ",
        .switchMapping = true,
    };
    return design;
}

const OutputsDesign& V90270OutputsDesign() {
    static const OutputsDesign design = [] {
        // Copying a design copies its spans, not the entries behind them, so the arrays they point
        // to must have static lifetime.
        OutputsDesign without = V90OutputsDesign();
        without.switchMapping = false;
        return without;
    }();
    return design;
}

const OutputsDesign& V90260OutputsDesign() {
    static const OutputsDesign design = [] {
        OutputsDesign smaller = V90270OutputsDesign();
        // first() requires the event table to hold at least this many entries. It cuts from the
        // end, so the events this firmware lacks must come last in the table.
        smaller.events = OutputEvents().first(kV90260EventCount);
        smaller.groups = kV90260Groups;
        smaller.clearOnDisarmBoxes = kMaxOutputs;
        smaller.outputNumbers = kV90260Outputs;
        // The older designs copied from this one inherit this limit too.
        smaller.globalLoadLeastBytes = 2;
        return smaller;
    }();
    return design;
}

const OutputsDesign& V90240OutputsDesign() {
    static const OutputsDesign design = [] {
        OutputsDesign smaller = V90260OutputsDesign();
        smaller.groups = kV90240Groups;
        smaller.outputNumbers = kV90240Outputs;
        smaller.onDaysWord = "Output ON Time";
        smaller.offDaysWord = "Output OFF Time";
        return smaller;
    }();
    return design;
}

const OutputsDesign& V90230OutputsDesign() {
    static const OutputsDesign design = [] {
        OutputsDesign fewer = V90240OutputsDesign();
        fewer.events = OutputEvents().first(kV90230EventCount);
        return fewer;
    }();
    return design;
}

const OutputsDesign& V90210OutputsDesign() {
    static const OutputsDesign design = [] {
        OutputsDesign ownWords = V90230OutputsDesign();
        ownWords.onDaysWord = nullptr;
        ownWords.offDaysWord = nullptr;
        return ownWords;
    }();
    return design;
}

const OutputsDesign& V90200OutputsDesign() {
    static const OutputsDesign design = [] {
        // Copies 2.30 rather than 2.10; both day words are replaced here in either case.
        OutputsDesign fixedWords = V90230OutputsDesign();
        fixedWords.partitionWord = "Partion";
        fixedWords.onDaysWord = "Output ON Days";
        fixedWords.offDaysWord = "Output OFF Days ";
        return fixedWords;
    }();
    return design;
}

const OutputsDesign& V90108OutputsDesign() {
    // The design below keeps only a span over this vector, so the vector must be static and filled
    // before the design is built.
    static const std::vector<OutputEventEntry> events = [] {
        std::vector<OutputEventEntry> wired;
        for (const OutputEventEntry& event : V90200OutputsDesign().events) {
            if (event.location != kV90108WirelessLocation) {
                wired.push_back(event);
            }
        }
        return wired;
    }();
    static const OutputsDesign design = [] {
        OutputsDesign fewer = V90200OutputsDesign();
        fewer.events = events;
        return fewer;
    }();
    return design;
}

}  // namespace corvane::plugin::pages::outputs
