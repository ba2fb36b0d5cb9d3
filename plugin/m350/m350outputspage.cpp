/*
 * Edits which output each global event and each zone alarm drives, and with what action. Each of
 * the two tabs has a tree of events and a single set of controls, which stand for the row shown at
 * the moment. Load fills them from that row's location in the panel image, and Store writes them
 * back to the same place as one code, with 0 for no output. The tabs share StoreEvent and
 * LoadEvent, which learn the control names from an EventControls record. The constructor ties the
 * enable boxes to their lists and binds the trees to their previous and next buttons.
 */
#include "plugin/m350/m350outputspage.h"

#include <QCheckBox>
#include <QComboBox>

#include "plugin/m350/m35xcodecs.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m350 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// The position here is the row in the global events tree, and the number is the location of that
// event's code. The locations run from 22 to 41 and then jump to 166 to 170, so they have to be
// looked up rather than calculated: row 19 is location 41, but row 20 is location 166.
constexpr M35xOutputEvent kM35xGlobalOutputEvents[] = {
    {"Alarm", 22},
    {"Audible Priority", 23},
    {"Low Battery", 24},
    {"Auto Test", 25},
    {"Duress", 26},
    {"AC Fail", 27},
    {"Close", 28},
    {"Open", 29},
    {"AC Restore", 30},
    {"Cancel", 31},
    {"Fire", 32},
    {"Medical", 33},
    {"Strobe", 34},
    {"Tamper", 35},
    {"Silent Priority", 36},
    {"Fire Detector Power", 37},
    {"Chime", 38},
    {"Communication Fail", 39},
    {"Phone No. 2 Dialled", 40},
    {"Download Complete", 41},
    {"Low Battery Restoral", 166},
    {"TLM Fail", 167},
    {"TLM Restore", 168},
    {"Siren Tamper", 169},
    {"Box Tamper", 170},
};

// The control table takes its items as a plain array of strings, so the names are repeated here.
// The order has to match kM35xGlobalOutputEvents, because a row chosen by its name in the tree is
// used as an index into that table.
constexpr const char* kM35xGlobalOutputNames[] = {"Alarm",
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
// This catches an entry added to just one of the lists, but not two entries in a different order.
static_assert(std::size(kM35xGlobalOutputNames) == std::size(kM35xGlobalOutputEvents));

// The row number is added to kM35xZoneOutputBase to get the zone's location, so these names have
// to stay in zone order without gaps.
constexpr const char* kM35xOutputZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                                "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// Outputs count from 1 while list positions count from 0, so LoadEvent subtracts 1 from a decoded
// output. The actions below need no such shift.
constexpr const char* kM35xOutputItems[] = {"Output 1", "Output 2", "Output 3", "Output 4",
                                            "Output 5"};
constexpr const char* kM35xActionItems[] = {"Pulsed", "Port High", "Port Low"};

// The output and action lists and their labels start disabled. The enable boxes switch the lists
// on later, through the toggled handler or LoadEvent. Names are matched as strings with the
// EventControls records below, so both places need the same spelling.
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
     .items = kM35xGlobalOutputNames},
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
     .items = kM35xOutputItems,
     .disabled = true},
    {.kind = ControlKind::Label,
     .name = "lblGlobalEventAction",
     .parent = "grpGlobalOutputGroupbox",
     .text = "Action:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxGlobalEventAction",
     .parent = "grpGlobalOutputGroupbox",
     .items = kM35xActionItems,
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
     .items = kM35xOutputZoneNames},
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
     .items = kM35xOutputItems,
     .disabled = true},
    {.kind = ControlKind::Label,
     .name = "lblZoneEventAction",
     .parent = "grpZoneUotputGroupbox",
     .text = "Action:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneEventAction",
     .parent = "grpZoneUotputGroupbox",
     .items = kM35xActionItems,
     .disabled = true},
    {ControlKind::Stretch, "", "colZoneOutput"},
};

