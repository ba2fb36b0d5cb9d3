#include "plugin/m360/formpanelstatusm360.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "abi/protocol.h"
#include "common/gui/hourglass.h"
#include "plugin/core/windows/exceptiondisplay.h"
#include "plugin/core/windows/formpanelversion.h"
#include "plugin/core/windows/panelstatusview.h"
#include "plugin/core/windows/windowplacement.h"

namespace corvane::plugin::m360 {

namespace {

void ProcessEvents() {
    QCoreApplication::processEvents();
}

QCheckBox* ShowOnlyBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setEnabled(false);
    return box;
}

// Readable at full contrast, but the operator cannot change it.
QCheckBox* ReadOnlyBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TfrmPanelStatusM360::TfrmPanelStatusM360(QWidget* owner)
    : QWidget(owner, Qt::Window),
      commands_([this](StatusStep step) { ShowStep(step); }),
      busy_([this](bool busy) { SetStatusButtonsEnabled(!busy); }) {
    setObjectName(QStringLiteral("frmPanelStatusM360"));
    setWindowTitle(QStringLiteral("M360 Panel Status"));
    BuildForm();
    resize(584, 577);
    hide();
}

QPushButton* TfrmPanelStatusM360::Button(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

void TfrmPanelStatusM360::BuildForm() {
    auto* layout = new QVBoxLayout(this);

    auto* armGroup = new QGroupBox(QStringLiteral("Arm Status"), this);
    armGroup->setObjectName(QStringLiteral("grpArmStatus"));
    auto* armRow = new QHBoxLayout(armGroup);
    chkDisarmed_ = ReadOnlyBox(QStringLiteral("chkDisarmed"), QStringLiteral("Disarmed"), armGroup);
    chkStayArmed_ =
        ReadOnlyBox(QStringLiteral("chkStayArmed"), QStringLiteral("Stay Armed"), armGroup);
    chkAwayArmed_ =
        ReadOnlyBox(QStringLiteral("chkAwayArmed"), QStringLiteral("Away Armed"), armGroup);
    armRow->addWidget(chkDisarmed_);
    armRow->addWidget(chkStayArmed_);
    armRow->addWidget(chkAwayArmed_);

    layout->addWidget(Heading(QStringLiteral("Panel Status"), this));
    layout->addWidget(armGroup);
    auto* armButtons = new QHBoxLayout();
    btnDisarmAll_ = Button("btnDisarmAll", QStringLiteral("Disarm"));
    btnStayArmAll_ = Button("btnStayArmAll", QStringLiteral("Stay Arm"));
    btnStayArmAll_->setProperty("Tag", 2);
    btnAwayArmAll_ = Button("btnAwayArmAll", QStringLiteral("Away Arm"));
    btnAwayArmAll_->setProperty("Tag", 1);
    for (QPushButton* button : {btnDisarmAll_, btnStayArmAll_, btnAwayArmAll_}) {
        armButtons->addWidget(button);
    }
    armButtons->addStretch();
    layout->addLayout(armButtons);

    layout->addWidget(Heading(QStringLiteral("Zone Status"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbZones"));
    scroll->setWidgetResizable(true);
    auto* zones = new QWidget(scroll);
    auto* grid = new QGridLayout(zones);
    const QString titles[] = {QStringLiteral("Zone"), QStringLiteral("Bypass"),
                              QStringLiteral("Violated"), QStringLiteral("Tampered")};
    for (int column = 0; column < 4; ++column) {
        grid->addWidget(Heading(titles[column], zones), 0, column);
    }
    for (int z = 1; z <= kStatusZoneCount; ++z) {
        const QString n = QString::number(z);
        grid->addWidget(new QLabel(QStringLiteral("Zone %1:").arg(z), zones), z, 0);
        chkZone_[z - 1] = ShowOnlyBox(QStringLiteral("chkZone") + n, QString(), zones);
        chkZoneV_[z - 1] = ShowOnlyBox(QStringLiteral("chkZoneV") + n, QString(), zones);
        chkZoneT_[z - 1] = ShowOnlyBox(QStringLiteral("chkZoneT") + n, QString(), zones);
        grid->addWidget(chkZone_[z - 1], z, 1);
        grid->addWidget(chkZoneV_[z - 1], z, 2);
        grid->addWidget(chkZoneT_[z - 1], z, 3);
        auto* bypass = new QPushButton(QStringLiteral("Bypass"), zones);
        bypass->setObjectName(QStringLiteral("btnByp") + n);
        bypass->setAutoDefault(false);
        bypass->setProperty("Tag", z);
        btnByp_[z - 1] = bypass;
        grid->addWidget(bypass, z, 4);
        connect(bypass, &QPushButton::clicked, this,
                [this, bypass] { RunReportingExceptions([&] { ZoneBypassChange(bypass); }); });
    }
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(kStatusZoneCount + 1, 1);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(zones);
    layout->addWidget(scroll, 1);

    auto* commands = new QGridLayout();
    btnBypAll_ = Button("btnBypAll", QStringLiteral("Bypass ALL"));
    btnUnBypAll_ = Button("btnUnBypAll", QStringLiteral("Un-Bypass ALL"));
    btnRestorePanel_ = Button("btnRestorePanel", QStringLiteral("  Restore Panel   "));
    btnGetPanelVersion_ = Button("btnGetPanelVersion", QStringLiteral("Panel Version..."));
    btnRefreshStatus_ = Button("btnRefreshStatus", QStringLiteral("Refresh Status.. "));
    btnPanelStatusClose_ = Button("btnPanelStatusClose", QStringLiteral("Close"));
    commands->addWidget(btnBypAll_, 0, 0);
    commands->addWidget(btnUnBypAll_, 0, 1);
    commands->addWidget(btnRestorePanel_, 0, 2);
    commands->addWidget(btnGetPanelVersion_, 1, 0);
    commands->addWidget(btnRefreshStatus_, 1, 1);
    commands->addWidget(btnPanelStatusClose_, 1, 2);
    layout->addLayout(commands);

    lblStatus_ = new QLabel(QStringLiteral("Ready"), this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus_);
    // Text carriers, as a translation would change them.
    lblGetStatusText_ = new QLabel(QStringLiteral("Retrieving Panel Status..."), this);
    lblGetStatusText_->setObjectName(QStringLiteral("lblPanelStatusGetStatusText"));
    lblReadyText_ = new QLabel(QStringLiteral("Ready"), this);
    lblReadyText_->setObjectName(QStringLiteral("lblPanelStatusReadyText"));
    lblSetStatusText_ = new QLabel(QStringLiteral("Sending Panel Status..."), this);
    lblSetStatusText_->setObjectName(QStringLiteral("lblPanelStatusSetStatusText"));
    for (QLabel* carrier : {lblGetStatusText_, lblReadyText_, lblSetStatusText_}) {
        carrier->hide();
    }

    const std::pair<QPushButton*, void (TfrmPanelStatusM360::*)()> handlers[] = {
        {btnDisarmAll_, &TfrmPanelStatusM360::btnDisarmAllClick},
        {btnStayArmAll_, &TfrmPanelStatusM360::btnStayArmAllClick},
        {btnAwayArmAll_, &TfrmPanelStatusM360::btnAwayArmAllClick},
        {btnBypAll_, &TfrmPanelStatusM360::btnBypAllClick},
        {btnUnBypAll_, &TfrmPanelStatusM360::btnUnBypAllClick},
        {btnRestorePanel_, &TfrmPanelStatusM360::btnRestorePanelClick},
        {btnGetPanelVersion_, &TfrmPanelStatusM360::btnGetPanelVersionClick},
        {btnRefreshStatus_, &TfrmPanelStatusM360::btnRefreshStatusClick},
        {btnPanelStatusClose_, &TfrmPanelStatusM360::btnPanelStatusCloseClick},
    };
    for (const auto& [button, handler] : handlers) {
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { RunReportingExceptions([&] { (this->*handler)(); }); });
    }
}

template <typename Body>
void TfrmPanelStatusM360::Exchange(Body&& body) {
    busy_.Run([&] {
        gui::HourglassScope cursor;
        body();
    });
}

void TfrmPanelStatusM360::DisplayStatus(const PanelStatusRecord* record) {
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
    show();
    ShowStatus(record);
    if (record != nullptr) {
        commands_.Open(*record);
    }
    busy_.Release();
}

bool TfrmPanelStatusM360::ReadAndShow() {
    if (commands_.Protocol() == nullptr || !ReadStatusRecord(*commands_.Protocol(), opened_)) {
        return false;
    }
    DisplayStatus(&opened_);
    return true;
}

void TfrmPanelStatusM360::ShowStatus(const PanelStatusRecord* record) {
    if (record != nullptr && record != &commands_.Current()) {
        commands_.Take(*record);
    }
    const PanelStatusRecord& current = commands_.Current();
    const ArmView arm = ArmStateOf(current);
    chkStayArmed_->setChecked(arm.stayArmed);
    chkAwayArmed_->setChecked(arm.awayArmed);
    chkDisarmed_->setChecked(arm.disarmed);
    for (int z = 1; z <= kStatusZoneCount; ++z) {
        const ZoneView zone = ZoneStateOf(current, z);
        chkZone_[z - 1]->setChecked(zone.bypassed);
        chkZoneV_[z - 1]->setChecked(zone.violated);
        chkZoneT_[z - 1]->setChecked(zone.tampered);
        btnByp_[z - 1]->setText(zone.bypassed ? QStringLiteral("Un-Bypass")
                                              : QStringLiteral("Bypass"));
    }
}

void TfrmPanelStatusM360::SetStatusButtonsEnabled(bool enabled) {
    for (QPushButton* button : btnByp_) {
        button->setEnabled(enabled);
    }
    for (QPushButton* button :
         {btnAwayArmAll_, btnStayArmAll_, btnDisarmAll_, btnBypAll_, btnUnBypAll_, btnRestorePanel_,
          btnGetPanelVersion_, btnRefreshStatus_, btnPanelStatusClose_}) {
        button->setEnabled(enabled);
    }
}

void TfrmPanelStatusM360::ShowStep(StatusStep step) {
    QLabel* carrier = lblGetStatusText_;
    if (step == StatusStep::Sending) {
        carrier = lblSetStatusText_;
    } else if (step == StatusStep::Ready) {
        ShowStatus(nullptr);
        carrier = lblReadyText_;
    }
    lblStatus_->setText(carrier->text());
    ProcessEvents();
}

void TfrmPanelStatusM360::ArmClick(ArmCommand command) {
    Exchange([&] { commands_.Arm(command); });
}

void TfrmPanelStatusM360::ZoneBypassChange(QPushButton* sender) {
    // The record says which way the zone goes; the caption may be a translation.
    Exchange([&] { commands_.ToggleZone(sender->property("Tag").toInt()); });
}

void TfrmPanelStatusM360::btnBypAllClick() {
    Exchange([&] { commands_.SetAllZones(true); });
}

void TfrmPanelStatusM360::btnUnBypAllClick() {
    Exchange([&] { commands_.SetAllZones(false); });
}

void TfrmPanelStatusM360::btnRestorePanelClick() {
    Exchange([&] { commands_.Restore(); });
}

void TfrmPanelStatusM360::btnGetPanelVersionClick() {
    busy_.Run([&] {
        PanelIdentity identity{};
        TfrmPanelVersionVela dialog(this);
        dialog.setWindowTitle(QStringLiteral("M360 Panel Version"));
        if (commands_.ReadIdentity(identity)) {
            dialog.ShowIdentity(identity);
            dialog.exec();
        }
    });
}

void TfrmPanelStatusM360::btnRefreshStatusClick() {
    Exchange([&] { commands_.Refresh(); });
}

void TfrmPanelStatusM360::btnPanelStatusCloseClick() {
    if (busy_.Busy()) {
        return;
    }
    close();
}

}  // namespace corvane::plugin::m360
