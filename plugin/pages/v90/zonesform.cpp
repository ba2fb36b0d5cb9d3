/*
 * Describes the zones pages as data: one constant table of controls for the full page, and a
 * FormVariant for each build that says how it departs from that table. ZonesControls() hands out
 * the table and the variant functions hand out the differences, such as names left out, item
 * counts, captions, ranges and renames. Variants refer to controls by the table's name strings, so
 * a name changed in the table must also be changed in the variants that mention it; the compiler
 * can't notice a mismatch. Variants are built on first call and then kept, so the returned
 * references stay valid.
 */
#include "plugin/pages/v90/zonesform.h"

#include <string>
#include <vector>

namespace corvane::plugin::pages {

namespace {

using K = ControlKind;

// The order matters: these 14 texts line up with the 14 codes of ZoneTypeCodes(), which run 0-5
// and then 8-15. Entry 6, "08 - Secondary Entry/Exit Zone", stands for code 8 and entry 13 for
// code 15. Adding, removing or moving a text means changing those runs as well, or the texts after
// it name the wrong type.
constexpr const char* kZoneTypes[] = {
    "00 - Disabled",
    "01 - Primary Entry/Exit Zone",
    "02 - Follower Zone",
    "03 - Panic/Priority Zone",
    "04 - Instant Zone",
    "05 - Arm/Disarm Zone",
    "08 - Secondary Entry/Exit Zone",
    "09 - Instant Fire Zone",
    "10 - Fire Zone",
    "11 - Tamper Zone",
    "12 - 24 Hour Alarm Zone",
    "13 - Warning Zone",
    "14 - Push To Arm Zone",
    "15 - Outdoor Instant Zone",
};

// The positions 0 and 1 agree with the numbers in the texts, so keep the order. The space at the
// end of the first text is part of the item, and an exact comparison has to include it.
constexpr const char* kSupervisionTimes[] = {"00 - Check in 24 hrs (default) ",
                                             "01 - Check in 3 hrs"};

// Used by five groups in the table, the zone name group among them, so a new wording has to suit
// an edit as well as check boxes.
constexpr const char* kOptionHint = "Select to enable an option";

// clang-format off
constexpr ControlDecl kControls[] = {
    {K::HiddenLabel, "lblZonesZoneTypeText", "", "Zone Type"},
    {K::HiddenLabel, "lblZonesSelZonePropsText", "", "Select Zone Properties"},
    {K::HiddenLabel, "lblZonesAllocZoneToStayText", "", "Allocate Zone To Stay Profile"},
    {K::HiddenLabel, "lblZonesAllocZoneToBuzzText", "", "Allocate Zone To Buzz Profile"},
    {K::HiddenLabel, "lblZonesZoneText", "", "Zone"},
    {K::HiddenLabel, "lblZonesNameText", "", "Name"},
    {K::HiddenLabel, "lblZonesZoneAllocProps", "", "Zone Allocation and Properties"},

    {K::PageControl, "pgrZonesPageManager", ""},
    {K::Tab, "tbsZoneAlloc", "pgrZonesPageManager", "Zone Allocation and Properties"},
    {K::Row, "rowZoneAlloc", "tbsZoneAlloc"},
    {K::Column, "colZonesList", "rowZoneAlloc"},
    {K::Heading, "pnlZonesList", "colZonesList", "Allocate and Configure Zones"},
    {K::Tree, "lstZones", "colZonesList", "Zone %1", kNoTag, {}, 1, 64},
    {K::Row, "rowZoneButtons", "colZonesList"},
    {K::Button, "btnZonePrevious", "rowZoneButtons", "Previous Zone"},
    {K::Button, "btnZoneNext", "rowZoneButtons", "Next Zone"},
    {K::Column, "colZoneProperties", "rowZoneAlloc"},
    {K::Heading, "pnlZonePropertiesMain", "colZoneProperties",
     "Zone Allocation and Properties - Which Zone"},
    {K::CheckBox, "chkUpdateZonePropertiesTab", "pnlZonePropertiesMain"},
    {K::Row, "rowZoneGroups", "colZoneProperties"},
    {K::Column, "colZoneGroupsLeft", "rowZoneGroups"},
    {K::Group, "grpZoneType", "colZoneGroupsLeft", "1-8: Select Zone Type"},
    {K::Label, "lblZoneType", "grpZoneType", "Select Zone Type:"},
    {K::ComboBox, "cbxZoneType", "grpZoneType", "", kNoTag, kZoneTypes},
    {K::Group, "grpZoneAllocation", "colZoneGroupsLeft", "201-208: Allocate Zone to Partitions",
     kNoTag, {}, 0, 0, 2, kOptionHint},
    {K::CheckBox, "chkPartition1", "grpZoneAllocation", "Partition 1", 0},
    {K::CheckBox, "chkPartition2", "grpZoneAllocation", "Partition 2", 1},
    {K::CheckBox, "chkPartition3", "grpZoneAllocation", "Partition 3", 2},
    {K::CheckBox, "chkPartition4", "grpZoneAllocation", "Partition 4", 3},
    {K::CheckBox, "chkPartition5", "grpZoneAllocation", "Partition 5", 4},
    {K::CheckBox, "chkPartition6", "grpZoneAllocation", "Partition 6", 5},
    {K::CheckBox, "chkPartition7", "grpZoneAllocation", "Partition 7", 6},
    {K::CheckBox, "chkPartition8", "grpZoneAllocation", "Partition 8", 7},
    {K::Group, "grpWireless", "colZoneGroupsLeft", "260: Wireless Options"},
    {K::CheckBox, "chkEnableWireless", "grpWireless", "Enable Wireless"},
    {K::Row, "rowSerialNumber", "grpWireless"},
    {K::Label, "lblSerialNumber", "rowSerialNumber", "Serial Number:", kNoTag, {}, 0, 0, 0, "", true},
    {K::Edit, "txtSerialNumber", "rowSerialNumber", "00000000", kNoTag, {}, 0, 0, 8, "", true},
    {K::Row, "rowSignalPower", "grpWireless"},
    {K::Label, "lblSignalPowerLabel", "rowSignalPower", "Signal Power:", kNoTag, {}, 0, 0, 0, "",
     true},
    {K::Label, "lblSignalPower", "rowSignalPower", "00%", kNoTag, {}, 0, 0, 0, "", true},
    {K::Stretch, "", "rowSignalPower"},
    {K::CheckBox, "chkSkyra2WirelessDev", "grpWireless", "Sky-ra 2 Device", kNoTag, {}, 0, 0, 0,
     "", true},
    {K::CheckBox, "chkEnableLED", "grpWireless", "Enable LED"},
    {K::CheckBox, "chkPulses", "grpWireless", "Pulses"},
    {K::Stretch, "", "colZoneGroupsLeft"},
    {K::Column, "colZoneGroupsRight", "rowZoneGroups"},
    {K::Group, "grpZoneProperties", "colZoneGroupsRight", "101-164: Select Zone Properties",
     kNoTag, {}, 0, 0, 0, kOptionHint},
    {K::CheckBox, "chkEnableTamperbyZone", "grpZoneProperties", "Enable Tamper by Zone", 0},
    {K::CheckBox, "chkEnableCrossZone", "grpZoneProperties", "Enable Cross Zone", 1},
    {K::CheckBox, "chkEnableZoneShutdown", "grpZoneProperties", "Enable Zone Shutdown", 2},
    {K::CheckBox, "chkEnableSilentZone", "grpZoneProperties", "Enable Silent Zone", 3},
    {K::CheckBox, "chkEnableChimeZone", "grpZoneProperties", "Enable Chime Zone", 4},
    {K::CheckBox, "chkEnableZoneBypassable", "grpZoneProperties", "Enable Zone Bypassable", -1},
    {K::CheckBox, "chkEnableZonePGMAlwaysTriggers", "grpZoneProperties",
     "Enable Zone Pgm Output Always Triggers", -1},
    {K::Group, "grpStayZones", "colZoneGroupsRight", "101-164: Allocate Zone to Stay Profile",
     kNoTag, {}, 0, 0, 2, kOptionHint},
    {K::CheckBox, "chkStayProfile1", "grpStayZones", "Stay Profile 1", 5},
    {K::CheckBox, "chkStayProfile2", "grpStayZones", "Stay Profile 2", 6},
    {K::CheckBox, "chkStayProfile3", "grpStayZones", "Stay Profile 3", 7},
    {K::CheckBox, "chkStayProfile4", "grpStayZones", "Stay Profile 4", 8},
    {K::Group, "grpBuzzZones", "colZoneGroupsRight", "101-164: Allocate Zone to Buzz Profile",
     kNoTag, {}, 0, 0, 2, kOptionHint},
    {K::CheckBox, "chkBuzzProfile1", "grpBuzzZones", "Buzz Profile 1", 9},
    {K::CheckBox, "chkBuzzProfile2", "grpBuzzZones", "Buzz Profile 2", 10},
    {K::CheckBox, "chkBuzzProfile3", "grpBuzzZones", "Buzz Profile 3", 11},
    {K::CheckBox, "chkBuzzProfile4", "grpBuzzZones", "Buzz Profile 4", 12},
    {K::Group, "grpZoneName", "colZoneGroupsRight", "Zone Name", kNoTag, {}, 0, 0, 0, kOptionHint},
    {K::Label, "lblZoneName", "grpZoneName", "Range 0 - 12 Characters:"},
    {K::Edit, "txtZoneName", "grpZoneName", "Zone 1", kNoTag, {}, 0, 0, 12},
    {K::ReadOnlyEdit, "txtZoneNamePreview", "grpZoneName", "Zone 1"},
    {K::Label, "lblZoneNameRestrictions", "grpZoneName",
     "(Allowed Characters: a-z, A-Z, 0-9, ' , ! , - , _ )"},
    {K::Label, "lblZoneNameHelp", "grpZoneName",
     "*N.B. To update keypad zone names: Hold [*]\n"
     "then type: [Master Code] [*] [3] [0] [*] [0] [*]"},
    {K::Stretch, "", "colZoneGroupsRight"},

    {K::Tab, "tbsZoneTimersCounters", "pgrZonesPageManager", "Zone Timers and Counters"},
    {K::Heading, "pnlZoneTimersAndCounters", "tbsZoneTimersCounters",
     "Zone Timers and Counters - Applicable to All Zones"},
    {K::CheckBox, "chkUpdateZoneTimersTab", "pnlZoneTimersAndCounters"},
    {K::Row, "rowTimers", "tbsZoneTimersCounters"},
    {K::Column, "colTimersLeft", "rowTimers"},
    {K::Group, "grpZoneShutdownCount", "colTimersLeft", "10: Zone Shutdown Count"},
    {K::Row, "rowZoneShutdownCount", "grpZoneShutdownCount"},
    {K::Label, "lblZoneShutdownCountRange", "rowZoneShutdownCount", "Range 1 - 15 Violations:"},
    {K::SpinBox, "spnZoneShutdownCount", "rowZoneShutdownCount", "", kNoTag, {}, 1, 15},
    {K::Stretch, "", "rowZoneShutdownCount"},
    {K::Group, "grpZoneLoopResponseTime", "colTimersLeft", "11: Zone Loop Response Time"},
    {K::Row, "rowZoneLoopResponseTime", "grpZoneLoopResponseTime"},
    {K::Label, "lblZoneLoopResponseTimeRange", "rowZoneLoopResponseTime", "Range 1 - 255:"},
    {K::SpinBox, "spnZoneLoopResponseTime", "rowZoneLoopResponseTime", "", kNoTag, {}, 1, 255},
    {K::Label, "lblTimeMultiplier", "rowZoneLoopResponseTime", "x 12ms ="},
    {K::Label, "lblTimeTotal", "rowZoneLoopResponseTime", "3.06"},
    {K::Stretch, "", "rowZoneLoopResponseTime"},
    {K::Group, "grpCrossZoneDelay", "colTimersLeft", "12: Cross-Zone Delay Timer"},
    {K::Label, "lblCrossZoneDelayRange", "grpCrossZoneDelay", "Range 00m01s - 59m59s:"},
    {K::Row, "rowCrossZoneDelay", "grpCrossZoneDelay"},
    {K::SpinBox, "spnCrossZoneDelayMin", "rowCrossZoneDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "lblCrossZoneDelayMin", "rowCrossZoneDelay", "Mins "},
    {K::SpinBox, "spnCrossZoneDelaySec", "rowCrossZoneDelay", "", kNoTag, {}, 1, 59},
    {K::Label, "lblCrossZoneDelaySec", "rowCrossZoneDelay", "Secs"},
    {K::Stretch, "", "rowCrossZoneDelay"},
    {K::Group, "grpCrossZoneCount", "colTimersLeft", "13: Cross-Zone Count"},
    {K::Row, "rowCrossZoneCount", "grpCrossZoneCount"},
    {K::Label, "lblCrossZoneCountRange", "rowCrossZoneCount", "Range 1 - 15 Violations:"},
    {K::SpinBox, "spnCrossZoneCount", "rowCrossZoneCount", "", kNoTag, {}, 1, 15},
    {K::Stretch, "", "rowCrossZoneCount"},
    {K::Stretch, "", "colTimersLeft"},
    {K::Column, "colTimersRight", "rowTimers"},
    {K::Group, "grpZoneStatusVerifyTime", "colTimersRight", "36: Zone Status Verify Time"},
    {K::Label, "lblZoneStatusVerifyTimeRange", "grpZoneStatusVerifyTime",
     "Range 00m01s - 59m59s:"},
    {K::Row, "rowZoneStatusVerifyTime", "grpZoneStatusVerifyTime"},
    {K::SpinBox, "spnZoneStatusVerifyTimeMins", "rowZoneStatusVerifyTime", "", kNoTag, {}, 0, 59},
    {K::Label, "lblZoneStatusVerifyTimeMins", "rowZoneStatusVerifyTime", "Mins "},
    {K::SpinBox, "spnZoneStatusVerifyTimeSecs", "rowZoneStatusVerifyTime", "", kNoTag, {}, 1, 59},
    {K::Label, "lblZoneStatusVerifyTimeSecs", "rowZoneStatusVerifyTime", "Secs"},
    {K::Stretch, "", "rowZoneStatusVerifyTime"},
    {K::Group, "grpZoneStatusVerifyCount", "colTimersRight", "37: Zone Status Verify Count"},
    {K::Row, "rowZoneStatusVerifyCount", "grpZoneStatusVerifyCount"},
    {K::Label, "lblZoneStatusVerifyCountRange", "rowZoneStatusVerifyCount",
     "Range 0 - 16 Violations:"},
    {K::SpinBox, "spnZoneStatusVerifyCount", "rowZoneStatusVerifyCount", "", kNoTag, {}, 0, 16},
    {K::Stretch, "", "rowZoneStatusVerifyCount"},
    {K::Group, "grpWirelessZoneSupervisionTime", "colTimersRight",
     "260 Sub 4: Wireless Zone Supervision Time"},
    {K::Row, "rowWirelessZoneSupervisionTime", "grpWirelessZoneSupervisionTime"},
    {K::Label, "lblWirelessZoneSupervisionTime", "rowWirelessZoneSupervisionTime",
     "Timeout Period:"},
    {K::ComboBox, "cbxWirelessZoneSupervisionTime", "rowWirelessZoneSupervisionTime", "", kNoTag,
     kSupervisionTimes},
    {K::Stretch, "", "rowWirelessZoneSupervisionTime"},
    {K::Stretch, "", "colTimersRight"},
    {K::Stretch, "", "tbsZoneTimersCounters"},
};
// clang-format on

FormVariant ZonesOlderForm() {
    // The common base of the 2.00 and 1.08 forms, returned by value so that each caller owns a
    // copy it can add to. Three whole groups are listed by the group's name alone, without the
    // rows, labels and inputs inside them, while the other five names are single check boxes whose
    // groups stay on the page. The wireless group is not listed here, because only 1.08 goes
    // without it.
    FormVariant form{
        .absent = {"chkSkyra2WirelessDev", "chkEnableLED", "chkPulses", "chkEnableZoneBypassable",
                   "chkEnableZonePGMAlwaysTriggers", "grpZoneStatusVerifyTime",
                   "grpZoneStatusVerifyCount", "grpWirelessZoneSupervisionTime"},
        .renames = {{"pgrZonesPageManager", "SystemConfigurationPgr"}},
    };
    // Filtered from kZoneTypes instead of written out again, so a zone type added or reworded
    // there reaches the older builds too. The result has 13 items: entries 0 to 6 keep their
    // places and "10 - Fire Zone" moves up from 8 to 7. That is the order of
    // ZoneTypeCodesWithoutInstantFire(), where position 7 is code 10. Paired with ZoneTypeCodes(),
    // position 7 would mean 9, and every later item would be one code off.
    std::vector<std::string> types;
    for (const char* type : kZoneTypes) {
        // The std::string makes this a comparison of characters; two const char pointers would
        // compare addresses. The match is on the whole text, so if the entry in kZoneTypes is
        // reworded, this literal must change with it, or the type stays in the older list.
        if (std::string(type) != "09 - Instant Fire Zone") {
            types.emplace_back(type);
        }
    }
    // Holds copies of the texts under the combo box's name. The table entry still points at the
    // full list, so the forms that set no items of their own are unaffected.
    form.items["cbxZoneType"] = types;
    return form;
}

}  // namespace

// The table keeps each parent ahead of the controls that name it, so a new group goes in before
// its boxes. The numbers on the 101-164 boxes form one sequence across three groups: 0-4 for the
// properties, 5-8 for the stay profiles and 9-12 for the buzz profiles. A new box there must not
// reuse one of them. The partition boxes count separately from 0 to 7. The bypassable and PGM
// boxes carry -1 and stand outside the sequence.
std::span<const ControlDecl> ZonesControls() {
    // The span refers to the constant table itself, which lasts as long as the program, so a
    // caller may keep it without copying.
    return kControls;
}

// Left empty because this build shows the table as it stands. A control added to the table
// therefore appears here at once, and also in the other forms until they list it as absent.
const FormVariant& ZonesV90Form() {
    static const FormVariant variant;
    return variant;
}

const FormVariant& ZonesV40Form() {
    // Replaces the 64 of the table's zone tree with 16; everything else, the wireless options
    // included, is as in the V90 form.
    static const FormVariant variant{.itemCounts = {{"lstZones", 16}}};
    return variant;
}

// Eight zones, without the three newer wireless boxes and the seven hidden labels at the head of
// the table. The verify count starts at 1 here instead of 0, which takes two entries: the range
// limits the spin box and the caption tells the user, so change them together. Unlike the older
// V90 forms, this one keeps the bypassable and PGM boxes, both verify groups and the supervision
// time.
const FormVariant& ZonesV20Form() {
    static const FormVariant variant{
        .absent = {"chkSkyra2WirelessDev", "chkEnableLED", "chkPulses", "lblZonesZoneTypeText",
                   "lblZonesSelZonePropsText", "lblZonesAllocZoneToStayText",
                   "lblZonesAllocZoneToBuzzText", "lblZonesZoneText", "lblZonesNameText",
                   "lblZonesZoneAllocProps"},
        .itemCounts = {{"lstZones", 8}},
        .captions = {{"lblZoneStatusVerifyCountRange", "Range 1 - 16 Violations:"}},
        .ranges = {{"spnZoneStatusVerifyCount", {1, 16}}},
        .renames = {{"pgrZonesPageManager", "SystemConfigurationPgr"}},
    };
    return variant;
}

// Drops only the three boxes; the rest of the wireless group, with the enable box, serial number
// and signal power, remains.
const FormVariant& ZonesV90FormWithoutNewerWireless() {
    static const FormVariant variant{
        .absent = {"chkSkyra2WirelessDev", "chkEnableLED", "chkPulses"},
    };
    return variant;
}

// Takes away the PGM box as well as the three wireless ones. The names are written out and not
// copied from the form above, so a change there doesn't reach this form. A change here does reach
// the 2.10 form, which starts from a copy of it.
const FormVariant& ZonesV90240Form() {
    static const FormVariant variant{
        .absent = {"chkSkyra2WirelessDev", "chkEnableLED", "chkPulses",
                   "chkEnableZonePGMAlwaysTriggers"},
    };
    return variant;
}

const FormVariant& ZonesV90210Form() {
    // The lambda lets the form be altered before it is bound to a const object, and the static
    // makes it run only once.
    static const FormVariant variant = [] {
        // A copy, so the rename below stays out of the 2.40 form.
        FormVariant form = ZonesV90240Form();
        // The key is the table's name and the value is the name this build uses. The two tabs in
        // the table still give the old name as their parent; the rename doesn't rewrite them.
        form.renames["pgrZonesPageManager"] = "SystemConfigurationPgr";
        return form;
    }();
    return variant;
}

const FormVariant& ZonesV90200Form() {
    // Used without additions, so 2.00 has the 13 zone types and still shows a wireless group.
    static const FormVariant variant = ZonesOlderForm();
    return variant;
}

const FormVariant& ZonesV90108Form() {
    static const FormVariant variant = [] {
        // Starts from a fresh shared form, so what is added below doesn't appear in the 2.00 form,
        // while a change to ZonesOlderForm() shows up in both.
        FormVariant form = ZonesOlderForm();
        // The shared form already lists three boxes of this group; naming the group as well covers
        // the enable box, serial number and signal power. The supervision time is absent through
        // the shared form, so both groups captioned 260 are now on the list.
        form.absent.insert("grpWireless");
        return form;
    }();
    return variant;
}

}  // namespace corvane::plugin::pages
