/*
 * Shows the M360's arm state and zone states and sends the operator's arm, bypass, restore and
 * refresh commands. Tables declare the controls; BuildForm creates them, finds them again by name
 * and connects the buttons. A command runs through Exchange into commands_, which holds the
 * current status record and reports its progress to ShowStep. The Ready step redraws the ticks
 * from that record, so the display follows commands_ and not the click itself.
 */
#include "plugin/m360/formpanelstatusm360.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "abi/protocol.h"
#include "common/gui/hourglass.h"
#include "plugin/core/forms/controllookup.h"
#include "plugin/core/forms/formbuilder.h"
#include "plugin/core/forms/repeatedrows.h"
#include "plugin/core/windows/panelstatusview.h"
#include "plugin/core/windows/statuscommandrows.h"

namespace corvane::plugin::m360 {

namespace {

void ProcessEvents() {
    QCoreApplication::processEvents();
}

using M360ControlKind = forms::ControlKind;

// The window's form, top to bottom, in the order its controls take focus; the zone grid's scroll
// area and the commands' grid are made between the tables.
constexpr forms::ControlDecl kM360ArmControls[] = {
    {M360ControlKind::Label, "lblPanelStatusHeading", "", "Panel Status"},
    {M360ControlKind::Group, "grpArmStatus", "", "Arm Status"},
    {M360ControlKind::Row, "rowArmStatus", "grpArmStatus"},
    {M360ControlKind::CheckBox, "chkDisarmed", "rowArmStatus", "Disarmed"},
    {M360ControlKind::CheckBox, "chkStayArmed", "rowArmStatus", "Stay Armed"},
    {M360ControlKind::CheckBox, "chkAwayArmed", "rowArmStatus", "Away Armed"},
    {M360ControlKind::Row, "rowArmCommands", ""},
    {M360ControlKind::Button, "btnDisarmAll", "rowArmCommands", "Disarm"},
    {M360ControlKind::Button, "btnStayArmAll", "rowArmCommands", "Stay Arm", 2},
    {M360ControlKind::Button, "btnAwayArmAll", "rowArmCommands", "Away Arm", 1},
    {M360ControlKind::Stretch, "", "rowArmCommands"},
    {M360ControlKind::Label, "lblZoneStatusHeading", "", "Zone Status"},
};
// Per zone row its caption, the bypassed, violated and tampered ticks and the bypass button,
// whose Tag is its zone.
constexpr forms::RowCell kM360ZoneCells[] = {
    {M360ControlKind::Label, "", "Zone %1:"},
    {.kind = M360ControlKind::CheckBox, .name = "chkZone%1", .disabled = true},
    {.kind = M360ControlKind::CheckBox, .name = "chkZoneV%1", .disabled = true},
    {.kind = M360ControlKind::CheckBox, .name = "chkZoneT%1", .disabled = true},
    {M360ControlKind::Button, "btnByp%1", "Bypass", 0},
};
constexpr forms::RepeatedRows kM360ZoneRows{kStatusZoneCount, "", kM360ZoneCells};
// Five entries to match the five cells of a zone row; the column of bypass buttons gets a Stretch
// instead of a text.
constexpr forms::ControlDecl kM360ZoneHeadings[] = {
    {M360ControlKind::Label, "lblZoneHeading", "", "Zone"},
    {M360ControlKind::Label, "lblBypassHeading", "", "Bypass"},
    {M360ControlKind::Label, "lblViolatedHeading", "", "Violated"},
    {M360ControlKind::Label, "lblTamperedHeading", "", "Tampered"},
    {M360ControlKind::Stretch, "", ""},
};

// The control names repeat those in kM360ArmControls and kM360ZoneCells, so a rename has to be
// made in both places. The arm ticks stand in the order of ShowArmState's arguments: disarmed,
// stay, away.
const PanelStatusDesign kM360StatusDesign{
    .objectName = "frmPanelStatusM360",
    .title = "M360 Panel Status",
    .frame = PanelStatusFrame::Window,
    .hints = {},
    .zoneHead = kM360ZoneHeadings,
    .zoneRows = kM360ZoneRows,
    .zoneControls = {"chkZone%1", "chkZoneV%1", "chkZoneT%1", "btnByp%1"},
    .armTicks = {"chkDisarmed", "chkStayArmed", "chkAwayArmed"},
};
constexpr int32_t kM360CommandColumns = 3;
constexpr forms::ControlDecl kM360CommandGrid[] = {
    {M360ControlKind::Button, "btnBypAll", "", "Bypass ALL"},
    {M360ControlKind::Button, "btnUnBypAll", "", "Un-Bypass ALL"},
    {M360ControlKind::Button, "btnRestorePanel", "", "  Restore Panel   "},
    {M360ControlKind::Button, "btnGetPanelVersion", "", "Panel Version..."},
    {M360ControlKind::Button, "btnRefreshStatus", "", "Refresh Status.. "},
    {M360ControlKind::Button, "btnPanelStatusClose", "", "Close"},
};
// The status line and the texts it shows, in hidden carriers as a translation would change them.
constexpr forms::ControlDecl kM360StatusLine[] = {
    {M360ControlKind::Label, "lblStatus", "", "Ready"},
    {M360ControlKind::HiddenLabel, "lblPanelStatusGetStatusText", "", "Retrieving Panel Status..."},
    {M360ControlKind::HiddenLabel, "lblPanelStatusReadyText", "", "Ready"},
    {M360ControlKind::HiddenLabel, "lblPanelStatusSetStatusText", "", "Sending Panel Status..."},
};

// The commands behind the buttons of the form.
// The buttons that run one operation of the controller as an exchange.
constexpr StatusControllerRow<M360StatusCommands> kM360CommandOperations[] = {
    {"btnDisarmAll", [](M360StatusCommands& commands) { commands.Arm(ArmCommand::Disarm); }},
    {"btnBypAll", [](M360StatusCommands& commands) { commands.SetAllZones(true); }},
    {"btnUnBypAll", [](M360StatusCommands& commands) { commands.SetAllZones(false); }},
    {"btnRestorePanel", [](M360StatusCommands& commands) { commands.Restore(); }},
    {"btnRefreshStatus", [](M360StatusCommands& commands) { commands.Refresh(); }},
};
// These handlers are connected directly to the window, without the Exchange that wraps the
// operations in the table above.
constexpr StatusCommandRow<TfrmPanelStatusM360> kM360CommandButtons[] = {
    {"btnStayArmAll", &TfrmPanelStatusM360::btnStayArmAllClick},
    {"btnAwayArmAll", &TfrmPanelStatusM360::btnAwayArmAllClick},
    {"btnGetPanelVersion", &TfrmPanelStatusM360::btnGetPanelVersionClick},
    {"btnPanelStatusClose", &PanelStatusWindow::btnPanelStatusCloseClick},
};

}  // namespace

TfrmPanelStatusM360::TfrmPanelStatusM360(QWidget* owner)
    : PanelStatusWindow(owner, kM360StatusDesign),
      commands_([this](StatusStep step) { ShowStep(step); }) {
    // ShowStep, which commands_ calls back, uses labels that are null until BuildForm has looked
    // them up, so no command may run before this.
    BuildForm();
    resize(584, 577);
    hide();
}

void TfrmPanelStatusM360::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    forms::BuildForm(this, kM360ArmControls);

