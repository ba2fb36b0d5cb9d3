/*
 * Runs the M355 status window: clicks become commands on one M355StatusCommands object, and the
 * record it answers is drawn on the ticks. The constructor builds the controls from the tables,
 * then finds them by name to wire them. The handlers for all zones, arming, restore and refresh go
 * through Busy, which runs the command and hands its record to ShowPanelStatus, where it also
 * becomes the current one. ReadAndShow keeps a record as the opening state too, and that is what a
 * restore shows.
 */
#include "plugin/m355/formm355panelstatus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

#include "plugin/core/forms/repeatedrows.h"
#include "plugin/core/windows/exceptiondisplay.h"
#include "plugin/core/windows/statuscommandrows.h"
#include "plugin/m355/formpanelversionm355.h"
#include "plugin/m355/m355identity.h"

namespace corvane::plugin::m355 {

namespace {

using M355ControlKind = forms::ControlKind;

constexpr char kZoneGroup[] = "grpZoneStatus";
constexpr char kPanelGroup[] = "grpPanelStatus";
constexpr char kArmGroup[] = "grpArmStatus";

// Per zone row its caption, its bypassed tick and its bypass button.
constexpr forms::RowCell kM355ZoneCells[] = {
    {M355ControlKind::Label, "", "Zone %1:"},
    {M355ControlKind::CheckBox, "chkZone%1"},
    {M355ControlKind::Button, "btnByp%1", "Bypass"},
};
constexpr forms::RepeatedRows kM355ZoneRows{kZones, kZoneGroup, kM355ZoneCells};

// The window's form: the zone grid and the panel's commands side by side, the window's commands
// below; the zone rows go between the two tables.
constexpr forms::ControlDecl kM355StatusHead[] = {
    {M355ControlKind::Row, "rowStatus", ""},
    {.kind = M355ControlKind::Group,
     .name = kZoneGroup,
     .parent = "rowStatus",
     .text = "Zone Status",
     .columns = kM355ZoneRows.Columns()},
    {M355ControlKind::Label, "", kZoneGroup, "Zone Number"},
    {M355ControlKind::Label, "", kZoneGroup, "Bypassed"},
    {M355ControlKind::Stretch, "", kZoneGroup},
};
constexpr forms::ControlDecl kM355StatusTail[] = {
    {M355ControlKind::Button, "btnBypAll", kZoneGroup, "Bypass ALL"},
    {M355ControlKind::Stretch, "", kZoneGroup},
    {M355ControlKind::Button, "btnUnBypAll", kZoneGroup, "Un-Bypass ALL"},
    {M355ControlKind::Group, kPanelGroup, "rowStatus", "Panel Status"},
    {M355ControlKind::Button, "btnDisarm", kPanelGroup, "Disarm"},
    {M355ControlKind::Button, "btnStayArm", kPanelGroup, "Stay Arm"},
    {M355ControlKind::Button, "btnAwayArm", kPanelGroup, "Away Arm"},
    {M355ControlKind::Group, kArmGroup, kPanelGroup, "Arm Status"},
    {M355ControlKind::CheckBox, "chkDisarmed", kArmGroup, "Disarmed"},
    {M355ControlKind::CheckBox, "chkStayArmed", kArmGroup, "Stay Armed"},
    {M355ControlKind::CheckBox, "chkAwayArmed", kArmGroup, "Away Armed"},
    {M355ControlKind::Button, "btnGetPanelVersion", kPanelGroup, "Panel Version..."},
    {M355ControlKind::Stretch, "", kPanelGroup},
    {M355ControlKind::Row, "rowCommands", ""},
    {M355ControlKind::Button, "btnRefreshStatus", "rowCommands", "Refresh Status.. "},
    {M355ControlKind::Button, "btnRestorePanel", "rowCommands", "  Restore Panel   "},
    {M355ControlKind::Stretch, "", "rowCommands"},
    {M355ControlKind::Button, "btnPanelStatusOK", "rowCommands", "OK"},
};

// The patterns here must match the names in kM355ZoneCells, with %1 as the zone number: zone 3 has
// chkZone3 and btnByp3.
const PanelStatusDesign kM355StatusDesign{
    .objectName = "TfrmPanelStatus",
    .title = "Panel Status",
    .frame = PanelStatusFrame::Dialog,
    .hints = Qt::MSWindowsFixedSizeDialogHint,
    .zoneHead = kM355StatusHead,
    .zoneRows = kM355ZoneRows,
    .zoneTail = kM355StatusTail,
    .zoneControls = {.bypassed = "chkZone%1", .bypassButton = "btnByp%1"},
    .armTicks = {"chkDisarmed", "chkStayArmed", "chkAwayArmed"},
};

// The commands behind the buttons of the form.
constexpr StatusCommandRow<TfrmPanelStatus> kM355CommandButtons[] = {
    {"btnBypAll", &TfrmPanelStatus::btnBypAllClick},
    {"btnUnBypAll", &TfrmPanelStatus::btnUnBypAllClick},
    {"btnDisarm", &TfrmPanelStatus::btnDisarmClick},
    {"btnStayArm", &TfrmPanelStatus::btnStayArmClick},
    {"btnAwayArm", &TfrmPanelStatus::btnAwayArmClick},
    {"btnGetPanelVersion", &TfrmPanelStatus::btnGetPanelVersionClick},
    {"btnRefreshStatus", &TfrmPanelStatus::btnRefreshStatusClick},
    {"btnRestorePanel", &TfrmPanelStatus::btnRestorePanelClick},
};

}  // namespace

TfrmPanelStatus::TfrmPanelStatus(QWidget* owner, QORWrapper::IProtocolLayer* protocol)
    : PanelStatusWindow(owner, kM355StatusDesign), commands_(protocol, ShowErrorBox) {
    setModal(false);
    // Comes before the lookups below, since the layout and the controls they use exist only once
    // it has run.
    BuildZoneGrid(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // "Bypass ALL" spans the zone grid's first two columns.
    auto* zones = findChild<QWidget*>(QString::fromLatin1(kZoneGroup));
    // The cast is unchecked: it relies on the zone group having a grid layout, as its declaration
    // with columns asks for.
    auto* grid = static_cast<QGridLayout*>(zones->layout());
    auto* bypassAll = findChild<QPushButton*>(QStringLiteral("btnBypAll"));
    // Row 0 has the captions and rows 1 to 8 the zones, so kZones + 1 is row 9, the first below
    // them. The button leaves its old cell first, then takes columns 0 and 1.
    grid->removeWidget(bypassAll);
    grid->addWidget(bypassAll, kZones + 1, 0, 1, 2);

    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter would press
    // whichever has the focus, perhaps an arm command; now it goes to the default OK button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    findChild<QPushButton*>(QStringLiteral("btnPanelStatusOK"))->setDefault(true);
    // The ticks show a state and never take a click.
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        ShowOnly(box);
    }
    TakeStatusControls();
    ConnectStatusCommands(this, kM355CommandButtons);
    connect(findChild<QPushButton*>(QStringLiteral("btnPanelStatusOK")), &QPushButton::clicked,
            this, [this] { accept(); });
}

bool TfrmPanelStatus::ReadAndShow() {
    PanelStatusM355 status = FreshStatus();
    if (!commands_.ReadQuietly(status)) {
        return false;
    }
    // Making a hidden window visible sends a show event at once, so showEvent's refresh runs
    // inside this call; the record read above is shown after it and becomes the opening state.
    show();
    busy_.Run([&] {
        ShowPanelStatus(status);
        SetOpeningStatus(status);
    });
    raise();
    return true;
}

void TfrmPanelStatus::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised, and
    // read nothing. Qt does not support an exception leaving an event handler, hence the wrapper
    // around the refresh.
    if (!event->spontaneous()) {
        RunReportingExceptions([this] { btnRefreshStatusClick(); });
    }
}

