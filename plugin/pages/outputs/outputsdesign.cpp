#include "plugin/pages/outputs/outputsdesign.h"

namespace corvane::plugin::pages::outputs {

namespace {

constexpr int32_t kAllGroups[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
static_assert(std::size(kAllGroups) == size_t(kGroupCount));

constexpr auto kAllOutputs = [] {
    std::array<int32_t, kOutputTargetCount> numbers{};
    for (int32_t n = 0; n < kOutputTargetCount; ++n) {
        numbers[size_t(n)] = n;
    }
    return numbers;
}();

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
        OutputsDesign without = V90OutputsDesign();
        without.switchMapping = false;
        return without;
    }();
    return design;
}

}  // namespace corvane::plugin::pages::outputs