    QScrollArea* scroll = NewZoneScroll(this, "sbZones");
    QWidget* zones = NewGrid(scroll, kM360ZoneRows.Columns());
    BuildZoneGrid(zones);
    auto* grid = static_cast<QGridLayout*>(zones->layout());
    // Columns count from 0, so this index is one past the last cell of a row; the empty column
    // takes the spare width and keeps the cells together on the left.
    grid->setColumnStretch(kM360ZoneRows.Columns(), 1);
    // The heading takes row 0 and the zones rows 1 to kStatusZoneCount; the empty row after them
    // takes the spare height.
    grid->setRowStretch(kStatusZoneCount + 1, 1);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(zones);
    layout->addWidget(scroll, 1);

    QWidget* commands = NewGrid(this, kM360CommandColumns);
    commands->layout()->setContentsMargins(0, 0, 0, 0);
    forms::BuildForm(commands, kM360CommandGrid);
    layout->addWidget(commands);
    forms::BuildForm(this, kM360StatusLine);

    for (const char* name : {"lblPanelStatusHeading", "lblZoneStatusHeading", "lblZoneHeading",
                             "lblBypassHeading", "lblViolatedHeading", "lblTamperedHeading"}) {
        SetBold(forms::FindControl<QLabel>(this, QString::fromLatin1(name)));
    }
    // Has to follow the building of all tables, because findChildren sees only buttons that
    // already exist. In a dialog, Enter would click an auto-default button and could send a
    // command to the panel.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    // Readable at full contrast, but the operator cannot change them.
    for (const char* name : {"chkDisarmed", "chkStayArmed", "chkAwayArmed"}) {
        ShowOnly(forms::FindControl<QCheckBox>(this, QString::fromLatin1(name)));
    }
    TakeStatusControls();
    lblStatus_ = forms::FindControl<QLabel>(this, QStringLiteral("lblStatus"));
    lblGetStatusText_ =
        forms::FindControl<QLabel>(this, QStringLiteral("lblPanelStatusGetStatusText"));
    lblReadyText_ = forms::FindControl<QLabel>(this, QStringLiteral("lblPanelStatusReadyText"));
    lblSetStatusText_ =
        forms::FindControl<QLabel>(this, QStringLiteral("lblPanelStatusSetStatusText"));

