#include "plugin/m350/formm350panelstatus.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/m350/formpanelversionm350.h"

namespace corvane::plugin::m350 {

namespace {

QCheckBox* ReadOnlyBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void ShowError(const QString& text) {
    gui::MessageBoxSingleton::Instance().Show(text, QStringLiteral("Error"), MB_ICONERROR);
}

void ProcessEvents() {
    QCoreApplication::processEvents();
}

}  // namespace

TfrmPanelStatus::TfrmPanelStatus(QWidget* owner)
    : QDialog(owner), commands_(ShowError), busy_([this](bool busy) { SetBusy(busy); }) {
    setObjectName(QStringLiteral("TfrmPanelStatus"));
    setWindowTitle(QStringLiteral("Panel Status"));

    auto* zoneGroup = new QGroupBox(QStringLiteral("Zone Status"), this);
    sclZones_ = new QScrollArea(zoneGroup);
    sclZones_->setObjectName(QStringLiteral("sclZones"));
    sclZones_->setWidgetResizable(true);
    auto* zones = new QWidget(sclZones_);
    auto* grid = new QGridLayout(zones);
    const std::array<const char*, 4> headers = {"Zone", "Bypassed", "Tampered", "Violated"};
    for (int column = 0; column < 4; ++column) {
        grid->addWidget(new QLabel(QString::fromLatin1(headers[column]), zones), 0, column);
    }
    for (int32_t zone = 1; zone <= kZones; ++zone) {
        const int i = zone - 1;
        grid->addWidget(new QLabel(QStringLiteral("Zone %1:").arg(zone), zones), zone, 0);
        bypassed_[i] = ReadOnlyBox(QStringLiteral("chkZone%1").arg(zone), QString(), zones);
        bypassed_[i]->setProperty("Tag", zone);
        tampered_[i] = ReadOnlyBox(QStringLiteral("chkTampZone%1").arg(zone), QString(), zones);
        tampered_[i]->setProperty("Tag", 8 + zone);
        violated_[i] = ReadOnlyBox(QStringLiteral("chkVioZone%1").arg(zone), QString(), zones);
        violated_[i]->setProperty("Tag", 16 + zone);
        bypassButtons_[i] =
            Button(QStringLiteral("btnByp%1").arg(zone), QStringLiteral("Bypass"), zones);
        bypassButtons_[i]->setProperty("Tag", zone);
        grid->addWidget(bypassed_[i], zone, 1, Qt::AlignHCenter);
        grid->addWidget(tampered_[i], zone, 2, Qt::AlignHCenter);
        grid->addWidget(violated_[i], zone, 3, Qt::AlignHCenter);
        grid->addWidget(bypassButtons_[i], zone, 4);
        connect(bypassButtons_[i], &QPushButton::clicked, this,
                [this, zone] { BypassZoneClick(zone); });
    }
    sclZones_->setWidget(zones);
    // All eight rows show without scrolling at the window's default size.
    const int frame = 2 * sclZones_->frameWidth();
    sclZones_->setMinimumSize(zones->sizeHint().width() + frame,
                              zones->sizeHint().height() + frame);
    btnBypAll_ = Button(QStringLiteral("btnBypAll"), QStringLiteral("Bypass ALL"), zoneGroup);
    btnUnBypAll_ =
        Button(QStringLiteral("btnUnBypAll"), QStringLiteral("Un-Bypass ALL"), zoneGroup);
    auto* allRow = new QHBoxLayout;
    allRow->addStretch();
    allRow->addWidget(btnBypAll_);
    allRow->addWidget(btnUnBypAll_);
    auto* zoneLayout = new QVBoxLayout(zoneGroup);
    zoneLayout->addWidget(sclZones_);
    zoneLayout->addLayout(allRow);

    auto* statusGroup = new QGroupBox(QStringLiteral("Panel Status"), this);
    btnDisarm_ = Button(QStringLiteral("btnDisarm"), QStringLiteral("Disarm"), statusGroup);
    btnAwayArm_ = Button(QStringLiteral("btnAwayArm"), QStringLiteral("Away Arm"), statusGroup);
    auto* armGroup = new QGroupBox(QStringLiteral("Arm Status"), statusGroup);
    chkDisarmed_ = ReadOnlyBox(QStringLiteral("chkDisarmed"), QStringLiteral("Disarmed"), armGroup);
    chkStayArmed_ =
        ReadOnlyBox(QStringLiteral("chkStayArmed"), QStringLiteral("Stay Armed"), armGroup);
    chkAwayArmed_ =
        ReadOnlyBox(QStringLiteral("chkAwayArmed"), QStringLiteral("Away Armed"), armGroup);
    auto* armLayout = new QVBoxLayout(armGroup);
    armLayout->addWidget(chkDisarmed_);
    armLayout->addWidget(chkStayArmed_);
    armLayout->addWidget(chkAwayArmed_);
    auto* troubleGroup = new QGroupBox(QStringLiteral("Troubleshooting"), statusGroup);
    chkACFail_ = ReadOnlyBox(QStringLiteral("chkACFail"), QStringLiteral("AC Fail"), troubleGroup);
    chkLowBattery_ =
        ReadOnlyBox(QStringLiteral("chkLowBattery"), QStringLiteral("Low Battery"), troubleGroup);
    auto* troubleLayout = new QVBoxLayout(troubleGroup);
    troubleLayout->addWidget(chkACFail_);
    troubleLayout->addWidget(chkLowBattery_);
    btnGetPanelVersion_ = Button(QStringLiteral("btnGetPanelVersion"),
                                 QStringLiteral("Panel Version..."), statusGroup);
    auto* statusLayout = new QVBoxLayout(statusGroup);
    statusLayout->addWidget(btnDisarm_);
    statusLayout->addWidget(btnAwayArm_);
    statusLayout->addWidget(armGroup);
    statusLayout->addWidget(troubleGroup);
    statusLayout->addWidget(btnGetPanelVersion_);
    statusLayout->addStretch();

    lblReadFailed_ = new QLabel(
        QStringLiteral("The panel status could not be read; the last state read is shown."), this);
    lblReadFailed_->setObjectName(QStringLiteral("lblReadFailed"));
    lblReadFailed_->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblReadFailed_->setVisible(false);

    btnRefreshStatus_ =
        Button(QStringLiteral("btnRefreshStatus"), QStringLiteral("Refresh Status.. "), this);
    btnRestorePanel_ =
        Button(QStringLiteral("btnRestorePanel"), QStringLiteral("  Restore Panel   "), this);
    btnPanelStatusOK_ = Button(QStringLiteral("btnPanelStatusOK"), QStringLiteral("OK"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnRefreshStatus_);
    bottom->addWidget(btnRestorePanel_);
    bottom->addStretch();
    bottom->addWidget(btnPanelStatusOK_);

    auto* columns = new QHBoxLayout;
    columns->addWidget(zoneGroup, 1);
    columns->addWidget(statusGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(lblReadFailed_);
    layout->addLayout(bottom);

    connect(btnBypAll_, &QPushButton::clicked, this, &TfrmPanelStatus::btnBypAllClick);
    connect(btnUnBypAll_, &QPushButton::clicked, this, &TfrmPanelStatus::btnUnBypAllClick);
    connect(btnDisarm_, &QPushButton::clicked, this, &TfrmPanelStatus::btnDisarmClick);
    connect(btnAwayArm_, &QPushButton::clicked, this, &TfrmPanelStatus::btnAwayArmClick);
    connect(btnRestorePanel_, &QPushButton::clicked, this, &TfrmPanelStatus::btnRestorePanelClick);
    connect(btnRefreshStatus_, &QPushButton::clicked, this,
            &TfrmPanelStatus::btnRefreshStatusClick);
    connect(btnGetPanelVersion_, &QPushButton::clicked, this,
            &TfrmPanelStatus::btnGetPanelVersionClick);
    connect(btnPanelStatusOK_, &QPushButton::clicked, this, &QDialog::reject);
    ShowStatus(commands_.Record());
}

bool TfrmPanelStatus::ReadAndShow() {
    M350StatusRecord read{};
    if (!commands_.Read(read)) {
        return false;
    }
    show();
    setEnabled(false);
    ShowStatus(read);
    RememberRestoreState(read);
    lblReadFailed_->setVisible(false);
    setEnabled(true);
    return true;
}

void TfrmPanelStatus::ShowStatus(const M350StatusRecord& record) {
    if (&record != &commands_.Record()) {
        commands_.Take(record);
    }
    const StatusView view = ViewOf(commands_.Record());
    for (int i = 0; i < kZones; ++i) {
        bypassed_[i]->setChecked(view.bypassed[i]);
        tampered_[i]->setChecked(view.tampered[i]);
        violated_[i]->setChecked(view.violated[i]);
        bypassButtons_[i]->setText(view.bypassed[i] ? QStringLiteral("Un-Bypass")
                                                    : QStringLiteral("Bypass"));
    }
    chkStayArmed_->setChecked(view.stayArmed);
    chkAwayArmed_->setChecked(view.awayArmed);
    chkDisarmed_->setChecked(view.disarmed);
    chkACFail_->setChecked(view.acFail);
    chkLowBattery_->setChecked(view.lowBattery);
    ProcessEvents();
}

void TfrmPanelStatus::ShowRefresh(bool read) {
    if (read) {
        ShowStatus(commands_.Record());
    }
    lblReadFailed_->setVisible(!read);
}

void TfrmPanelStatus::RefreshStatus() {
    if (commands_.Connected()) {
        ShowRefresh(commands_.Refresh());
    }
}

void TfrmPanelStatus::SetBusy(bool busy) {
    if (busy && !busyCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor_ = true;
    } else if (!busy && busyCursor_) {
        QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
    for (QPushButton* button : {btnBypAll_, btnUnBypAll_, btnRefreshStatus_, btnRestorePanel_,
                                btnPanelStatusOK_, btnGetPanelVersion_, btnAwayArm_, btnDisarm_}) {
        button->setEnabled(!busy);
    }
    for (QPushButton* button : bypassButtons_) {
        button->setEnabled(!busy);
    }
    ProcessEvents();
}

template <typename Command>
void TfrmPanelStatus::Run(Command&& command) {
    if (!commands_.Connected()) {
        return;
    }
    busy_.Run([&] { ShowRefresh(command()); });
}

void TfrmPanelStatus::ShowAllBypassed(bool bypassed) {
    // The ticks change at once; the read-back then shows what the panel took.
    for (int i = 0; i < kZones; ++i) {
        bypassed_[i]->setChecked(bypassed);
        bypassButtons_[i]->setText(bypassed ? QStringLiteral("Un-Bypass")
                                            : QStringLiteral("Bypass"));
    }
}

void TfrmPanelStatus::BypassZoneClick(int32_t zone) {
    Run([&] { return commands_.ToggleZone(zone); });
}

void TfrmPanelStatus::btnBypAllClick() {
    Run([&] {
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
    busy_.Run([&] { RefreshStatus(); });
}

void TfrmPanelStatus::btnGetPanelVersionClick() {
    if (!commands_.Connected()) {
        return;
    }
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
