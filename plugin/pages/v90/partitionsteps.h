// The partitions page as step lists, one section a tab in the order store and load run them:
// options, account codes (no tree: always), no movement, auto arm, entry and exit delays. Each
// section's item steps take the item its own tree shows. The steps are constant rows naming their
// controls by objectName with binding kind and position, resolved once from the page's controls.
// GUI thread only.
#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plugin/core/pagekit/steps.h"

namespace corvane::plugin::pages {

inline constexpr int32_t kPartitionsShown = 8;

struct PartitionTimeControls {
    const char* enable;
    const char* time;
};
// The six no-movement times (165 to 170), then the auto-arm and auto-disarm times (180, 189).
inline constexpr PartitionTimeControls kPartitionNoMoveTimes[] = {
    {"chkEnableNoMoveArmDelay", "spnNoMovementAutoArmDelay"},
    {"chkEnableNoMoveArmStart", "spnNoMoveArmStart"},
    {"chkNoMoveArmEndEnable", "spnNoMoveArmEnd"},
    {"chkEnableNoMoveAlarmDelay", "spnNoMoveMedAlarmDelay"},
    {"chkNoMoveAlarmStartEnable", "spnNoMoveAlarmStart"},
    {"chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd"},
};
inline constexpr PartitionTimeControls kPartitionAutoArmTimes[] = {
    {"chkEnableAutoArmTime", "tpkAutoArmTime"},
    {"chkEnableAutoDisarmTime", "tpkAutoDisarmTime"},
};

struct PartitionSection {
    const char* tab;
    const char* tree;  // empty: page steps, run whatever the trees show
    std::vector<pagekit::Step> store;
    std::vector<pagekit::Step> load;
};

// The code length the page shows (for a store) and how it shows a loaded one.
struct PartitionCodeLength {
    std::function<int32_t()> shown;
    std::function<void(int32_t)> show;
};

std::vector<PartitionSection> ResolvePartitionSteps(const QWidget* page,
                                                    const PartitionCodeLength& codeLength);

// Every control the step rows name, each once (the CodeLength row names none).
std::set<std::string> PartitionStepControls();

// Every location the sections use, for the eight partitions.
std::set<pagekit::LocationUse> PartitionLocations(const std::vector<PartitionSection>& sections);

}  // namespace corvane::plugin::pages
