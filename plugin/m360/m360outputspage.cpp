/*
 * Edits one-byte output assignments on two tabs, one for events of the whole panel and one for
 * zones. The tabs share StoreEvent and LoadEvent, which receive a set of control names and a
 * location, so the tabs differ only in how the location is found: by table lookup for global
 * events, by base plus item index for zones. Store and Load ask each tree for its shown item and
 * handle that one event per tab, skipping a tab whose tree shows none. Bytes of the other events
 * are left alone.
 */
#include "plugin/m360/m360outputspage.h"

#include <QCheckBox>
#include <QComboBox>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m360 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// Zone 1's byte; the others follow in zone order, so Zone 8 is at 158 + 7 = 165, just below the
// global event at 166.
constexpr int32_t kZoneOutputBase = 158;

// The locations run from 22 to 38 and then jump to 166, 169 and 170, so they are looked up by tree
// row and cannot be computed from it. Row 16, Chime, is at 38, but row 17, Low Battery Restoral,
// is at 166.
constexpr M360OutputEvent kGlobalOutputEvents[] = {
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
    {"Low Battery Restoral", 166},
    {"Siren Tamper", 169},
    {"Box Tamper", 170},
};

// The rows of the global tree. They must keep the order of kGlobalOutputEvents, because Store and
// Load use the shown row as an index into that table.
constexpr const char* kGlobalOutputNames[] = {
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
// Only the counts are compared. Two names in swapped order still compile, and choosing one would
// then edit the other's byte.
static_assert(std::size(kGlobalOutputNames) == std::size(kGlobalOutputEvents));

// These fill the zone tree and also give Load its captions. An added entry would extend the zone
// locations past 165, onto the byte of Low Battery Restoral.
constexpr const char* kOutputZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                            "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// An item's index is its output number less one; StoreEvent adds the 1 and LoadEvent takes it off.
constexpr const char* kOutputItems[] = {"Output 1", "Output 2", "Output 3", "Output 4", "Output 5"};
// An item's index is the action number itself: Pulsed 0, Port High 1, Port Low 2. Reordering the
// items would change the meaning of bytes already stored.
constexpr const char* kOutputActionItems[] = {"Pulsed", "Port High", "Port Low"};

// The output and action lists start disabled to agree with their unticked enable boxes, since a
// box signals only when its tick changes. The names are lookup keys for the constructor, Store and
// Load, so they must change together.
constexpr ControlDecl kOutputsControls[] = {
    {ControlKind::PageControl, "pageProgrammableOutputs", ""},
    {ControlKind::Tab, "tabGlobalEventOutputs", "pageProgrammableOutputs", "Global Event Outputs"},
    {ControlKind::Heading, "pnlGlobalOutputs", "tabGlobalEventOutputs", "Global Event Output"},
    {ControlKind::CheckBox, "chkUpdateGlobalEventOutputTab", "pnlGlobalOutputs"},
    {ControlKind::Row, "rowGlobalOutputs", "tabGlobalEventOutputs"},
    {.kind = ControlKind::Tree,
     .name = "lvwGlobalEvents",
     .parent = "rowGlobalOutputs",
     .items = kGlobalOutputNames},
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
     .items = kOutputActionItems,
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
     .items = kOutputZoneNames},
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
     .items = kOutputActionItems,
     .disabled = true},
    {ControlKind::Row, "rowZoneEventButtons", "colZoneOutput"},
    {ControlKind::Button, "btnPreviousZoneEvent", "rowZoneEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextZoneEvent", "rowZoneEventButtons", "Next Event"},
    {ControlKind::Stretch, "", "colZoneOutput"},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the life of the program.
std::span<const M360OutputEvent> M360GlobalOutputEvents() {
    return kGlobalOutputEvents;
}

TfrmProgrammableOutputs::TfrmProgrammableOutputs(const PageArguments& arguments)
    : M360Page(arguments, PageKind::Outputs, kOutputsControls) {
    setObjectName(QStringLiteral("frmProgrammableOutputs"));
    BindTree("lvwGlobalEvents", "btnPreviousGlobalEvent", "btnNextGlobalEvent");
    BindTree("lvwZoneOutputs", "btnPreviousZoneEvent", "btnNextZoneEvent");
    // Each enable box with the output and action lists that it switches on and off.
    const std::pair<const char*, std::pair<const char*, const char*>> gates[] = {
        {"chkEnableGlobalEvent", {"cbxOutputEvent", "cbxGlobalEventAction"}},
        {"chkEnableZoneEvent", {"cbxZoneEvent", "cbxZoneEventAction"}},
    };
    for (const auto& [box, lists] : gates) {
        auto* output = Control<QWidget>(lists.first);
        auto* action = Control<QWidget>(lists.second);
        // The widget pointers are captured by value because `lists` is gone by the time a box is
        // toggled. With `this` as the context object, Qt drops the connection when the page is
        // destroyed.
        connect(Control<QCheckBox>(box), &QCheckBox::toggled, this, [output, action](bool on) {
            output->setEnabled(on);
            action->setEnabled(on);
        });
    }
}

