/*
 * Describes the doors page as constant data: one table of controls and a second one of partition
 * radio buttons, both handed out as spans. Each control row gives a kind, an object name and the
 * name of its parent, mostly followed by a caption. A parent's row stands before the rows of its
 * children, and siblings follow each other in the order of the rows. The partition group and the
 * zone list have no content of their own in the control table; the group's buttons are in the
 * second table. Object names are plain strings, so a renamed row must be followed wherever the
 * name is looked up.
 */
#include "plugin/pages/v90/doorsform.h"

namespace corvane::plugin::pages {

namespace {

using DoorsKind = ControlKind;

// The limit matches kMaxStrikeSeconds, which is 255 quarter seconds in one byte. Typing something
// between two quarters is not refused by ParseStrikeTime but rounded: 2.6 is stored as 10 quarters
// and reads back as 2.5.
constexpr const char* kDoorsStrikeHint =
    "This must be in mulitples of 0.25 with a max of 63.75 seconds";

// clang-format off
constexpr ControlDecl kDoorsControls[] = {
    {DoorsKind::PageControl, "pageDoors", ""},
    {DoorsKind::Tab, "tabDoorOptions", "pageDoors", "Doors"},
    {DoorsKind::Row, "rowDoorOptions", "tabDoorOptions"},
    {DoorsKind::Column, "colDoorList", "rowDoorOptions"},
    {DoorsKind::Label, "pnlKeypadOptionsList", "colDoorList", "Select Options for Each Door"},
    {DoorsKind::Tree, "lstDoorOptions", "colDoorList", "Door %1", kNoTag, {}, 1, 8},
    {DoorsKind::Column, "colDoorProperties", "rowDoorOptions"},
    {DoorsKind::Heading, "pnlDoorOptionsMain", "colDoorProperties",
     "dOrvo Door Options - Which Door"},
    {DoorsKind::CheckBox, "chkUpdateDoorOptionsTab", "pnlDoorOptionsMain"},
    {DoorsKind::Row, "rowDoorButtons", "colDoorProperties"},
    {DoorsKind::Button, "btnKeypadOptionsPrevious", "rowDoorButtons", "Previous Keypad"},
    {DoorsKind::Button, "btnKeypadOptionsNext", "rowDoorButtons", "Next Keypad"},
    {DoorsKind::Stretch, "", "rowDoorButtons"},
    {DoorsKind::Group, "grpZoneName", "colDoorProperties", "Door Name"},
    {DoorsKind::Row, "rowDoorName", "grpZoneName"},
    {DoorsKind::Label, "lblDoorNameRange", "rowDoorName", "Range 0 - 12 Characters:"},
    {DoorsKind::Edit, "txtDoorName", "rowDoorName", "", kNoTag, {}, 0, 0, 12},
    {DoorsKind::Label, "lblDoorNameRestrictions", "grpZoneName",
     "(Allowed Characters: a-z, A-Z, 0-9, ' , ! , - , _ )"},
    {DoorsKind::Group, "GroupBox1", "colDoorProperties", "Door Configuration"},
    {DoorsKind::Row, "rowStrikeTime", "GroupBox1"},
    {DoorsKind::Label, "lblStrikeTime", "rowStrikeTime", "1: Strike Time  In Seconds (Def 2.5)"},
    {DoorsKind::Edit, "txtStrikeTime", "rowStrikeTime", "2.5", kNoTag, {}, 0, 0, 6,
     kDoorsStrikeHint},
    {DoorsKind::Stretch, "", "rowStrikeTime"},
    {DoorsKind::Row, "rowDoorGroups", "colDoorProperties"},
    {DoorsKind::Group, "grpKeypadOption", "rowDoorGroups", "Advanced Door Configuration"},
    {DoorsKind::CheckBox, "chkDoorSwitch", "grpKeypadOption", "1: Door Switch Used"},
    {DoorsKind::CheckBox, "chkDisableBeeper", "grpKeypadOption", "2: Silence Reader"},
    {DoorsKind::CheckBox, "chkDenyWhenArmed", "grpKeypadOption", "3: Deny If  Armed"},
    {DoorsKind::CheckBox, "chkArmReader", "grpKeypadOption", "4: Enable As An Arming Reader"},
    {DoorsKind::CheckBox, "chkAccessReader", "grpKeypadOption", "5: Enable As An Access Reader"},
    {DoorsKind::CheckBox, "chkFireDoor", "grpKeypadOption", "6: Fire Door"},
    {DoorsKind::CheckBox, "chkOfflineAccess", "grpKeypadOption", "7: Offline Access"},
    {DoorsKind::CheckBox, "chkLeftOpenBeep", "grpKeypadOption", "8: Left Open Beep"},
    {DoorsKind::CheckBox, "chkForcedOpenAlarm", "grpKeypadOption", "9: Forced Door Alarm"},
    {DoorsKind::Group, "grpDoorPartition", "rowDoorGroups", "Allocate Door to Partition"},
    {DoorsKind::Group, "sGroupBox2", "colDoorProperties", "Link Door input to Panel Zone"},
    {DoorsKind::Row, "rowDoorZone", "sGroupBox2"},
    {DoorsKind::Label, "lblDoorZone", "rowDoorZone", "Select Zone:"},
    {DoorsKind::ComboBox, "cbxDoorZone", "rowDoorZone"},
    {DoorsKind::Label, "lblZonePartWarning", "sGroupBox2"},
    {DoorsKind::Row, "rowDoorZoneName", "sGroupBox2"},
    {DoorsKind::Label, "lblDoorZoneName", "rowDoorZoneName", "Zone Label/Name"},
    {DoorsKind::ReadOnlyEdit, "txtZoneName", "rowDoorZoneName"},
    {DoorsKind::Stretch, "", "colDoorProperties"},
    // Never shown and never filled; kept so the form's tab set stays whole.
    {DoorsKind::Tab, "tabKeypadAlloc", "pageDoors", "Cards"},
};
// clang-format on

constexpr DoorPartitionRadio kDoorPartitionRadios[] = {
    {"KPPartition1Radio", "Partition 1"}, {"KPPartition2Radio", "Partition 2"},
    {"KPPartition3Radio", "Partition 3"}, {"KPPartition4Radio", "Partition 4"},
    {"KPPartition5Radio", "Partition 5"}, {"KPPartition6Radio", "Partition 6"},
    {"KPPartition7Radio", "Partition 7"}, {"KPPartition8Radio", "Partition 8"},
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
// The row of txtDoorName carries 12, the same number as kNameLength in the door record; change the
// two together, along with the range in the label beside it.
std::span<const ControlDecl> DoorsControls() {
    return kDoorsControls;
}

// The position of a row is its button's id, so the order is part of the data: the first row is id
// 0 and the last is id 7. Insert or move a row and the same partition byte would select another
// button.
std::span<const DoorPartitionRadio> DoorPartitionRadios() {
    return kDoorPartitionRadios;
}

}  // namespace corvane::plugin::pages
