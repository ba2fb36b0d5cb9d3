/*
 * Describes the programmable-output pages of three models as data: the controls, the locations
 * behind each list row, and the steps that load and store one assignment. A row picked in a list
 * gives a location, a step goes to that location, and its binding spreads the single digit there
 * over an enable box, an output combo and an action combo. The M350 and the M355 share every
 * table, while the M360 has its own controls, events and code rule. The designs at the end tie
 * these parts together for the page class.
 */
#include "plugin/pages/mseries/outputsdesigns.h"

#include <array>

#include "plugin/pages/kit/mseriescodebindings.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::View;

// Every model keeps the global events' outputs from here, the zones' from kZoneOutputs on.
constexpr int32_t kGlobalOutputs = 22;
// Eight zones from here fill 158 to 165, one location each, so zone 3 is at 160. This block lies
// inside the range of the global events, which stop at 41 and go on at 166.
constexpr int32_t kZoneOutputs = 158;

// The rows of the event list, in the order of kM35xGlobalEvents: the row's index is the only link
// between a name and its location. The first twenty names belong to 22 to 41, the last five to 166
// to 170.
constexpr const char* kM35xGlobalEventNames[] = {"Alarm",
                                                 "Audible Priority",
                                                 "Low Battery",
                                                 "Auto Test",
                                                 "Duress",
                                                 "AC Fail",
                                                 "Close",
                                                 "Open",
                                                 "AC Restore",
                                                 "Cancel",
                                                 "Fire",
                                                 "Medical",
                                                 "Strobe",
                                                 "Tamper",
                                                 "Silent Priority",
                                                 "Fire Detector Power",
                                                 "Chime",
                                                 "Communication Fail",
                                                 "Phone No. 2 Dialled",
                                                 "Download Complete",
                                                 "Low Battery Restoral",
                                                 "TLM Fail",
                                                 "TLM Restore",
                                                 "Siren Tamper",
                                                 "Box Tamper"};
// The location behind each row. The rows do not map to one unbroken run, so a row index cannot
// serve as the step's item. "Low Battery Restoral" is row 20 but sits at 166, which makes its item
// 166 - 22 = 144.
constexpr int32_t kM35xGlobalEvents[] = {22, 23, 24, 25, 26, 27, 28, 29,  30,  31,  32,  33, 34,
                                         35, 36, 37, 38, 39, 40, 41, 166, 167, 168, 169, 170};
// Catches a name added without its location, or the reverse. It compares lengths only; two swapped
// entries would still compile and would show one event's output under another's name.
static_assert(std::size(kM35xGlobalEventNames) == std::size(kM35xGlobalEvents));

// The M360 list leaves out five of the M35x events: the communication failure, the second phone
// number, the finished download and the two TLM events. The remaining names keep their order.
constexpr const char* kM360GlobalEventNames[] = {
    "Alarm",
    "Audible Priority",
    "Low Battery",
    "Auto Test",
    "Duress",
    "AC Fail",
    "Close",
    "Open",
    "AC Restore",
    "Cancel",
    "Fire",
    "Medical",
    "Strobe",
    "Tamper",
    "Silent Priority",
    "Fire Detector Power",
    "Chime",
    "Low Battery Restoral",
    "Siren Tamper",
    "Box Tamper",
};
// Skips the locations of the events left out above, 39 to 41 and 167 to 168, rather than closing
// the gaps, because an event keeps its location on every model. Row 17 is therefore at 166, and
// row 18 at 169.
constexpr int32_t kM360GlobalEvents[] = {22, 23, 24, 25, 26, 27, 28, 29,  30,  31,
                                         32, 33, 34, 35, 36, 37, 38, 166, 169, 170};
// As for the M35x, this guards the number of entries and not their order.
static_assert(std::size(kM360GlobalEventNames) == std::size(kM360GlobalEvents));

// The row index is the item of the zone steps, with no location table in between. A ninth name
// would reach 158 + 8 = 166, which already belongs to a global event.
constexpr const char* kZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                      "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// Used by the global and the zone combos of all three models. The picked index goes into the
// stored code, so the order is part of the data format and not just of the display.
constexpr const char* kOutputItems[] = {"Output 1", "Output 2", "Output 3", "Output 4", "Output 5"};
// Shared in the same way. The action is stored in one digit together with the output, so
// reordering these texts would change the meaning of assignments already stored.
constexpr const char* kActionItems[] = {"Pulsed", "Port High", "Port Low"};

