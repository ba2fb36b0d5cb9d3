// The partitions page as step lists, one section a tab in the order store and load run them:
// options, account codes (no tree: always), no movement, auto arm, entry and exit delays. Each
// section's item steps take the item its own tree shows. The steps are the kit's step table rows,
// resolved once from the page's controls; the two generations of the page differ in their options
// and no-movement rows. GUI thread only.
#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/v90/partitionsform.h"

namespace corvane::plugin::pages {

inline constexpr int32_t kPartitionsShown = 8;

// An enable box and the value control it enables.
struct PartitionEnableControls {
    const char* enable;
    const char* value;
};
// The six no-movement times (165 to 170), then the auto-arm and auto-disarm times (180, 189).
inline constexpr PartitionEnableControls kPartitionNoMoveTimes[] = {
    {"chkEnableNoMoveArmDelay", "spnNoMovementAutoArmDelay"},
    {"chkEnableNoMoveArmStart", "spnNoMoveArmStart"},
    {"chkNoMoveArmEndEnable", "spnNoMoveArmEnd"},
    {"chkEnableNoMoveAlarmDelay", "spnNoMoveMedAlarmDelay"},
    {"chkNoMoveAlarmStartEnable", "spnNoMoveAlarmStart"},
    {"chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd"},
};
inline constexpr PartitionEnableControls kPartitionAutoArmTimes[] = {
    {"chkEnableAutoArmTime", "tpkAutoArmTime"},
    {"chkEnableAutoDisarmTime", "tpkAutoDisarmTime"},
};
// The 2.00 page's no-movement delays in whole hours (171, 174), then its four times in the order
// the store visits them (173, 175, 176, 172).
inline constexpr PartitionEnableControls kPartitionNoMoveDelays[] = {
    {"chkEnableNoMoveArmDelay", "spnNoMoveArmDelay"},
    {"chkEnableNoMoveAlarmDelay", "spnNoMoveAlarmDelay"},
};
inline constexpr PartitionEnableControls kPartitionNoMoveSettingTimes[] = {
    {"chkNoMoveArmEndEnable", "spnNoMoveArmEnd"},
    {"chkNoMoveAlarmStartEnable", "spnNoMoveAlarmStart"},
    {"chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd"},
    {"chkEnableNoMoveArmStart", "spnNoMoveArmStart"},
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

// The page's own binding kinds in its step rows.
enum class PartitionOwnKind {
    PickerTime = 1,  // enable box `control`, picker `partner`; set while the picker is enabled
    BoxTime,         // enable box `control`, picker `partner`; set while the box is ticked
    DelayHours,      // enable box `control`, whole-hour spin box `partner`; 0 is off
    CodeLength,      // byte 0: the account-code length
    AccountCode,     // the code edit `control`
};

// The sections of `page`, whose OwnBinding makes the PartitionOwnKind rows (PartitionOwnBinding).
std::vector<PartitionSection> ResolvePartitionSteps(KitPage* page, PartitionsGeneration generation);
std::shared_ptr<const pagekit::IBinding> PartitionOwnBinding(const QWidget* page,
                                                             const BindingDecl& row,
                                                             const PartitionCodeLength& codeLength);

// Every control the step rows of `generation` name, each once (the CodeLength row names none).
std::set<std::string> PartitionStepControls(
    PartitionsGeneration generation = PartitionsGeneration::V280);

}  // namespace corvane::plugin::pages
