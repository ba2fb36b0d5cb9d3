/*
 * Lays the panel-status dialog out from constant control tables, then lets clicks run panel
 * commands and shows what the panel reports afterwards. Most command clicks go through Run, which
 * wants a connection, keeps the window busy while the command blocks and hands its success flag to
 * ShowRefresh. Drawing starts from the record held by commands_, which ShowStatus turns into a
 * view of ticks. Controls are found by object name, so a name must be the same in the tables, the
 * design and the lookups.
 */
#include "plugin/m350/formm350panelstatus.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

#include "plugin/core/forms/controllookup.h"
#include "plugin/core/forms/formbuilder.h"
#include "plugin/core/forms/repeatedrows.h"
#include "plugin/core/windows/statuscommandrows.h"
#include "plugin/m350/formpanelversionm350.h"

namespace corvane::plugin::m350 {

namespace {

using M350ControlKind = forms::ControlKind;

// The zone grid inside its scroll area: headings, then per zone row its caption, the bypassed,
// tampered and violated ticks (Tags: the zone, then 8 and 16 on) and the bypass button.
constexpr forms::ControlDecl kM350ZoneHeadings[] = {
    {M350ControlKind::Label, "", "", "Zone"},     {M350ControlKind::Label, "", "", "Bypassed"},
    {M350ControlKind::Label, "", "", "Tampered"}, {M350ControlKind::Label, "", "", "Violated"},
    {M350ControlKind::Stretch, "", ""},
};
// With 8 zones, the ticks of zone 3 get the tags 3, 11 and 19, and its bypass button shares tag 3
// with the first tick.
constexpr forms::RowCell kM350ZoneCells[] = {
    {M350ControlKind::Label, "", "Zone %1:"},
    {M350ControlKind::CheckBox, "chkZone%1", "", 0},
    {M350ControlKind::CheckBox, "chkTampZone%1", "", kZones},
    {M350ControlKind::CheckBox, "chkVioZone%1", "", 2 * kZones},
    {M350ControlKind::Button, "btnByp%1", "Bypass", 0},
};
constexpr forms::RepeatedRows kM350ZoneRows{kZones, "", kM350ZoneCells};

// The name patterns must match those in kM350ZoneCells, and the arm ticks those in
// kM350PanelCommands. Note that zoneControls puts violated before tampered, while the grid's
// columns have tampered first.
const PanelStatusDesign kM350StatusDesign{
    .objectName = "TfrmPanelStatus",
    .title = "Panel Status",
    .frame = PanelStatusFrame::Dialog,
    .hints = {},
    .zoneHead = kM350ZoneHeadings,
    .zoneRows = kM350ZoneRows,
    .zoneControls = {"chkZone%1", "chkVioZone%1", "chkTampZone%1", "btnByp%1"},
    .armTicks = {"chkDisarmed", "chkStayArmed", "chkAwayArmed"},
};

// The rest of the window in the order its controls take focus: the zone group with the scroll
// area made between its two tables, the panel's commands beside it, the read-failure line and the
// window's commands.
constexpr forms::ControlDecl kM350StatusColumns[] = {
    {M350ControlKind::Row, "rowStatus", ""},
    {M350ControlKind::Group, "grpZoneStatus", "rowStatus", "Zone Status"},
};
constexpr forms::ControlDecl kM350BypassAll[] = {
    {M350ControlKind::Row, "rowBypassAll", ""},
    {M350ControlKind::Stretch, "", "rowBypassAll"},
    {M350ControlKind::Button, "btnBypAll", "rowBypassAll", "Bypass ALL"},
    {M350ControlKind::Button, "btnUnBypAll", "rowBypassAll", "Un-Bypass ALL"},
};
constexpr forms::ControlDecl kM350PanelCommands[] = {
    {M350ControlKind::Group, "grpPanelStatus", "", "Panel Status"},
    {M350ControlKind::Button, "btnDisarm", "grpPanelStatus", "Disarm"},
    {M350ControlKind::Button, "btnAwayArm", "grpPanelStatus", "Away Arm"},
    {M350ControlKind::Group, "grpArmStatus", "grpPanelStatus", "Arm Status"},
    {M350ControlKind::CheckBox, "chkDisarmed", "grpArmStatus", "Disarmed"},
    {M350ControlKind::CheckBox, "chkStayArmed", "grpArmStatus", "Stay Armed"},
    {M350ControlKind::CheckBox, "chkAwayArmed", "grpArmStatus", "Away Armed"},
    {M350ControlKind::Group, "grpTroubleshooting", "grpPanelStatus", "Troubleshooting"},
    {M350ControlKind::CheckBox, "chkACFail", "grpTroubleshooting", "AC Fail"},
    {M350ControlKind::CheckBox, "chkLowBattery", "grpTroubleshooting", "Low Battery"},
    {M350ControlKind::Button, "btnGetPanelVersion", "grpPanelStatus", "Panel Version..."},
    {M350ControlKind::Stretch, "", "grpPanelStatus"},
};
constexpr forms::ControlDecl kM350WindowCommands[] = {
    {M350ControlKind::Label, "lblReadFailed", "",
     "The panel status could not be read; the last state read is shown."},
    {M350ControlKind::Row, "rowCommands", ""},
    {M350ControlKind::Button, "btnRefreshStatus", "rowCommands", "Refresh Status.. "},
    {M350ControlKind::Button, "btnRestorePanel", "rowCommands", "  Restore Panel   "},
    {M350ControlKind::Stretch, "", "rowCommands"},
    {M350ControlKind::Button, "btnPanelStatusOK", "rowCommands", "OK"},
};

// The commands behind the buttons of the form.
constexpr StatusCommandRow<TfrmPanelStatus> kM350CommandButtons[] = {
    {"btnBypAll", &TfrmPanelStatus::btnBypAllClick},
    {"btnUnBypAll", &TfrmPanelStatus::btnUnBypAllClick},
    {"btnDisarm", &TfrmPanelStatus::btnDisarmClick},
    {"btnAwayArm", &TfrmPanelStatus::btnAwayArmClick},
    {"btnRestorePanel", &TfrmPanelStatus::btnRestorePanelClick},
    {"btnRefreshStatus", &TfrmPanelStatus::btnRefreshStatusClick},
    {"btnGetPanelVersion", &TfrmPanelStatus::btnGetPanelVersionClick},
};

// Delivers waiting events in the middle of a handler, so a change just made is painted before the
// next blocking call. Clicks are delivered too, which is why SetBusy and ReadAndShow disable
// controls before events are processed.
void ProcessEvents() {
    QCoreApplication::processEvents();
}

}  // namespace

// The build order is the layout order: each table appends to the layout it is built into, so
// moving a call moves its controls and their place in the focus chain.
TfrmPanelStatus::TfrmPanelStatus(QWidget* owner)
    : PanelStatusWindow(owner, kM350StatusDesign), commands_(ShowErrorBox) {
    forms::BuildForm(this, kM350StatusColumns);

    auto* zoneGroup = forms::FindControl<QGroupBox>(this, "grpZoneStatus");
    QScrollArea* scroll = NewZoneScroll(zoneGroup, "sclZones");
    QWidget* zones = NewGrid(scroll, kM350ZoneRows.Columns());
    // The cast relies on NewGrid giving the widget a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(zones->layout());
    BuildZoneGrid(zones);
    // The zone ticks have no caption, so without this they would sit at the left edge of their
    // column instead of under its heading.
    for (QCheckBox* box : zones->findChildren<QCheckBox*>()) {
        grid->setAlignment(box, Qt::AlignHCenter);
    }
    // The grid is filled before the scroll area takes it over, so the size hint read next covers
    // all its rows.
    scroll->setWidget(zones);
    // All eight rows show without scrolling at the window's default size.
    const int frame = 2 * scroll->frameWidth();
    // The frame takes room on both sides: a hint of 300 by 250 with a frame width of 1 gives a
    // minimum of 302 by 252.
    scroll->setMinimumSize(zones->sizeHint().width() + frame, zones->sizeHint().height() + frame);
    zoneGroup->layout()->addWidget(scroll);
    forms::BuildForm(zoneGroup, kM350BypassAll);
    auto* columns = forms::FindControl<QWidget>(this, "rowStatus");
    forms::BuildForm(columns, kM350PanelCommands);
    // Extra width goes to the zone group; the command column beside it keeps its natural width.
    static_cast<QBoxLayout*>(columns->layout())->setStretchFactor(zoneGroup, 1);
    forms::BuildForm(this, kM350WindowCommands);

    // Every tick shows a state and never takes a click.
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        // This has to follow the last BuildForm, because findChildren sees just the boxes that
        // exist by now.
        ShowOnly(box);
    }
    TakeStatusControls();
    chkACFail_ = forms::FindControl<QCheckBox>(this, "chkACFail");
    chkLowBattery_ = forms::FindControl<QCheckBox>(this, "chkLowBattery");
    lblReadFailed_ = forms::FindControl<QLabel>(this, "lblReadFailed");
    lblReadFailed_->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblReadFailed_->setVisible(false);

