// The M360's zones page: every value a byte, zones 1-4 of a flag in the low nibble of one byte
// and 5-8 in the next, and a wireless serial a zone.
#include "plugin/pages/mseries/zonelists.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::View;

// The one source for the width of the edit field, the stride between zones, the size of the serial
// buffer and the design's serialDigits. With 8 locations a zone, zone 3 (index 2) starts at 2 * 8
// = 16 into the block, location 276, and the eight zones fill 64 locations, 260 to 323. Another
// value would shift the serial of every zone but the first.
constexpr int32_t kM360SerialDigits = 8;
// The type list ends before "12 - Push To Arm Zone".
constexpr size_t kM360TypeItems = 9;

// Two tabs with a different reach: the first shows the zone picked in lvwZones, the second holds
// values common to all zones. The type combo takes only the first kM360TypeItems texts, and the
// design cuts the code list to the same length so that item and code keep the same index. Both
// violation counts run from 1 to 15, so a spin box cannot express "off"; the enable box beside it
// carries that state. The radio buttons of a home profile are told apart by the TfrmZones value in
// their last field, not by their order.
constexpr ControlDecl kM360ZonesControls[] = {
    {ControlKind::PageControl, "pageZones", ""},
    {ControlKind::Tab, "tabZoneProperties", "pageZones", "Zone Properties"},
    {ControlKind::Heading, "pnlZoneProperties", "tabZoneProperties", "Zone Properties"},
    {ControlKind::CheckBox, "chkUpdateZonePropertiesTab", "pnlZoneProperties"},
    {ControlKind::Row, "rowZoneProperties", "tabZoneProperties"},
    {ControlKind::Column, "colZones", "rowZoneProperties"},
    {.kind = ControlKind::Tree, .name = "lvwZones", .parent = "colZones", .items = kZoneNames},
    {ControlKind::Row, "rowZoneButtons", "colZones"},
    {ControlKind::Button, "btnPreviousZone", "rowZoneButtons", "Previous Zone"},
    {ControlKind::Button, "btnNextZone", "rowZoneButtons", "Next Zone"},
    {ControlKind::Column, "colZoneOptions", "rowZoneProperties"},
    {ControlKind::Group, "grpZoneTypeGroupbox", "colZoneOptions", "Select Zone Type"},
    {ControlKind::CheckBox, "chkEnableZone", "grpZoneTypeGroupbox", "Enable Zone"},
    {ControlKind::Label, "lblZoneType", "grpZoneTypeGroupbox", "Select Zone Type:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneType",
     .parent = "grpZoneTypeGroupbox",
     .items = std::span(kZoneTypeItems).first<kM360TypeItems>()},
    {ControlKind::Row, "rowHomeProfiles", "colZoneOptions"},
    {ControlKind::Group, "grpHomeProfile1", "rowHomeProfiles", "172-178: Home Profile 1"},
    {ControlKind::RadioButton, "rdoHomeProfile1_0", "grpHomeProfile1", "Stay Zone",
     TfrmZones::Stay},
    {ControlKind::RadioButton, "rdoHomeProfile1_1", "grpHomeProfile1", "Buzz Zone",
     TfrmZones::Buzz},
    {ControlKind::RadioButton, "rdoHomeProfile1_2", "grpHomeProfile1", "None",
     TfrmZones::NoProfile},
    {ControlKind::Group, "grpHomeProfile2", "rowHomeProfiles", "172-178: Home Profile 2"},
    {ControlKind::RadioButton, "rdoHomeProfile2_0", "grpHomeProfile2", "Stay Zone",
     TfrmZones::Stay},
    {ControlKind::RadioButton, "rdoHomeProfile2_1", "grpHomeProfile2", "Buzz Zone",
     TfrmZones::Buzz},
    {ControlKind::RadioButton, "rdoHomeProfile2_2", "grpHomeProfile2", "None",
     TfrmZones::NoProfile},
    {ControlKind::Group, "grpChimeZones", "colZoneOptions", "180-181: Chime Zones"},
    {ControlKind::CheckBox, "chkChimeZone", "grpChimeZones", "Chime Zone"},
    {ControlKind::Group, "grpWirelessOptionsGroupbox", "colZoneOptions", "Wireless Options"},
    {ControlKind::CheckBox, "chkEnableWireless", "grpWirelessOptionsGroupbox", "Enable Wireless"},
    {ControlKind::Label, "lblSerialNumber", "grpWirelessOptionsGroupbox", "Serial Number:"},
    {.kind = ControlKind::Edit,
     .name = "txtSerialNumber",
     .parent = "grpWirelessOptionsGroupbox",
     .columns = kM360SerialDigits},
    {ControlKind::Stretch, "", "colZoneOptions"},
    {ControlKind::Tab, "tabZoneTimersCounters", "pageZones", "Zone Timers and Counters"},
    {ControlKind::Heading, "pnlZoneTimers", "tabZoneTimersCounters",
     "Zone Timers and Counters - Applicable to All Zones"},
    {ControlKind::CheckBox, "chkUpdateZoneTimersTab", "pnlZoneTimers"},
    {ControlKind::Group, "grpZoneLoopResponseTime", "tabZoneTimersCounters",
     "141: Zone Loop Response Time"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneLoopResponseTime",
     .parent = "grpZoneLoopResponseTime",
     .items = kLoopResponseItems},
    {ControlKind::Group, "grpZoneTripCount", "tabZoneTimersCounters", "142: Zone Trip Count"},
    {ControlKind::CheckBox, "chkEnableZoneTripCount", "grpZoneTripCount", "Enable Zone Trip Count"},
    {ControlKind::Label, "lblZoneTripCount", "grpZoneTripCount", "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnZoneTripCount",
     .parent = "grpZoneTripCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Group, "grpZoneTripCountDelay", "tabZoneTimersCounters",
     "143: Zone Trip Count Time Delay"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneTripCountDelay",
     .parent = "grpZoneTripCountDelay",
     .items = kTripDelayItems},
    {ControlKind::Group, "grpSwingerShutdownCount", "tabZoneTimersCounters",
     "140: Swinger Shutdown Count Value"},
    {ControlKind::CheckBox, "chkEnableSwingerShutdownCount", "grpSwingerShutdownCount",
     "Enable Swinger Shutdown"},
    {ControlKind::Label, "lblSwingerShutdownCount", "grpSwingerShutdownCount",
     "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnSwingerShutdownCount",
     .parent = "grpSwingerShutdownCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Stretch, "", "tabZoneTimersCounters"},
};

// Types 03 and 05.
constexpr int32_t kM360ItemsWithoutProfiles[] = {2, 4};

// The first two gates are marked `zone` because their boxes belong to the selected zone and have
// to be set again when another zone is picked. The last two are marked `count`: their boxes switch
// a violation count that applies to all zones. Each gate names the input and its label so that
// both change together, and the names must match those in kM360ZonesControls.
constexpr ZoneGate kM360ZoneGates[] = {
    {.box = "chkEnableZone", .controls = {"lblZoneType", "cbxZoneType"}, .zone = true},
    {.box = "chkEnableWireless", .controls = {"lblSerialNumber", "txtSerialNumber"}, .zone = true},
    {.box = "chkEnableZoneTripCount",
     .controls = {"spnZoneTripCount", "lblZoneTripCount"},
     .count = true},
    {.box = "chkEnableSwingerShutdownCount",
     .controls = {"spnSwingerShutdownCount", "lblSwingerShutdownCount"},
     .count = true},
};

// From 172: home profile 1 stay, home profile 2 stay, their buzz pairs, the chime.
constexpr BindingDecl kM360ZoneFlags[] = {
    {.kind = BindingKind::NibbleChoice,
     .control = "grpHomeProfile1",
     .position = {0, 4},
     .count = 2},
    {.kind = BindingKind::NibbleChoice,
     .control = "grpHomeProfile2",
     .position = {2, 4},
     .count = 2},
    {.kind = BindingKind::NibbleFlag, .control = "chkChimeZone", .position = At(8)},
};

// The serials of all zones, so a store can see the others'.
constexpr BindingDecl kM360ZoneSerial[] = {
    {.kind = BindingKind::SwappedSerial,
     .control = "txtSerialNumber",
     .position = {0, kM360SerialDigits},
     .count = kM360SerialDigits},
};

// The second number of a location is the stride per zone. The type has stride 1, so zone 6 (index
// 5) is the single byte at 1 + 5 = 6. Flags and serials have stride 0: whichever zone is shown,
// the whole block is read and the binding picks the zone's part. For zone 6 that is the second
// byte of each pair: 173 for stay and 177 for buzz in home profile 1, and 181 for the chime. Those
// bytes hold four zones each, so a store must start from what was read or it would wipe the
// neighbours' flags. The timers, 140 to 143, belong to the page and not to a zone.
const StepDecl kM360ZonesSteps[] = {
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
     .needBytes = 10,
     .bindings = kM360ZoneFlags,
     .bufferSize = 10,
     .rule = Rule(&TfrmZones::ZoneTypeOptionsRule)},
    {.scope = Scope::Item,
     .location = {260, 0},
     .view = View::Bytes,
     .mode = Mode::ReadModifyWrite,
     .needBytes = kM360SerialDigits * 8,
     .bindings = kM360ZoneSerial,
     .bufferSize = kM360SerialDigits * 8,
     .rule = Rule(&TfrmZones::WirelessRule)},
    {.scope = Scope::Page,
     .location = {140, 0},
     .view = View::Bytes,
     .mode = Mode::ReadModifyWrite,
     .needBytes = 4,
     .bindings = kZoneTimers<ByteDigit::Value>,
     .bufferSize = 4,
     .rule = Rule(&TfrmZones::TimersRule)},
};

}  // namespace

// Returns the single design of the M360's zones page, created on the first call and kept until the
// program ends. The step, gate and control tables it refers to are at namespace scope, so they
// last as long as it does.
const ZonesDesign& M360ZonesDesign() {
    // Several fields repeat facts held elsewhere and must move with them. typeCodes is cut to the
    // nine entries shown in cbxZoneType, so that index i means the same type in both. The cut
    // leaves types such as 12 without an item, the case keepTypeWithoutItem is for.
    // itemsWithoutProfiles holds list indexes, not type codes: type 03 is index 2. serialLocation
    // has to equal the location of the serial step, 260.
    static const ZonesDesign design{.form = pagekit::DigitForm::ByteValue,
                                    .controls = kM360ZonesControls,
                                    .steps = kM360ZonesSteps,
                                    .gates = kM360ZoneGates,
                                    .typeCodes = std::span(kZoneTypeCodes).first<kM360TypeItems>(),
                                    .keepTypeWithoutItem = true,
                                    .itemsWithoutProfiles = kM360ItemsWithoutProfiles,
                                    .serialLocation = 260,
                                    .serialDigits = kM360SerialDigits};
    return design;
}

}  // namespace corvane::plugin::pages::mseries
