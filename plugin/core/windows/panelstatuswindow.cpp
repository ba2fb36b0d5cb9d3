/*
 * Turns a model's design into a working panel-status window. The constructor sets the frame, name
 * and caption but builds no controls; once the form exists, TakeStatusControls caches its ticks
 * and bypass buttons by zone. After that the Show functions write panel state through the cached
 * pointers and pass over ticks the design does not name. An opening goes from the protocol read
 * into a record the window keeps, then to placement, showing and the model's ShowOpened. The busy
 * guard links the commands: the version dialog runs under it, and the Close command is refused
 * while it is busy.
 */
#include "plugin/core/windows/panelstatuswindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/forms/controllookup.h"
#include "plugin/core/forms/formbuilder.h"
#include "plugin/core/windows/exceptiondisplay.h"
#include "plugin/core/windows/formpanelversion.h"
#include "plugin/core/windows/panelstatusview.h"
#include "plugin/core/windows/windowplacement.h"

namespace corvane::plugin {

namespace {

Qt::WindowFlags FrameFlags(const PanelStatusDesign& design) {
    const Qt::WindowType type = design.frame == PanelStatusFrame::Window ? Qt::Window : Qt::Dialog;
    return type | design.hints;
}

// The control `name` names; none for an empty name.
template <typename T>
T* NamedControl(QWidget* window, const char* name) {
    return *name == '\0' ? nullptr : forms::FindControl<T>(window, QString::fromLatin1(name));
}

// The control `pattern` names for `zone`; none for an empty pattern.
template <typename T>
T* ZoneControl(QWidget* window, const char* pattern, int32_t zone) {
    // arg() replaces the pattern's place marker with the zone number, so a pattern "chk%1" gives
    // "chk3" for zone 3.
    return *pattern == '\0' ? nullptr
                            : forms::FindControl<T>(window, QString::fromLatin1(pattern).arg(zone));
}

// Null is an expected argument: it stands for a tick the design does not name, so callers pass
// their cached pointers without a test.
void Show(QCheckBox* box, bool checked) {
    if (box != nullptr) {
        box->setChecked(checked);
    }
}

}  // namespace

PanelStatusWindow::PanelStatusWindow(QWidget* owner, const PanelStatusDesign& design)
    : QDialog(owner, FrameFlags(design)),
      busy_([this](bool busy) { ShowBusy(busy); }),
      design_(design) {
    setObjectName(QString::fromLatin1(design.objectName));
    setWindowTitle(QString::fromLatin1(design.title));
}

void PanelStatusWindow::ShowErrorBox(const QString& text) {
    gui::MessageBoxSingleton::Instance().Show(text, QStringLiteral("Error"), MB_ICONERROR);
}

void PanelStatusWindow::SetBold(QWidget* control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

void PanelStatusWindow::BuildZoneGrid(QWidget* container) const {
    forms::BuildForm(
        container,
        forms::GeneratedControls(design_.zoneHead, design_.zoneRows, design_.zoneTail).Rows());
}

QWidget* PanelStatusWindow::NewGrid(QWidget* parent, int32_t columns) {
    auto* grid = new QWidget(parent);
    new QGridLayout(grid);
    // The column count travels as a dynamic property of the widget, so the grid needs no class of
    // its own. The layout above installs itself on the widget it is constructed with.
    grid->setProperty("columns", columns);
    return grid;
}

QScrollArea* PanelStatusWindow::NewZoneScroll(QWidget* parent, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setWidgetResizable(true);
    return scroll;
}

// Blocks the mouse and the keyboard separately: without the focus policy the space bar could still
// toggle the box. The box stays enabled, so it is not drawn greyed, and setChecked still works
// from code.
void PanelStatusWindow::ShowOnly(QCheckBox* box) {
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
}

void PanelStatusWindow::TakeStatusControls() {
    const StatusZoneControls& names = design_.zoneControls;
    // Rows are appended from zone 1 upwards, so zone N sits at index N - 1, which the Show
    // functions rely on. A second call would append a second set of rows.
    for (int32_t zone = 1; zone <= design_.zoneRows.count; ++zone) {
        zoneRows_.push_back({ZoneControl<QCheckBox>(this, names.bypassed, zone),
                             ZoneControl<QCheckBox>(this, names.violated, zone),
                             ZoneControl<QCheckBox>(this, names.tampered, zone)});
        // The buttons are later indexed by zone - 1 as well, which holds as long as the zones from
        // 1 upwards have their buttons without a gap.
        if (auto* button = ZoneControl<QPushButton>(this, names.bypassButton, zone)) {
            bypassButtons_.push_back(button);
            // The zone is captured by value because the loop variable moves on. BypassZoneClick is
            // virtual, so the click reaches the model's override.
            connect(button, &QPushButton::clicked, this,
                    [this, zone] { RunReportingExceptions([&] { BypassZoneClick(zone); }); });
        }
    }
    const StatusArmTicks& arm = design_.armTicks;
    disarmed_ = NamedControl<QCheckBox>(this, arm.disarmed);
    stayArmed_ = NamedControl<QCheckBox>(this, arm.stayArmed);
    awayArmed_ = NamedControl<QCheckBox>(this, arm.awayArmed);
}

void PanelStatusWindow::ShowZoneBypassed(int32_t zone, bool bypassed) {
    // at() throws for a zone outside the rows: zone 0 wraps to a huge index and stops here, before
    // the unchecked button access below.
    Show(zoneRows_.at(std::size_t(zone - 1)).bypassed, bypassed);
    // A design without bypass buttons leaves the list empty, and then just the tick changes.
    if (std::size_t(zone) <= bypassButtons_.size()) {
        bypassButtons_[std::size_t(zone - 1)]->setText(
            QString::fromLatin1(bypassed ? design_.unbypassCaption : design_.bypassCaption));
    }
}

void PanelStatusWindow::ShowZoneAlarms(int32_t zone, bool violated, bool tampered) {
    const ZoneRow& row = zoneRows_.at(std::size_t(zone - 1));
    Show(row.violated, violated);
    Show(row.tampered, tampered);
}

void PanelStatusWindow::ShowArmState(bool disarmed, bool stayArmed, bool awayArmed) {
    Show(stayArmed_, stayArmed);
    Show(awayArmed_, awayArmed);
    Show(disarmed_, disarmed);
}

// Later openings keep the position the user left the window in.
void PanelStatusWindow::PlaceOnce() {
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
}

// Placement comes before show() so that the window does not appear in one place and jump to
// another. The model's ShowOpened comes last and can count on a visible window.
void PanelStatusWindow::DisplayStatus(const PanelStatusRecord* record) {
    PlaceOnce();
    show();
    ShowOpened(record);
}

bool PanelStatusWindow::ReadAndDisplay(QORWrapper::IProtocolLayer* protocol) {
    if (protocol == nullptr || !ReadStatusRecord(*protocol, opened_)) {
        return false;
    }
    // The record is a member, not a local, so the pointer handed on stays valid after this call;
    // the next read writes into the same record.
    DisplayStatus(&opened_);
    return true;
}

void PanelStatusWindow::ShowPanelVersion(const QString& title,
                                         const std::function<bool(PanelIdentity& identity)>& read) {
    // exec() returns when the dialog is closed, so the guard covers the time the dialog is open as
    // well as the read. The dialog lives on the stack and is gone before its parent.
    busy_.Run([&] {
        PanelIdentity identity{};
        TfrmPanelVersionVela dialog(this);
        dialog.setWindowTitle(title);
        if (read(identity)) {
            dialog.ShowIdentity(identity);
            dialog.exec();
        }
    });
}

// The calls do not nest: after two calls with true, a single false ends the cursor scope.
void PanelStatusWindow::ShowWaitCursor(bool wait) {
    if (!wait) {
        waitCursor_.reset();
    } else if (!waitCursor_) {
        waitCursor_.emplace();
    }
}

void PanelStatusWindow::btnPanelStatusCloseClick() {
    if (busy_.Busy()) {
        return;
    }
    if (design_.holdWhenClosed) {
        // The hold is taken before close(), so it is already in place when closeEvent runs.
        busy_.Hold();
    }
    close();
}

void PanelStatusWindow::keyPressEvent(QKeyEvent* event) {
    // A window of its own has no Escape or default button of a dialog.
    if (design_.frame == PanelStatusFrame::Window) {
        QWidget::keyPressEvent(event);
    } else {
        QDialog::keyPressEvent(event);
    }
}

void PanelStatusWindow::closeEvent(QCloseEvent* event) {
    if (design_.frame == PanelStatusFrame::Window) {
        // QDialog's handler closes by rejecting the dialog, which also reports a result; a plain
        // window just accepts the event.
        QWidget::closeEvent(event);
    } else {
        QDialog::closeEvent(event);
    }
}

}  // namespace corvane::plugin