    // The table leaves out OK, which runs no panel command. It is added to the list below so that
    // SetBusy disables it as well and the window can't be dismissed with it during a blocking
    // call.
    commandButtons_ = ConnectStatusCommands(this, kM350CommandButtons);
    auto* ok = forms::FindControl<QPushButton>(this, "btnPanelStatusOK");
    commandButtons_.push_back(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    // Draws the starting record, before anything was read from the panel.
    ShowStatus(commands_.Record());
}

// Reads into a local record first, so a failed read returns false before the window is shown or
// redrawn.
bool TfrmPanelStatus::ReadAndShow() {
    M350StatusRecord read{};
    if (!commands_.Read(read)) {
        return false;
    }
    show();
    // ShowStatus processes events, so the window is disabled meanwhile; otherwise a click could
    // start a command before the restore state is remembered.
    setEnabled(false);
    ShowStatus(read);
    RememberRestoreState(read);
    lblReadFailed_->setVisible(false);
    setEnabled(true);
    return true;
}

// Makes the record the current one and draws every tick from it.
void TfrmPanelStatus::ShowStatus(const M350StatusRecord& record) {
    // Compares addresses, not contents: a caller passing the record commands_ already holds only
    // wants a redraw, and Take is skipped.
    if (&record != &commands_.Record()) {
        commands_.Take(record);
    }
    const StatusView view = ViewOf(commands_.Record());
    // Zones count from 1 and the view's arrays from 0, so zone 8 reads element 7.
    for (int32_t zone = 1; zone <= kZones; ++zone) {
        ShowZoneBypassed(zone, view.bypassed[zone - 1]);
        ShowZoneAlarms(zone, view.violated[zone - 1], view.tampered[zone - 1]);
    }
    ShowArmState(view.disarmed, view.stayArmed, view.awayArmed);
    chkACFail_->setChecked(view.acFail);
    chkLowBattery_->setChecked(view.lowBattery);
    ProcessEvents();
}

// Redraws after a successful read only. The failure line follows each result, so the next good
// read hides it again.
void TfrmPanelStatus::ShowRefresh(bool read) {
    if (read) {
        ShowStatus(commands_.Record());
    }
    lblReadFailed_->setVisible(!read);
}

// Sets no busy state itself; the button's handler adds that. Without a connection nothing changes,
// the failure line included.
void TfrmPanelStatus::RefreshStatus() {
    if (commands_.Connected()) {
        ShowRefresh(commands_.Refresh());
    }
}

// Events are processed last, so the cursor and the greyed buttons are on screen before the caller
// blocks on the panel.
void TfrmPanelStatus::SetBusy(bool busy) {
    ShowWaitCursor(busy);
    for (QPushButton* button : commandButtons_) {
        button->setEnabled(!busy);
    }
    for (QPushButton* button : BypassButtons()) {
        button->setEnabled(!busy);
    }
    ProcessEvents();
}

// The command must return whether a fresh status was read, as ShowRefresh decides by it. The
// connection is checked before going busy, so a click without one leaves no flicker.
template <typename Command>
void TfrmPanelStatus::Run(Command&& command) {
    if (!commands_.Connected()) {
        return;
    }
    busy_.Run([&] { ShowRefresh(command()); });
}

// Changes the ticks alone and leaves the record in commands_ as it is, so the redraw after a
// successful read replaces them with the panel's own state.
void TfrmPanelStatus::ShowAllBypassed(bool bypassed) {
    // The ticks change at once; the read-back then shows what the panel took.
    for (int32_t zone = 1; zone <= kZones; ++zone) {
        ShowZoneBypassed(zone, bypassed);
    }
}

void TfrmPanelStatus::BypassZoneClick(int32_t zone) {
    Run([&] { return commands_.ToggleZone(zone); });
}

void TfrmPanelStatus::btnBypAllClick() {
    Run([&] {
        // Inside the command, so the ticks don't move when there is no connection.
        ShowAllBypassed(true);
        return commands_.SetAllZones(true);
    });
}

void TfrmPanelStatus::btnUnBypAllClick() {
    Run([&] {
        ShowAllBypassed(false);
        return commands_.SetAllZones(false);
    });
}

void TfrmPanelStatus::btnDisarmClick() {
    Run([&] { return commands_.Disarm(); });
}

void TfrmPanelStatus::btnAwayArmClick() {
    Run([&] { return commands_.AwayArm(); });
}

void TfrmPanelStatus::btnRestorePanelClick() {
    Run([&] { return commands_.Restore(); });
}

void TfrmPanelStatus::btnRefreshStatusClick() {
    // Uses busy_ directly instead of Run, because RefreshStatus already checks the connection and
    // calls ShowRefresh.
    busy_.Run([&] { RefreshStatus(); });
}

void TfrmPanelStatus::btnGetPanelVersionClick() {
    if (!commands_.Connected()) {
        return;
    }
    // Bypasses Run because the answer goes to a dialog and not to the status ticks. The dialog
    // runs inside the busy call, so the command buttons stay disabled until it closes; a failed
    // identity read opens none.
    busy_.Run([&] {
        M350Identity identity{};
        if (commands_.ReadIdentity(identity)) {
            TfrmPanelVersionM350 dialog(nullptr);
            dialog.SetIdentity(identity.data(), identity.size());
            dialog.exec();
        }
    });
}

}  // namespace corvane::plugin::m350