// The fields are filled by position: tree, group, panel, prompt, enable box, output list, action
// list and the two labels. They are all strings, so the compiler would not notice two of them
// swapped.
constexpr TfrmProgrammableOutputs::EventControls kM35xGlobalEventControls = {
    "lvwGlobalEvents",         "grpGlobalOutputGroupbox", "pnlGlobalOutputs",
    "(Select a Global Event)", "chkEnableGlobalEvent",    "cbxOutputEvent",
    "cbxGlobalEventAction",    "lblGlobalEventOutput",    "lblGlobalEventAction"};
constexpr TfrmProgrammableOutputs::EventControls kM35xZoneEventControls = {
    "lvwZoneOutputs",     "grpZoneUotputGroupbox", "pnlZoneAlarmEventOutput",
    "(Select a Zone)",    "chkEnableZoneEvent",    "cbxZoneEvent",
    "cbxZoneEventAction", "lblZoneEventOutput",    "lblZoneEventAction"};

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const M35xOutputEvent> M35xGlobalOutputEvents() {
    return kM35xGlobalOutputEvents;
}

TfrmProgrammableOutputs::TfrmProgrammableOutputs(const PageArguments& arguments,
                                                 const OutputsDesign& design)
    : M35xPage(arguments, PageKind::Outputs, kM35xOutputsControls), design_(design) {
    setObjectName(QStringLiteral("frmProgrammableOutputs"));
    // Both tabs get the same wiring. The records in the braces are copies that last only for the
    // loop, so the lambda captures the two widget pointers and not the record.
    for (const EventControls& controls : {kM35xGlobalEventControls, kM35xZoneEventControls}) {
        auto* output = Control<QWidget>(controls.output);
        auto* action = Control<QWidget>(controls.action);
        pages::LabelFollows(Control<QWidget>(controls.outputLabel), output);
        pages::LabelFollows(Control<QWidget>(controls.actionLabel), action);
        // QCheckBox emits toggled only when its state really changes. LoadEvent therefore sets the
        // enabled state itself instead of counting on this handler.
        connect(Control<QCheckBox>(controls.enable), &QCheckBox::toggled, this,
                [output, action](bool on) {
                    output->setEnabled(on);
                    action->setEnabled(on);
                });
    }
    BindTree("lvwGlobalEvents", "btnPreviousGlobalEvent", "btnNextGlobalEvent");
    BindTree("lvwZoneOutputs", "btnPreviousZoneEvent", "btnNextZoneEvent");
}

// An unticked box stores 0, whatever the two lists still show. With the box ticked, the list
// positions are encoded, and if that yields no code the byte in the image keeps its earlier value.
void TfrmProgrammableOutputs::StoreEvent(const EventControls& controls, int32_t location) {
    const auto code = Control<QCheckBox>(controls.enable)->isChecked()
                          ? EncodeOutputCode(Control<QComboBox>(controls.output)->currentIndex(),
                                             Control<QComboBox>(controls.action)->currentIndex())
                          : std::optional<int32_t>(0);
    if (code) {
        PutByte(location, *code);
    }
}

// The box follows the raw code and the lists follow the decoded one. A code of 0 unticks the box
// and disables both lists. A code other than 0 that cannot be decoded still ticks the box and
// enables the lists, but leaves them without a selection, so the user can see that something is
// stored there.
void TfrmProgrammableOutputs::LoadEvent(const EventControls& controls, int32_t location) {
    const int32_t code = GetByte(location);
    const auto assignment = DecodeOutputCode(code);
    Control<QCheckBox>(controls.enable)->setChecked(code != 0);
    auto* output = Control<QComboBox>(controls.output);
    auto* action = Control<QComboBox>(controls.action);
    // This is needed when the box already had the right state, for then setChecked emits nothing
    // and the handler from the constructor does not run.
    output->setEnabled(code != 0);
    action->setEnabled(code != 0);
    // Index -1 clears a QComboBox's selection, so no item left over from the row shown before
    // remains.
    output->setCurrentIndex(assignment ? assignment->output - 1 : -1);
    action->setCurrentIndex(assignment ? assignment->action : -1);
}

