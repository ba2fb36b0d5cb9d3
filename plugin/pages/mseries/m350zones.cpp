// The M350's and the M355's zones page: every value a hexadecimal character, zones 1-4 of a flag
// in one character and 5-8 in the next.
#include "plugin/pages/mseries/zonelists.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::View;

// The first tab is for the zone picked in the tree, the second for values that apply to all zones.
// A home profile's radio buttons carry the profile values, and the bindings name their group, not
// the single buttons, so a new button needs a value of its own. The zone type's label and list
// start disabled, in step with the unchecked Enable Zone box that gates them. Both count spin
// boxes start at 1, so a count of 0 can't be entered there; whether a count applies at all is the
// matter of the check box beside it.
constexpr ControlDecl kM350ZonesControls[] = {
    {ControlKind::PageControl, "pgrZonesPageMgr", ""},
    {ControlKind::Tab, "tabZoneProperties", "pgrZonesPageMgr", "Zone Properties"},
    {ControlKind::Heading, "pnlZoneProperties", "tabZoneProperties", "Zone Properties"},
    {ControlKind::CheckBox, "chkUpdateZonePropertiesTab", "pnlZoneProperties"},
    {ControlKind::Row, "rowZoneProperties", "tabZoneProperties"},
    {ControlKind::Column, "colZones", "rowZoneProperties"},
    {ControlKind::Heading, "pnlConfigZones", "colZones", "Configure Zones"},
    {.kind = ControlKind::Tree, .name = "lvwZones", .parent = "colZones", .items = kZoneNames},
    {ControlKind::Row, "rowZoneButtons", "colZones"},
    {ControlKind::Button, "btnPreviousZone", "rowZoneButtons", "Previous Zone"},
    {ControlKind::Button, "btnNextZone", "rowZoneButtons", "Next Zone"},
    {ControlKind::Column, "colZoneOptions", "rowZoneProperties"},
    {ControlKind::Group, "grpZoneTypeGroupbox", "colZoneOptions", "Select Zone Type"},
    {ControlKind::CheckBox, "chkEnableZone", "grpZoneTypeGroupbox", "Enable Zone"},
    {.kind = ControlKind::Label,
     .name = "lblZoneTypeLabel",
     .parent = "grpZoneTypeGroupbox",
     .text = "Select Zone Type:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneType",
     .parent = "grpZoneTypeGroupbox",
     .items = kZoneTypeItems,
     .disabled = true},
    {ControlKind::Group, "grpChimeZones", "colZoneOptions", "180-183: Chime Zones"},
    {ControlKind::CheckBox, "chkChimeZone", "grpChimeZones", "Chime Zone"},
    {ControlKind::Row, "rowHomeProfiles", "colZoneOptions"},
    {ControlKind::Group, "grpHomeProfile1", "rowHomeProfiles", "176-179: Home Profile 1"},
    {ControlKind::RadioButton, "rdoHomeProfile1Stay", "grpHomeProfile1", "Stay Zone",
     TfrmZones::Stay},
    {ControlKind::RadioButton, "rdoHomeProfile1Buzz", "grpHomeProfile1", "Buzz Zone",
     TfrmZones::Buzz},
    {ControlKind::RadioButton, "rdoHomeProfile1None", "grpHomeProfile1", "None",
     TfrmZones::NoProfile},
    {ControlKind::Group, "grpHomeProfile2", "rowHomeProfiles", "172-175: Home Profile 2"},
    {ControlKind::RadioButton, "rdoHomeProfile2Stay", "grpHomeProfile2", "Stay Zone",
     TfrmZones::Stay},
    {ControlKind::RadioButton, "rdoHomeProfile2Buzz", "grpHomeProfile2", "Buzz Zone",
     TfrmZones::Buzz},
    {ControlKind::RadioButton, "rdoHomeProfile2None", "grpHomeProfile2", "None",
     TfrmZones::NoProfile},
    {ControlKind::Stretch, "", "colZoneOptions"},
    {ControlKind::Tab, "tbsZoneTimersCounters", "pgrZonesPageMgr", "Zone Timers and Counters"},
    {ControlKind::Heading, "pnlZoneTimersAndCounters", "tbsZoneTimersCounters",
     "Zone Timers and Counters - Applicable to All Zones"},
    {ControlKind::CheckBox, "chkUpdateZoneTimersTab", "pnlZoneTimersAndCounters"},
    {ControlKind::Group, "grpZoneLoopResponseTime", "tbsZoneTimersCounters",
     "141: Zone Loop Response Time"},
    {ControlKind::Label, "lblZoneLoopResponseTime", "grpZoneLoopResponseTime",
     "Select Response Time:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneLoopResponseTime",
     .parent = "grpZoneLoopResponseTime",
     .items = kLoopResponseItems},
    {ControlKind::Group, "grpZoneTripCount", "tbsZoneTimersCounters", "142: Zone Trip Count"},
    {ControlKind::CheckBox, "chkEnableZoneTripCount", "grpZoneTripCount", "Enable Zone Trip Count"},
    {ControlKind::Label, "lblZoneTripCountLabel", "grpZoneTripCount", "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnZoneTripCount",
     .parent = "grpZoneTripCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Group, "grpZoneTripCountDelay", "tbsZoneTimersCounters",
     "143: Zone Trip Count Time Delay"},
    {ControlKind::Label, "lblZoneTripCountDelay", "grpZoneTripCountDelay", "Trip Count Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneTripCountDelay",
     .parent = "grpZoneTripCountDelay",
     .items = kTripDelayItems},
    {ControlKind::Group, "grpSwingerShutdownCount", "tbsZoneTimersCounters",
     "140: Swinger Shutdown Count Value"},
    {ControlKind::CheckBox, "chkEnableSwingerShutdownCount", "grpSwingerShutdownCount",
     "Enable Swinger Shutdown"},
    {ControlKind::Label, "lblSwingerShutdownLabel", "grpSwingerShutdownCount",
     "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnSwingerShutdownCount",
     .parent = "grpSwingerShutdownCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Stretch, "", "tbsZoneTimersCounters"},
};

// The first gate is marked `zone` because its box belongs to the selected zone; the other two are
// marked `count` and sit on the tab for all zones. The trip count's delay list has no gate, so it
// isn't tied to the trip count box.
constexpr ZoneGate kM350ZoneGates[] = {
    {.box = "chkEnableZone", .controls = {"lblZoneTypeLabel", "cbxZoneType"}, .zone = true},
    {.box = "chkEnableZoneTripCount",
     .controls = {"spnZoneTripCount", "lblZoneTripCountLabel"},
     .count = true},
    {.box = "chkEnableSwingerShutdownCount",
     .controls = {"spnSwingerShutdownCount", "lblSwingerShutdownLabel"},
     .count = true},
};

// From 172: home profile 2 stay and buzz, home profile 1 stay and buzz, the chime.
template <ByteDigit Profiles>
constexpr BindingDecl kM35xZoneFlags[] = {
    {.kind = BindingKind::NibbleChoice,
     .control = "grpHomeProfile1",
     .position = {4, 2},
     .count = 2,
     .digit = Profiles},
    {.kind = BindingKind::NibbleChoice,
     .control = "grpHomeProfile2",
     .position = {0, 2},
     .count = 2,
     .digit = Profiles},
    {.kind = BindingKind::NibbleFlag,
     .control = "chkChimeZone",
     .position = At(8),
     .digit = ByteDigit::LowerHex},
};

// The first step has one location per zone, from 1 for zone 1 to 8 for zone 8, and leaves the work
// to ZoneTypeRule. The second has a stride of 0: every zone uses the same twelve characters from
// 172, and the zone picks the character and bit. Stay in home profile 1 is at offset 4, so zones
// 1-4 are in 176 and zones 5-8 in 177. Read-modify-write is essential here, as writing from
// cleared would drop the other zones' flags. It also keeps 182 and 183, which no binding covers.
// The third step runs once for the page, over 140-143.
template <ByteDigit Profiles>
const StepDecl kM35xZonesSteps[] = {
    {.scope = Scope::Item,
     .location = {1, 1},
     .view = View::Bytes,
     .mode = Mode::ReadModifyWrite,
     .needBytes = 1,
     .bufferSize = 1,
     .rule = Rule(&TfrmZones::ZoneTypeRule)},
    {.scope = Scope::Item,
     .location = {172, 0},
     .view = View::Bytes,
     .mode = Mode::ReadModifyWrite,
     .needBytes = 12,
     .bindings = kM35xZoneFlags<Profiles>,
     .bufferSize = 12},
    {.scope = Scope::Page,
     .location = {140, 0},
     .view = View::Bytes,
     .mode = Mode::ReadModifyWrite,
     .needBytes = 4,
     .bindings = kZoneTimers<ByteDigit::LowerHex>,
     .bufferSize = 4,
     .rule = Rule(&TfrmZones::TimersRule)},
};

// Holds what the two models have in common, so a change here reaches both; they differ just in the
// steps passed in. `steps` is a view, so it must refer to a table with static storage, as the step
// templates do.
ZonesDesign M35xZonesDesign(std::span<const StepDecl> steps) {
    return {.form = pagekit::DigitForm::HexCharacter,
            .controls = kM350ZonesControls,
            .steps = steps,
            .gates = kM350ZoneGates,
            .typeDigit = ByteDigit::LowerHex,
            .typeCodes = kZoneTypeCodes};
}

}  // namespace

// Uses lower-case letters throughout: home profiles, chime, zone types and timers.
const ZonesDesign& M350ZonesDesign() {
    static const ZonesDesign design = M35xZonesDesign(kM35xZonesSteps<ByteDigit::LowerHex>);
    return design;
}

// Differs from the M350 in the home profile characters alone: a digit of 10 is stored there as 'A'
// instead of 'a'. The chime, the zone types and the timers keep lower case, so the letter case
// can't be switched for the whole page at once.
const ZonesDesign& M355ZonesDesign() {
    static const ZonesDesign design = M35xZonesDesign(kM35xZonesSteps<ByteDigit::UpperHex>);
    return design;
}

}  // namespace corvane::plugin::pages::mseries