    // The assignment replaces the list, so it must come before the loop that appends the operation
    // buttons.
    commandButtons_ = ConnectStatusCommands(this, kM360CommandButtons);
    for (QPushButton* button : ConnectStatusOperations(
             this, kM360CommandOperations,
             [this](auto operation) { Exchange([&] { operation(commands_); }); })) {
        commandButtons_.push_back(button);
    }
}

// The body is captured by reference, so busy_.Run has to finish with it before returning. The
// hourglass object is destroyed when the body ends, also when it throws.
template <typename Body>
void TfrmPanelStatusM360::Exchange(Body&& body) {
    busy_.Run([&] {
        gui::HourglassScope cursor;
        body();
    });
}

// A null record leaves commands_ as it is and just redraws what it holds. busy_ is released in
// both cases, after the record has been opened.
void TfrmPanelStatusM360::ShowOpened(const PanelStatusRecord* record) {
    ShowStatus(record);
    if (record != nullptr) {
        commands_.Open(*record);
    }
    busy_.Release();
}

// Null means redraw the record commands_ already holds; the address check keeps that record from
// being taken onto itself. Zones count from 1, so the loop includes kStatusZoneCount.
void TfrmPanelStatusM360::ShowStatus(const PanelStatusRecord* record) {
    if (record != nullptr && record != &commands_.Current()) {
        commands_.Take(*record);
    }
    const PanelStatusRecord& current = commands_.Current();
    const ArmView arm = ArmStateOf(current);
    ShowArmState(arm.disarmed, arm.stayArmed, arm.awayArmed);
    for (int z = 1; z <= kStatusZoneCount; ++z) {
        const ZoneView zone = ZoneStateOf(current, z);
        ShowZoneBypassed(z, zone.bypassed);
        ShowZoneAlarms(z, zone.violated, zone.tampered);
    }
}

// commandButtons_ includes Close, so disabling the buttons also blocks closing the window through
// it.
void TfrmPanelStatusM360::SetStatusButtonsEnabled(bool enabled) {
    for (QPushButton* button : BypassButtons()) {
        button->setEnabled(enabled);
    }
    for (QPushButton* button : commandButtons_) {
        button->setEnabled(enabled);
    }
}

// A step other than Sending or Ready shows the retrieving text. At Ready the ticks are redrawn
// before the text changes, so commands_ must already hold the new record when it reports that
// step.
void TfrmPanelStatusM360::ShowStep(StatusStep step) {
    QLabel* carrier = lblGetStatusText_;
    if (step == StatusStep::Sending) {
        carrier = lblSetStatusText_;
    } else if (step == StatusStep::Ready) {
        ShowStatus(nullptr);
        carrier = lblReadyText_;
    }
    lblStatus_->setText(carrier->text());
    // The caller keeps the GUI thread during a command, so the new text would not be painted in
    // time without this. Queued clicks are delivered here too.
    ProcessEvents();
}

// Takes the same path as the Disarm row of kM360CommandOperations, with the command chosen by the
// caller.
void TfrmPanelStatusM360::ArmClick(ArmCommand command) {
    Exchange([&] { commands_.Arm(command); });
}

// A button without a Tag property gives 0, which is not a zone, since the rows count from 1.
void TfrmPanelStatusM360::ZoneBypassChange(QPushButton* sender) {
    BypassZoneClick(sender->property("Tag").toInt());
}

void TfrmPanelStatusM360::BypassZoneClick(int32_t zone) {
    // The record says which way the zone goes; the caption may be a translation.
    Exchange([&] { commands_.ToggleZone(zone); });
}

// The read is passed as a callback, so ShowPanelVersion decides when it happens and gets
// ReadIdentity's result back.
void TfrmPanelStatusM360::btnGetPanelVersionClick() {
    ShowPanelVersion(QStringLiteral("M360 Panel Version"),
                     [this](PanelIdentity& identity) { return commands_.ReadIdentity(identity); });
}

}  // namespace corvane::plugin::m360