// Both tabs have the same build: a list with its buttons on the left, the assignment on the right.
// Combos and their labels start disabled, since nothing is assigned until the enable box is
// ticked. Children name their parent as text, so the odd spelling grpZoneUotputGroupbox has to
// stay the same in every place that uses it.
constexpr ControlDecl kM35xOutputsControls[] = {
    {ControlKind::PageControl, "OutputsTabSheet", ""},
    {ControlKind::Tab, "tabGlobalEventOutputs", "OutputsTabSheet", "Global Event Outputs"},
    {ControlKind::Heading, "pnlGlobalOutputs", "tabGlobalEventOutputs", "Global Event Output"},
    {ControlKind::CheckBox, "chkUpdateGlobalEventOutputTab", "pnlGlobalOutputs"},
    {ControlKind::Row, "rowGlobalOutputs", "tabGlobalEventOutputs"},
    {ControlKind::Column, "colGlobalEvents", "rowGlobalOutputs"},
    {ControlKind::Heading, "pnlGlobalEventList", "colGlobalEvents",
     "Assign Output to Global Event"},
    {.kind = ControlKind::Tree,
     .name = "lvwGlobalEvents",
     .parent = "colGlobalEvents",
     .items = kM35xGlobalEventNames},
    {ControlKind::Row, "rowGlobalEventButtons", "colGlobalEvents"},
    {ControlKind::Button, "btnPreviousGlobalEvent", "rowGlobalEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextGlobalEvent", "rowGlobalEventButtons", "Next Event"},
    {ControlKind::Column, "colGlobalOutput", "rowGlobalOutputs"},
    {ControlKind::Group, "grpGlobalOutputGroupbox", "colGlobalOutput", "Global Event - "},
    {ControlKind::CheckBox, "chkEnableGlobalEvent", "grpGlobalOutputGroupbox",
     "Enable Event Output"},
    {.kind = ControlKind::Label,
     .name = "lblGlobalEventOutput",
     .parent = "grpGlobalOutputGroupbox",
     .text = "Output:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxOutputEvent",
     .parent = "grpGlobalOutputGroupbox",
     .items = kOutputItems,
     .disabled = true},
    {.kind = ControlKind::Label,
     .name = "lblGlobalEventAction",
     .parent = "grpGlobalOutputGroupbox",
     .text = "Action:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxGlobalEventAction",
     .parent = "grpGlobalOutputGroupbox",
     .items = kActionItems,
     .disabled = true},
    {ControlKind::Stretch, "", "colGlobalOutput"},
    {ControlKind::Tab, "tabZoneEventOutputs", "OutputsTabSheet", "Zone Event Outputs"},
    {ControlKind::Heading, "pnlZoneAlarmEventOutput", "tabZoneEventOutputs",
     "Zone Alarm Event Output"},
    {ControlKind::CheckBox, "chkUpdateZoneAlarmEventOutputTab", "pnlZoneAlarmEventOutput"},
    {ControlKind::Row, "rowZoneOutputs", "tabZoneEventOutputs"},
    {ControlKind::Column, "colZoneEvents", "rowZoneOutputs"},
    {ControlKind::Heading, "pnlZoneAlarmEventList", "colZoneEvents",
     "Assign Output to Zone Alarm Event"},
    {.kind = ControlKind::Tree,
     .name = "lvwZoneOutputs",
     .parent = "colZoneEvents",
     .items = kZoneNames},
    {ControlKind::Row, "rowZoneEventButtons", "colZoneEvents"},
    {ControlKind::Button, "btnPreviousZoneEvent", "rowZoneEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextZoneEvent", "rowZoneEventButtons", "Next Event"},
    {ControlKind::Column, "colZoneOutput", "rowZoneOutputs"},
    {ControlKind::Group, "grpZoneUotputGroupbox", "colZoneOutput", "Zone Event - "},
    {ControlKind::CheckBox, "chkEnableZoneEvent", "grpZoneUotputGroupbox", "Enable Event Output"},
    {.kind = ControlKind::Label,
     .name = "lblZoneEventOutput",
     .parent = "grpZoneUotputGroupbox",
     .text = "Output:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneEvent",
     .parent = "grpZoneUotputGroupbox",
     .items = kOutputItems,
     .disabled = true},
    {.kind = ControlKind::Label,
     .name = "lblZoneEventAction",
     .parent = "grpZoneUotputGroupbox",
     .text = "Action:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneEventAction",
     .parent = "grpZoneUotputGroupbox",
     .items = kActionItems,
     .disabled = true},
    {ControlKind::Stretch, "", "colZoneOutput"},
};