// Writes at most one global event and one zone, since the controls hold only the rows now shown.
// It has to run before Load fills the controls for another row, or the edits to the current one
// are lost.
void TfrmProgrammableOutputs::Store() {
    const int32_t event = Shown(Control<QTreeWidget>(kM35xGlobalEventControls.tree));
    // The row indexes the table directly, so it is checked at both ends; a row outside it stores
    // nothing for this tab. Row 0 writes to location 22, row 24 to location 170.
    if (event >= 0 && event < int32_t(std::size(kM35xGlobalOutputEvents))) {
        StoreEvent(kM35xGlobalEventControls, kM35xGlobalOutputEvents[event].location);
    }
    const int32_t zone = Shown(Control<QTreeWidget>(kM35xZoneEventControls.tree));
    if (zone >= 0) {
        StoreEvent(kM35xZoneEventControls, kM35xZoneOutputBase + zone);
    }
}

// Works in two passes: it first collects a Side for each tab that has a row shown, hiding the
// group of a tab without one if the design asks for a prompt, and then fills the collected sides
// with the same code.
void TfrmProgrammableOutputs::Load() {
    const int32_t event = Shown(Control<QTreeWidget>(kM35xGlobalEventControls.tree));
    const int32_t zone = Shown(Control<QTreeWidget>(kM35xZoneEventControls.tree));
    struct Side {
        // A reference is enough, because the two records it can refer to are constants at
        // namespace scope.
        const EventControls& controls;
        int32_t location;
        QString name;
        QString group;
    };
    std::vector<Side> sides;
    if (event >= 0 && event < int32_t(std::size(kM35xGlobalOutputEvents))) {
        // For row 0 the group caption becomes "22:  Global Event - Alarm", so the user sees the
        // location next to the name.
        const M35xOutputEvent& entry = kM35xGlobalOutputEvents[event];
        const QString name = QString::fromLatin1(entry.name);
        sides.push_back({kM35xGlobalEventControls, entry.location, name,
                         QStringLiteral("%1:  Global Event - %2").arg(entry.location).arg(name)});
    } else if (design_.promptWithoutSelection) {
        Control<QWidget>(kM35xGlobalEventControls.group)->hide();
        pages::SetCaption(Control<QWidget>(kM35xGlobalEventControls.panel),
                          QString::fromLatin1(kM35xGlobalEventControls.prompt));
    }
    // The zone side follows the same pattern, but its location is calculated: Zone 3 is row 2 and
    // lies at kM35xZoneOutputBase + 2.
    if (zone >= 0) {
        const QString name = QString::fromLatin1(kM35xOutputZoneNames[zone]);
        sides.push_back(
            {kM35xZoneEventControls, kM35xZoneOutputBase + zone, name,
             QStringLiteral("%1: Zone Event - %2").arg(kM35xZoneOutputBase + zone).arg(name)});
    } else if (design_.promptWithoutSelection) {
        Control<QWidget>(kM35xZoneEventControls.group)->hide();
        pages::SetCaption(Control<QWidget>(kM35xZoneEventControls.panel),
                          QString::fromLatin1(kM35xZoneEventControls.prompt));
    }
    for (const Side& side : sides) {
        auto* group = Control<QWidget>(side.controls.group);
        pages::SetCaption(group, side.group);
        auto* panel = Control<QWidget>(side.controls.panel);
        // The new caption is made from the panel's present one and the name, so this step depends
        // on what the panel showed before, which may be the prompt set above.
        pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), side.name));
        LoadEvent(side.controls, side.location);
        // Brings back a group hidden by an earlier load without a selection. It comes last, so the
        // group appears with its new caption and values.
        group->show();
    }
}

}  // namespace corvane::plugin::m350