void TfrmPanelStatus::ShowPanelStatus(const PanelStatusM355& status) {
    commands_.TakeShown(status);
    // Disarmed is not read from the record but follows from both arm fields being zero.
    ShowArmState(status.stayArmed == 0 && status.awayArmed == 0, status.stayArmed != 0,
                 status.awayArmed != 0);
    for (int k = 1; k <= kZones; ++k) {
        ShowZoneBypassed(k, IsBypassed(status, k));
    }
}

// The record is shown inside the guarded run, so the window stays disabled until the ticks are up
// to date. When the command throws, ShowPanelStatus is not reached and the ticks stay as they
// were.
template <typename Command>
void TfrmPanelStatus::Busy(Command&& command) {
    busy_.Run([&] { ShowPanelStatus(command()); });
}

void TfrmPanelStatus::BypassZoneClick(int32_t zone) {
    // A single zone keeps the window usable while it runs.
    busy_.Run(
        [&] {
            commands_.ToggleZone(zone);
            ShowPanelStatus(commands_.Current());
        },
        StatusBusyGuard::Controls::AsTheyAre);
}

void TfrmPanelStatus::btnBypAllClick() {
    Busy([this] {
        commands_.SetAllZones(true);
        return commands_.Current();
    });
}

void TfrmPanelStatus::btnUnBypAllClick() {
    Busy([this] {
        commands_.SetAllZones(false);
        return commands_.Current();
    });
}

void TfrmPanelStatus::btnDisarmClick() {
    Busy([this] {
        commands_.Disarm();
        return commands_.Current();
    });
}

void TfrmPanelStatus::btnStayArmClick() {
    Busy([this] {
        // The argument tells the arm modes apart: false for stay, true for away.
        commands_.Arm(false);
        return commands_.Current();
    });
}

void TfrmPanelStatus::btnAwayArmClick() {
    Busy([this] {
        commands_.Arm(true);
        return commands_.Current();
    });
}

void TfrmPanelStatus::btnRestorePanelClick() {
    Busy([this] {
        commands_.Restore();
        // Shows the opening record, where arming and bypassing show the current one; through
        // ShowPanelStatus it becomes the current one again.
        return commands_.Opening();
    });
}

void TfrmPanelStatus::btnRefreshStatusClick() {
    Busy([this] { return commands_.ReadFresh(); });
}

// A failed read opens no dialog. The dialog has no parent, so the unique_ptr alone owns it, and
// exec() holds this handler until it closes.
void TfrmPanelStatus::btnGetPanelVersionClick() {
    PanelIdentity identity{};
    if (!commands_.ReadIdentity(identity)) {
        return;
    }
    auto dialog = std::make_unique<TfrmPanelVersionM355>(nullptr);
    dialog->lblPanelVersion->setText(ShownVersion(VersionText(identity)));
    dialog->exec();
}

}  // namespace corvane::plugin::m355