// Differs from the M35x table in more than the event names. The page control has another name, the
// lists stand directly in the row, and the buttons come below the assignment group. The labels
// start enabled, and two of them have other names, lblOutputEvent and lblZoneEvent, so the label
// pairs of the M35x would not fit here.
constexpr ControlDecl kM360OutputsControls[] = {
    {ControlKind::PageControl, "pageProgrammableOutputs", ""},
    {ControlKind::Tab, "tabGlobalEventOutputs", "pageProgrammableOutputs", "Global Event Outputs"},
    {ControlKind::Heading, "pnlGlobalOutputs", "tabGlobalEventOutputs", "Global Event Output"},
    {ControlKind::CheckBox, "chkUpdateGlobalEventOutputTab", "pnlGlobalOutputs"},
    {ControlKind::Row, "rowGlobalOutputs", "tabGlobalEventOutputs"},
    {.kind = ControlKind::Tree,
     .name = "lvwGlobalEvents",
     .parent = "rowGlobalOutputs",
     .items = kM360GlobalEventNames},
    {ControlKind::Column, "colGlobalOutput", "rowGlobalOutputs"},
    {ControlKind::Group, "grpGlobalOutputGroupbox", "colGlobalOutput", "Global Event - "},
    {ControlKind::CheckBox, "chkEnableGlobalEvent", "grpGlobalOutputGroupbox",
     "Enable Event Output"},
    {ControlKind::Label, "lblOutputEvent", "grpGlobalOutputGroupbox", "Output:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxOutputEvent",
     .parent = "grpGlobalOutputGroupbox",
     .items = kOutputItems,
     .disabled = true},
    {ControlKind::Label, "lblGlobalEventAction", "grpGlobalOutputGroupbox", "Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxGlobalEventAction",
     .parent = "grpGlobalOutputGroupbox",
     .items = kActionItems,
     .disabled = true},
    {ControlKind::Row, "rowGlobalEventButtons", "colGlobalOutput"},
    {ControlKind::Button, "btnPreviousGlobalEvent", "rowGlobalEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextGlobalEvent", "rowGlobalEventButtons", "Next Event"},
    {ControlKind::Stretch, "", "colGlobalOutput"},
    {ControlKind::Tab, "tabZoneEventOutputs", "pageProgrammableOutputs", "Zone Event Outputs"},
    {ControlKind::Heading, "pnlZoneAlarmEventOutput", "tabZoneEventOutputs",
     "Zone Alarm Event Output"},
    {ControlKind::CheckBox, "chkUpdateZoneAlarmEventOutputTab", "pnlZoneAlarmEventOutput"},
    {ControlKind::Row, "rowZoneOutputs", "tabZoneEventOutputs"},
    {.kind = ControlKind::Tree,
     .name = "lvwZoneOutputs",
     .parent = "rowZoneOutputs",
     .items = kZoneNames},
    {ControlKind::Column, "colZoneOutput", "rowZoneOutputs"},
    {ControlKind::Group, "grpZoneUotputGroupbox", "colZoneOutput", "Zone Event - "},
    {ControlKind::CheckBox, "chkEnableZoneEvent", "grpZoneUotputGroupbox", "Enable Event Output"},
    {ControlKind::Label, "lblZoneEvent", "grpZoneUotputGroupbox", "Output:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneEvent",
     .parent = "grpZoneUotputGroupbox",
     .items = kOutputItems,
     .disabled = true},
    {ControlKind::Label, "lblZoneEventAction", "grpZoneUotputGroupbox", "Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneEventAction",
     .parent = "grpZoneUotputGroupbox",
     .items = kActionItems,
     .disabled = true},
    {ControlKind::Row, "rowZoneEventButtons", "colZoneOutput"},
    {ControlKind::Button, "btnPreviousZoneEvent", "rowZoneEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextZoneEvent", "rowZoneEventButtons", "Next Event"},
    {ControlKind::Stretch, "", "colZoneOutput"},
};

// Each label is paired with the combo it describes, label first. These are the four labels that
// start disabled in kM35xOutputsControls; a label left out here would not follow its combo and
// would stay grey beside a usable one.
constexpr std::pair<const char*, const char*> kM35xFollowingLabels[] = {
    {"lblGlobalEventOutput", "cbxOutputEvent"},
    {"lblGlobalEventAction", "cbxGlobalEventAction"},
    {"lblZoneEventOutput", "cbxZoneEvent"},
    {"lblZoneEventAction", "cbxZoneEventAction"},
};

