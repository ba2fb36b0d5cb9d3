#include "plugin/pages/v90/doorsform.h"

namespace corvane::plugin::pages {

namespace {

using K = ControlKind;

constexpr const char* kDoorsStrikeHint =
    "This must be in mulitples of 0.25 with a max of 63.75 seconds";

// clang-format off
constexpr ControlDecl kDoorsControls[] = {
    {K::PageControl, "pageDoors", ""},
    {K::Tab, "tabDoorOptions", "pageDoors", "Doors"},
    {K::Row, "rowDoorOptions", "tabDoorOptions"},
    {K::Column, "colDoorList", "rowDoorOptions"},
    {K::Label, "pnlKeypadOptionsList", "colDoorList", "Select Options for Each Door"},
    {K::Tree, "lstDoorOptions", "colDoorList", "Door %1", kNoTag, {}, 1, 8},
    {K::Column, "colDoorProperties", "rowDoorOptions"},
    {K::Heading, "pnlDoorOptionsMain", "colDoorProperties", "dOrvo Door Options - Which Door"},
    {K::CheckBox, "chkUpdateDoorOptionsTab", "pnlDoorOptionsMain"},
    {K::Row, "rowDoorButtons", "colDoorProperties"},
    {K::Button, "btnKeypadOptionsPrevious", "rowDoorButtons", "Previous Keypad"},
    {K::Button, "btnKeypadOptionsNext", "rowDoorButtons", "Next Keypad"},
    {K::Stretch, "", "rowDoorButtons"},
    {K::Group, "grpZoneName", "colDoorProperties", "Door Name"},
    {K::Row, "rowDoorName", "grpZoneName"},
    {K::Label, "lblDoorNameRange", "rowDoorName", "Range 0 - 12 Characters:"},
    {K::Edit, "txtDoorName", "rowDoorName", "", kNoTag, {}, 0, 0, 12},
    {K::Label, "lblDoorNameRestrictions", "grpZoneName",
     "(Allowed Characters: a-z, A-Z, 0-9, ' , ! , - , _ )"},
    {K::Group, "GroupBox1", "colDoorProperties", "Door Configuration"},
    {K::Row, "rowStrikeTime", "GroupBox1"},
    {K::Label, "lblStrikeTime", "rowStrikeTime", "1: Strike Time  In Seconds (Def 2.5)"},
    {K::Edit, "txtStrikeTime", "rowStrikeTime", "2.5", kNoTag, {}, 0, 0, 6, kDoorsStrikeHint},
    {K::Stretch, "", "rowStrikeTime"},
    {K::Row, "rowDoorGroups", "colDoorProperties"},
    {K::Group, "grpKeypadOption", "rowDoorGroups", "Advanced Door Configuration"},
    {K::CheckBox, "chkDoorSwitch", "grpKeypadOption", "1: Door Switch Used"},
    {K::CheckBox, "chkDisableBeeper", "grpKeypadOption", "2: Silence Reader"},
    {K::CheckBox, "chkDenyWhenArmed", "grpKeypadOption", "3: Deny If  Armed"},
    {K::CheckBox, "chkArmReader", "grpKeypadOption", "4: Enable As An Arming Reader"},
    {K::CheckBox, "chkAccessReader", "grpKeypadOption", "5: Enable As An Access Reader"},
    {K::CheckBox, "chkFireDoor", "grpKeypadOption", "6: Fire Door"},
    {K::CheckBox, "chkOfflineAccess", "grpKeypadOption", "7: Offline Access"},
    {K::CheckBox, "chkLeftOpenBeep", "grpKeypadOption", "8: Left Open Beep"},
    {K::CheckBox, "chkForcedOpenAlarm", "grpKeypadOption", "9: Forced Door Alarm"},
    {K::Group, "grpDoorPartition", "rowDoorGroups", "Allocate Door to Partition"},
    {K::Group, "sGroupBox2", "colDoorProperties", "Link Door input to Panel Zone"},
    {K::Row, "rowDoorZone", "sGroupBox2"},
    {K::Label, "lblDoorZone", "rowDoorZone", "Select Zone:"},
    {K::ComboBox, "cbxDoorZone", "rowDoorZone"},
    {K::Label, "lblZonePartWarning", "sGroupBox2"},
    {K::Row, "rowDoorZoneName", "sGroupBox2"},
    {K::Label, "lblDoorZoneName", "rowDoorZoneName", "Zone Label/Name"},
    {K::ReadOnlyEdit, "txtZoneName", "rowDoorZoneName"},
    {K::Stretch, "", "colDoorProperties"},
    // Never shown and never filled; kept so the form's tab set stays whole.
    {K::Tab, "tabKeypadAlloc", "pageDoors", "Cards"},
};
// clang-format on

constexpr DoorPartitionRadio kDoorPartitionRadios[] = {
    {"KPPartition1Radio", "Partition 1"}, {"KPPartition2Radio", "Partition 2"},
    {"KPPartition3Radio", "Partition 3"}, {"KPPartition4Radio", "Partition 4"},
    {"KPPartition5Radio", "Partition 5"}, {"KPPartition6Radio", "Partition 6"},
    {"KPPartition7Radio", "Partition 7"}, {"KPPartition8Radio", "Partition 8"},
};

}  // namespace

std::span<const ControlDecl> DoorsControls() {
    return kDoorsControls;
}

std::span<const DoorPartitionRadio> DoorPartitionRadios() {
    return kDoorPartitionRadios;
}

}  // namespace corvane::plugin::pages