// Writes one event's byte from its three controls. An unticked box stores 0, which LoadEvent reads
// back as no output, whatever the two lists still show.
void TfrmProgrammableOutputs::StoreEvent(const OutputEventControls& controls, int32_t location) {
    if (!Control<QCheckBox>(controls.enable)->isChecked()) {
        PutByte(location, 0);
        return;
    }
    const int32_t output = Control<QComboBox>(controls.output)->currentIndex();
    const int32_t action = Control<QComboBox>(controls.action)->currentIndex();
    // Without an output or an action the event keeps its stored byte: the value would otherwise
    // read back as another output.
    if (output < 0 || action < 0) {
        return;
    }
    // Output numbers start at 1, which keeps 0 free to mean no output. Output 3 (index 2) with
    // Port High (index 1) is passed as {3, 1} and stored as 1 x 5 + 3 = 8.
    PutByte(location, pagekit::EncodeOutputAssignment({output + 1, action}));
}

// Shows one byte in its three controls: 8 ticks the box and selects Output 3 and Port High, while
// 0 unticks it and disables both lists.
void TfrmProgrammableOutputs::LoadEvent(const OutputEventControls& controls, int32_t location) {
    const int32_t value = GetByte(location);
    Control<QCheckBox>(controls.enable)->setChecked(value != 0);
    auto* output = Control<QComboBox>(controls.output);
    auto* action = Control<QComboBox>(controls.action);
    // Set directly because `toggled` is emitted only when the tick changes; the lists thus agree
    // with the byte even if the box already had the right state.
    output->setEnabled(value != 0);
    action->setEnabled(value != 0);
    const auto assignment = pagekit::DecodeOutputAssignment(value);
    // An index of -1 leaves a list without a selection. A byte of 16 would mean action 3, beyond
    // the three items, so the action list stays empty; StoreEvent then returns early and 16
    // survives unless the user picks an action.
    output->setCurrentIndex(assignment ? assignment->output - 1 : -1);
    action->setCurrentIndex(assignment && assignment->action < action->count() ? assignment->action
                                                                               : -1);
}

namespace {

// The tree name is used by Store and Load to find the event; the other three go to StoreEvent and
// LoadEvent.
constexpr OutputEventControls kGlobalEventControls = {"lvwGlobalEvents", "chkEnableGlobalEvent",
                                                      "cbxOutputEvent", "cbxGlobalEventAction"};
constexpr OutputEventControls kZoneEventControls = {"lvwZoneOutputs", "chkEnableZoneEvent",
                                                    "cbxZoneEvent", "cbxZoneEventAction"};

}  // namespace

void TfrmProgrammableOutputs::Store() {
    const OutputEventControls& global = kGlobalEventControls;
    const OutputEventControls& zone = kZoneEventControls;
    const int32_t event = Shown(Control<QTreeWidget>(global.tree));
    // The row indexes the table directly, so it is checked at both ends; a negative row means that
    // no event is shown.
    if (event >= 0 && event < int32_t(std::size(kGlobalOutputEvents))) {
        StoreEvent(global, kGlobalOutputEvents[event].location);
    }
    const int32_t zoneItem = Shown(Control<QTreeWidget>(zone.tree));
    if (zoneItem >= 0) {
        StoreEvent(zone, kZoneOutputBase + zoneItem);
    }
}

// Besides the controls, this renews the captions that tell the user which event is being edited.
// They are set only for a shown item, so without one the earlier captions and values remain.
void TfrmProgrammableOutputs::Load() {
    const OutputEventControls& global = kGlobalEventControls;
    const OutputEventControls& zone = kZoneEventControls;
    const int32_t event = Shown(Control<QTreeWidget>(global.tree));
    if (event >= 0 && event < int32_t(std::size(kGlobalOutputEvents))) {
        const M360OutputEvent& entry = kGlobalOutputEvents[event];
        const QString name = QString::fromLatin1(entry.name);
        // The caption starts with the event's location: row 17 gives "166:  Global Event - Low
        // Battery Restoral".
        pages::SetCaption(Control<QWidget>("grpGlobalOutputGroupbox"),
                          QStringLiteral("%1:  Global Event - %2").arg(entry.location).arg(name));
        auto* panel = Control<QWidget>("pnlGlobalOutputs");
        pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
        LoadEvent(global, entry.location);
    }
    const int32_t zoneItem = Shown(Control<QTreeWidget>(zone.tree));
    if (zoneItem >= 0) {
        const QString name = QString::fromLatin1(kOutputZoneNames[zoneItem]);
        pages::SetCaption(
            Control<QWidget>("grpZoneUotputGroupbox"),
            QStringLiteral("%1: Zone Event - %2").arg(kZoneOutputBase + zoneItem).arg(name));
        auto* panel = Control<QWidget>("pnlZoneAlarmEventOutput");
        pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
        LoadEvent(zone, kZoneOutputBase + zoneItem);
    }
}

}  // namespace corvane::plugin::m360