// Builds the binding that ties one stored digit to three controls: the enable box, the output and
// the action. The position is 0 because the step has already moved to the event's location and its
// buffer holds just that digit. What differs between models comes in through `rule`, its highest
// code and whether a missing action clears the assignment, so the control names are written once.
constexpr std::array<BindingDecl, 1> GlobalOutput(OutputCodeRule rule) {
    return {{{.kind = BindingKind::OutputAssignment,
              .control = "chkEnableGlobalEvent",
              .position = At(0),
              .count = rule.highest,
              .partner = "cbxOutputEvent",
              .third = "cbxGlobalEventAction",
              .noActionClears = rule.noActionClears}}};
}
// The same binding for the zone tab's controls. Both tabs of a model must get the same rule, as
// they store codes of the same form.
constexpr std::array<BindingDecl, 1> ZoneOutput(OutputCodeRule rule) {
    return {{{.kind = BindingKind::OutputAssignment,
              .control = "chkEnableZoneEvent",
              .position = At(0),
              .count = rule.highest,
              .partner = "cbxZoneEvent",
              .third = "cbxZoneEventAction",
              .noActionClears = rule.noActionClears}}};
}

// The M360 keeps the default values of OutputCodeRule; the M35x models take theirs from
// kM35xOutputCodeRule.
constexpr OutputCodeRule kM360OutputRule{};
// These four are named constants and not temporaries because the steps below refer to them for as
// long as the program runs.
constexpr auto kM35xGlobalOutput = GlobalOutput(kM35xOutputCodeRule);
constexpr auto kM35xZoneOutput = ZoneOutput(kM35xOutputCodeRule);
constexpr auto kM360GlobalOutput = GlobalOutput(kM360OutputRule);
constexpr auto kM360ZoneOutput = ZoneOutput(kM360OutputRule);

// One digit at the event's location: the item is the location less the first.
// clang-format off
static const StepDecl kM35xGlobalSteps[] = {
    {Scope::Item, {kGlobalOutputs, 1}, View::Digits, Mode::ReadModifyWrite, 1, kM35xGlobalOutput,
     1, {}, {}, Rule(&OutputsPage::ShowGlobalEvent)},
};
// The item is the zone's index: zone 5 is index 4 and is read from 158 + 4 = 162. The fields are
// given by position, so the empty pairs of braces must stay for the rule to land in its own field.
static const StepDecl kM35xZoneSteps[] = {
    {Scope::Item, {kZoneOutputs, 1}, View::Digits, Mode::ReadModifyWrite, 1, kM35xZoneOutput, 1,
     {}, {}, Rule(&OutputsPage::ShowZoneEvent)},
};
// Has the location and the rule of the M35x step; only the binding differs, and with it the set of
// codes accepted.
static const StepDecl kM360GlobalSteps[] = {
    {Scope::Item, {kGlobalOutputs, 1}, View::Digits, Mode::ReadModifyWrite, 1, kM360GlobalOutput,
     1, {}, {}, Rule(&OutputsPage::ShowGlobalEvent)},
};
// Kept apart from kM35xZoneSteps for the same reason: the binding carries the M360's code rule.
static const StepDecl kM360ZoneSteps[] = {
    {Scope::Item, {kZoneOutputs, 1}, View::Digits, Mode::ReadModifyWrite, 1, kM360ZoneOutput, 1,
     {}, {}, Rule(&OutputsPage::ShowZoneEvent)},
};
// clang-format on

}  // namespace

// The locations of this model hold hexadecimal characters, unlike the byte values of the M360,
// although the steps of both ask for digits.
const OutputsDesign kM350OutputsDesign = {
    .controls = kM35xOutputsControls,
    .form = pagekit::DigitForm::HexCharacter,
    .globalEvents = kM35xGlobalEvents,
    .globalSteps = kM35xGlobalSteps,
    .zoneSteps = kM35xZoneSteps,
    .followingLabels = kM35xFollowingLabels,
    .promptWithoutSelection = false,
};

// Copies the M350's design and changes one field, so a change to the M350 reaches the M355 as
// well. It has to stay below kM350OutputsDesign: objects at namespace scope in one source file are
// initialised in the order they are written, and the copy needs a finished original.
const OutputsDesign kM355OutputsDesign = [] {
    OutputsDesign design = kM350OutputsDesign;
    design.promptWithoutSelection = true;
    return design;
}();

// followingLabels is empty because the labels in kM360OutputsControls are not disabled at the
// start, so none has to follow its combo.
const OutputsDesign kM360OutputsDesign = {
    .controls = kM360OutputsControls,
    .form = pagekit::DigitForm::ByteValue,
    .globalEvents = kM360GlobalEvents,
    .globalSteps = kM360GlobalSteps,
    .zoneSteps = kM360ZoneSteps,
    .followingLabels = {},
    .promptWithoutSelection = false,
};

}  // namespace corvane::plugin::pages::mseries
