/*
 * Describes the keypads page as one constant table of controls, which KeypadsControls hands out as
 * a read-only view. The rows form a tree: each gives a kind, a name, the name of its parent and an
 * optional caption, and a named parent always stands in an earlier row than its children. Under
 * the single page control come three tabs. Two of them set a column with a keypad tree and
 * previous and next buttons beside a column of settings for the chosen keypad; the third holds
 * values common to all keypads, so it has no tree. No widget is built here: the table is plain
 * data.
 */
#include "plugin/pages/v90/keypadsform.h"

namespace corvane::plugin::pages {

namespace {

using K = ControlKind;

// The last value in the rows of grpKeypadOption and grpKeypadZoneInput. Rows are filled by
// position, so both spell out kNoTag, empty braces and three zeros just to reach this field;
// leaving one out would shift the hint into another field. Position also decides what the number
// after a caption means: there it is the tag. The option boxes count down, tag 7 for option 1 to
// tag 0 for option 8, while the partition buttons count up, tag 0 for Partition 1 to tag 7 for
// Partition 8. Moving a row does not change its tag.
constexpr const char* kOptionHint = "Select to enable an option";

// clang-format off
constexpr ControlDecl kControls[] = {
    {K::HiddenLabel, "lblKeypadsKeypadText", "", "Keypad"},
    {K::HiddenLabel, "lblKeypadsOptionsText", "", "Options"},

    {K::PageControl, "pageKeypads", ""},
    {K::Tab, "tabKeypadOptions", "pageKeypads", "Keypad Options"},
    {K::Row, "rowKeypadOptions", "tabKeypadOptions"},
    {K::Column, "colKeypadOptionsList", "rowKeypadOptions"},
    {K::Heading, "pnlKeypadOptionsList", "colKeypadOptionsList", "Select Options for Each Keypad"},
    {K::Tree, "lstKeypadOptions", "colKeypadOptionsList", "Keypad %1", kNoTag, {}, 1, 8},
    {K::Row, "rowKeypadOptionsButtons", "colKeypadOptionsList"},
    {K::Button, "btnKeypadOptionsPrevious", "rowKeypadOptionsButtons", "Previous Keypad"},
    {K::Button, "btnKeypadOptionsNext", "rowKeypadOptionsButtons", "Next Keypad"},
    {K::Column, "colKeypadOptionsMain", "rowKeypadOptions"},
    {K::Heading, "pnlKeypadOptionsMain", "colKeypadOptionsMain", "Keypad Options - Which Keypad"},
    {K::CheckBox, "chkUpdateKeypadOptionsTab", "pnlKeypadOptionsMain"},
    {K::Group, "grpKeypadOption", "colKeypadOptionsMain", "Keypad Options", kNoTag, {}, 0, 0, 0,
     kOptionHint},
    {K::CheckBox, "chkEnableKeypadTimeout", "grpKeypadOption",
     "1: Enable Keypad Timeout Back to Default Partition (After Viewing Different Partition)", 7},
    {K::CheckBox, "chkEnableKeypadSleepMode", "grpKeypadOption", "2: Enable Keypad Sleep Mode", 6},
    {K::CheckBox, "chkEnableGlobalKeypadStatus", "grpKeypadOption",
     "3: Enable Global Keypad Status", 5},
    {K::CheckBox, "chkEnableGlobalKeypadShowsAllZones", "grpKeypadOption",
     "4: Enable Global Keypad shows all Zones", 4},
    {K::CheckBox, "chkEnableGlobalKeypadQuickArmKeys", "grpKeypadOption",
     "5: Enable Keypad Quick arm keys (1,5,6) allows for choosing of the partition to arm", 3},
    {K::CheckBox, "chkEnableGlobalKeypadQuickStayArmKey", "grpKeypadOption",
     "6. Enable Keypad Quick Stay arm key (5) allows for choosing of the stay profile to arm", 2},
    {K::CheckBox, "chkBuzzerFollowsSiren", "grpKeypadOption", "7. Buzzer Follows Siren", 1},
    {K::CheckBox, "chkGlobalKeypadChimesForAllKeypads", "grpKeypadOption",
     "8. Global Keypad Chimes for all Chime Zones", 0},
    {K::Stretch, "", "colKeypadOptionsMain"},

    {K::Tab, "tabKeypadAlloc", "pageKeypads", "Keypad Allocation and Properties"},
    {K::Row, "rowKeypadAlloc", "tabKeypadAlloc"},
    {K::Column, "colKeypadPropertiesList", "rowKeypadAlloc"},
    {K::Heading, "pnlKeypadPropertiesList", "colKeypadPropertiesList",
     "Allocate and Configure Keypads"},
    {K::Tree, "lstKeypadProperties", "colKeypadPropertiesList", "Keypad %1", kNoTag, {}, 1, 8},
    {K::Row, "rowKeypadPropertiesButtons", "colKeypadPropertiesList"},
    {K::Button, "btnKeypadPropertiesPrevious", "rowKeypadPropertiesButtons", "Previous Keypad"},
    {K::Button, "btnKeypadPropertiesNext", "rowKeypadPropertiesButtons", "Next Keypad"},
    {K::Column, "colKeypadPropertiesMain", "rowKeypadAlloc"},
    {K::Heading, "pnlKeypadPropertiesMain", "colKeypadPropertiesMain",
     "Keypad Allocation and Properties - Which Keypad"},
    {K::CheckBox, "chkUpdateKeypadPropertiesTab", "pnlKeypadPropertiesMain"},
    {K::Group, "grpKeypadPartition", "colKeypadPropertiesMain",
     "240: Allocate Keypad to Partition"},
    {K::RadioButton, "KPPartition1Radio", "grpKeypadPartition", "Partition 1", 0},
    {K::RadioButton, "KPPartition2Radio", "grpKeypadPartition", "Partition 2", 1},
    {K::RadioButton, "KPPartition3Radio", "grpKeypadPartition", "Partition 3", 2},
    {K::RadioButton, "KPPartition4Radio", "grpKeypadPartition", "Partition 4", 3},
    {K::RadioButton, "KPPartition5Radio", "grpKeypadPartition", "Partition 5", 4},
    {K::RadioButton, "KPPartition6Radio", "grpKeypadPartition", "Partition 6", 5},
    {K::RadioButton, "KPPartition7Radio", "grpKeypadPartition", "Partition 7", 6},
    {K::RadioButton, "KPPartition8Radio", "grpKeypadPartition", "Partition 8", 7},
    {K::Group, "grpKeypadDisplayStartZone", "colKeypadPropertiesMain",
     "241: Select Keypad Display Start Zone"},
    {K::Label, "lblKeypadDisplayStartZone", "grpKeypadDisplayStartZone", "Keypad Start Zone:"},
    {K::ComboBox, "cbxKeypadDisplayStartZone", "grpKeypadDisplayStartZone"},
    {K::Group, "grpKeypadZoneInput", "colKeypadPropertiesMain", "242: Configure Keypad Zone Input",
     kNoTag, {}, 0, 0, 0, kOptionHint},
    {K::Label, "lblKeypadZoneInput", "grpKeypadZoneInput", "Keypad Zone Input No:"},
    {K::CheckBox, "chkEnableKeypadZoneInput", "grpKeypadZoneInput", "Enable Keypad Zone Input"},
    {K::ComboBox, "cbxKeypadZoneInput", "grpKeypadZoneInput"},
    {K::Stretch, "", "colKeypadPropertiesMain"},

    {K::Tab, "tabKeypadTimers", "pageKeypads", "Keypad Timers and Counters"},
    {K::Heading, "pnlKeypadTimersMain", "tabKeypadTimers",
     "Keypad Timers and Counters - Applicable to All Keypads"},
    {K::CheckBox, "chkUpdateKeypadTimersTab", "pnlKeypadTimersMain"},
    {K::Group, "grpKeypadLockoutCount", "tabKeypadTimers", "20: Keypad Lockout Count"},
    {K::Row, "rowKeypadLockoutCount", "grpKeypadLockoutCount"},
    {K::Label, "lblKeypadLockoutCount", "rowKeypadLockoutCount", "Range 2 - 16 Incorrect Codes:"},
    {K::SpinBox, "spnKeypadLockoutCount", "rowKeypadLockoutCount", "", kNoTag, {}, 2, 16},
    {K::Stretch, "", "rowKeypadLockoutCount"},
    {K::Group, "grpKeypadLockoutPeriod", "tabKeypadTimers", "21: Keypad Lockout Period"},
    {K::Row, "rowKeypadLockoutPeriod", "grpKeypadLockoutPeriod"},
    {K::Label, "lblKeypadLockoutPeriod", "rowKeypadLockoutPeriod", "Range 00m01s - 59m59s:"},
    {K::SpinBox, "spnKeypadLockoutPeriodMin", "rowKeypadLockoutPeriod", "", kNoTag, {}, 0, 59},
    {K::Label, "lblKeypadLockoutPeriodMin", "rowKeypadLockoutPeriod", "Mins"},
    {K::SpinBox, "spnKeypadLockoutPeriodSec", "rowKeypadLockoutPeriod", "", kNoTag, {}, 0, 59},
    {K::Label, "lblKeypadLockoutPeriodSec", "rowKeypadLockoutPeriod", "Secs"},
    {K::Stretch, "", "rowKeypadLockoutPeriod"},
    {K::Group, "grpKeypadSleepDelay", "tabKeypadTimers", "22: Keypad Sleep Delay"},
    {K::Row, "rowKeypadSleepDelay", "grpKeypadSleepDelay"},
    {K::Label, "lblKeypadSleepDelay", "rowKeypadSleepDelay", "Range 00m01s - 59m59s:"},
    {K::SpinBox, "spnKeypadSleepDelayMin", "rowKeypadSleepDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "lblKeypadSleepDelayMin", "rowKeypadSleepDelay", "Mins"},
    {K::SpinBox, "spnKeypadSleepDelaySec", "rowKeypadSleepDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "lblKeypadSleepDelaySec", "rowKeypadSleepDelay", "Secs"},
    {K::Stretch, "", "rowKeypadSleepDelay"},
    {K::Stretch, "", "tabKeypadTimers"},
};
// clang-format on

}  // namespace

// The rows come in table order, so code that walks the view meets a parent before its children; a
// new row has to keep that order. Both keypad trees carry 1 and 8 as literals, and the header sets
// kKeypadCount to 8 on its own, so a change of the keypad count has to be made in both trees and
// in the header. The table itself sits in the unnamed namespace, which leaves this function as the
// way for other source files to reach it.
std::span<const ControlDecl> KeypadsControls() {
    // The array has static storage, so the span stays valid for the whole run and the caller frees
    // nothing. Its length comes from the array type, so an added row needs no count updated.
    return kControls;
}

}  // namespace corvane::plugin::pages
