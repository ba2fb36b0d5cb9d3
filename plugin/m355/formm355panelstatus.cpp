#include "plugin/m355/formm355panelstatus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/windows/exceptiondisplay.h"
#include "plugin/m355/m355identity.h"

namespace corvane::plugin::m355 {

namespace {

void ShowError(const QString& text) {
    gui::MessageBoxSingleton::Instance().Show(text, QStringLiteral("Error"), MB_ICONERROR);
}

// Shows a state, never takes a click.
QCheckBox* Indicator(const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmPanelStatus::TfrmPanelStatus(QWidget* owner, QORWrapper::IProtocolLayer* protocol)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      commands_(protocol, ShowError),
      busy_([this](bool busy) { setEnabled(!busy); }) {
    setObjectName(QStringLiteral("TfrmPanelStatus"));
    setWindowTitle(QStringLiteral("Panel Status"));
    setModal(false);

    auto* zones = new QGroupBox(QStringLiteral("Zone Status"), this);
    zones->setObjectName(QStringLiteral("grpZoneStatus"));
    auto* grid = new QGridLayout(zones);
    grid->addWidget(new QLabel(QStringLiteral("Zone Number"), zones), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Bypassed"), zones), 0, 1);
    for (int k = 1; k <= kZones; ++k) {
        grid->addWidget(new QLabel(QStringLiteral("Zone %1:").arg(k), zones), k, 0);
        QCheckBox* box = Indicator(QString(), zones);
        box->setObjectName(QStringLiteral("chkZone%1").arg(k));
        grid->addWidget(box, k, 1);
        auto* button = new QPushButton(QStringLiteral("Bypass"), zones);
        button->setObjectName(QStringLiteral("btnByp%1").arg(k));
        button->setAutoDefault(false);
        grid->addWidget(button, k, 2);
        connect(button, &QPushButton::clicked, this,
                [this, k] { RunReportingExceptions([&] { BypassZoneClick(k); }); });
        chkZone_[std::size_t(k - 1)] = box;
        btnByp_[std::size_t(k - 1)] = button;
    }
    QPushButton* bypassAll = Button(QStringLiteral("Bypass ALL"), "btnBypAll", zones);
    QPushButton* unbypassAll = Button(QStringLiteral("Un-Bypass ALL"), "btnUnBypAll", zones);
    grid->addWidget(bypassAll, kZones + 1, 0, 1, 2);
    grid->addWidget(unbypassAll, kZones + 1, 2);

    auto* panel = new QGroupBox(QStringLiteral("Panel Status"), this);
    auto* column = new QVBoxLayout(panel);
    QPushButton* disarm = Button(QStringLiteral("Disarm"), "btnDisarm", panel);
    QPushButton* stay = Button(QStringLiteral("Stay Arm"), "btnStayArm", panel);
    QPushButton* away = Button(QStringLiteral("Away Arm"), "btnAwayArm", panel);
    column->addWidget(disarm);
    column->addWidget(stay);
    column->addWidget(away);
    auto* armStatus = new QGroupBox(QStringLiteral("Arm Status"), panel);
    auto* armColumn = new QVBoxLayout(armStatus);
    chkDisarmed_ = Indicator(QStringLiteral("Disarmed"), armStatus);
    chkDisarmed_->setObjectName(QStringLiteral("chkDisarmed"));
    chkStayArmed_ = Indicator(QStringLiteral("Stay Armed"), armStatus);
    chkStayArmed_->setObjectName(QStringLiteral("chkStayArmed"));
    chkAwayArmed_ = Indicator(QStringLiteral("Away Armed"), armStatus);
    chkAwayArmed_->setObjectName(QStringLiteral("chkAwayArmed"));
    armColumn->addWidget(chkDisarmed_);
    armColumn->addWidget(chkStayArmed_);
    armColumn->addWidget(chkAwayArmed_);
    column->addWidget(armStatus);
    QPushButton* version = Button(QStringLiteral("Panel Version..."), "btnGetPanelVersion", panel);
    column->addWidget(version);
    column->addStretch();

    QPushButton* refresh = Button(QStringLiteral("Refresh Status.. "), "btnRefreshStatus", this);
    QPushButton* restore = Button(QStringLiteral("  Restore Panel   "), "btnRestorePanel", this);
    QPushButton* ok = Button(QStringLiteral("OK"), "btnPanelStatusOK", this);
    ok->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(zones, 1);
    top->addWidget(panel);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(refresh);
    bottom->addWidget(restore);
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto wire = [this](QPushButton* button, void (TfrmPanelStatus::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { RunReportingExceptions([&] { (this->*handler)(); }); });
    };
    wire(bypassAll, &TfrmPanelStatus::btnBypAllClick);
    wire(unbypassAll, &TfrmPanelStatus::btnUnBypAllClick);
    wire(disarm, &TfrmPanelStatus::btnDisarmClick);
    wire(stay, &TfrmPanelStatus::btnStayArmClick);
    wire(away, &TfrmPanelStatus::btnAwayArmClick);
    wire(version, &TfrmPanelStatus::btnGetPanelVersionClick);
    wire(refresh, &TfrmPanelStatus::btnRefreshStatusClick);
    wire(restore, &TfrmPanelStatus::btnRestorePanelClick);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
}

bool TfrmPanelStatus::ReadAndShow() {
    PanelStatusM355 status = FreshStatus();
    if (!commands_.ReadQuietly(status)) {
        return false;
    }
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
    if (!event->spontaneous()) {
        RunReportingExceptions([this] { btnRefreshStatusClick(); });
    }
}

void TfrmPanelStatus::ShowPanelStatus(const PanelStatusM355& status) {
    commands_.TakeShown(status);
    chkStayArmed_->setChecked(status.stayArmed != 0);
    chkAwayArmed_->setChecked(status.awayArmed != 0);
    chkDisarmed_->setChecked(status.stayArmed == 0 && status.awayArmed == 0);
    for (int k = 1; k <= kZones; ++k) {
        const bool bypassed = IsBypassed(status, k);
        chkZone_[std::size_t(k - 1)]->setChecked(bypassed);
        btnByp_[std::size_t(k - 1)]->setText(bypassed ? QStringLiteral("Un-Bypass")
                                                      : QStringLiteral("Bypass"));
    }
}

template <typename Command>
void TfrmPanelStatus::Busy(Command&& command) {
    busy_.Run([&] { ShowPanelStatus(command()); });
}

void TfrmPanelStatus::BypassZoneClick(int zone) {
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
        return commands_.Opening();
    });
}

void TfrmPanelStatus::btnRefreshStatusClick() {
    Busy([this] { return commands_.ReadFresh(); });
}

void TfrmPanelStatus::btnGetPanelVersionClick() {
    PanelIdentity identity{};
    if (!commands_.ReadIdentity(identity)) {
        return;
    }
    auto dialog = std::make_unique<TfrmPanelVersionM355>(nullptr);
    dialog->lblPanelVersion->setText(ShownVersion(VersionText(identity)));
    dialog->exec();
}

TfrmPanelVersionM355::TfrmPanelVersionM355(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TfrmPanelVersionM355"));
    setWindowTitle(QStringLiteral("Panel Version"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Panel Type:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("M355"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Panel Version:"), this), 1, 0);
    lblPanelVersion = new QLabel(QStringLiteral("NULL"), this);
    lblPanelVersion->setObjectName(QStringLiteral("lblPanelVersion"));
    grid->addWidget(lblPanelVersion, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace corvane::plugin::m355
