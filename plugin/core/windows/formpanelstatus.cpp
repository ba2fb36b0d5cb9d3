#include "plugin/core/windows/formpanelstatus.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <set>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/windows/exceptiondisplay.h"
#include "plugin/core/windows/formarmdisarmpartition.h"
#include "plugin/core/windows/formpanelversion.h"
#include "plugin/core/windows/windowplacement.h"

namespace corvane::plugin {

namespace {

// The window's texts, kept in hidden labels and read when they are used.
struct HiddenText {
    const char* name;
    const char* text;
};

constexpr HiddenText kHiddenTexts[] = {
    {"lblPanelStatusErrorMsg", "Error"},
    {"lblPanelStatusUpdateErrorMsg",
     "An error occurred and the panel status could not be updated, please try again."},
    {"lblPanelStatusRetrieveErrorMsg",
     "An error occurred and the panel status could not be retrieved, please try again."},
    {"lblPanelStatusZoneText", "Zone"},
    {"lblPanelStatusPartitionText", "Partition"},
    {"lblPanelStatusPanelVersionText", "Panel Version"},
    {"lblPanelStatusReadyText", "Ready"},
    {"lblPanelStatusGetStatusText", "Retrieving Panel Status..."},
    {"lblPanelStatusUpdateFailText", "The following partitions failed to update:"},
    {"lblPanelStatusSetStatusText", "Sending Panel Status..."},
    {"lblPanelStatusDisarmedText", "Disarmed"},
    {"lblPanelStatusStatusArmedText", "Stay Armed"},
    {"lblPanelStatusAwayArmedText", "Away Armed"},
    {"lblPanelStatusErrorText", "Error"},
};

constexpr const char* kMessageLabels[] = {
    "lblPanelStatusRetrieveErrorMsg",
    "lblPanelStatusUpdateErrorMsg",
    "lblPanelStatusErrorMsg",
};

constexpr const char* kZoneSetCaptions[kZoneSets] = {
    " Zones 1-8 :   ", "Zones 9-16 :  ", "Zones 17-24 : ", "Zones 25-32 : ",
    "Zones 33-40 : ",  "Zones 41-48 : ", "Zones 49-56 : ", "Zones 57-64 : ",
};

// Image 0 marks a zone set with a bypassed zone; image 1 is the normal one.
constexpr int kBypassedImage = 0;
constexpr int kNormalImage = 1;
constexpr char kImageIndexProperty[] = "ImageIndex";
constexpr char kTagProperty[] = "Tag";

QIcon ZoneSetImage(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(index == kBypassedImage ? QColor(255, 165, 0) : QColor(200, 200, 200));
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

QPixmap HeaderPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    painter.setBrush(QColor(90, 140, 210));
    const QPointF shield[] = {{16, 2}, {29, 7}, {27, 20}, {16, 30}, {5, 20}, {3, 7}};
    painter.drawPolygon(shield, 6);
    return pixmap;
}

QLabel* HeadingPanel(QWidget* parent, const char* name, const QString& caption,
                     const QRect& geometry) {
    auto* heading = new QLabel(caption, parent);
    heading->setObjectName(QString::fromLatin1(name));
    heading->setFrameShape(QFrame::Panel);
    heading->setFrameShadow(QFrame::Raised);
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setGeometry(geometry);
    return heading;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* DisplayBox(QWidget* parent, const QString& name, int tag, const QRect& geometry) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setProperty(kTagProperty, tag);
    box->setEnabled(false);
    box->setGeometry(geometry);
    return box;
}

Qt::CursorShape ScreenCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

void ApplyScreenCursor(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor() == nullptr) {
        if (shape != Qt::ArrowCursor) {
            QGuiApplication::setOverrideCursor(QCursor(shape));
        }
    } else if (shape == Qt::ArrowCursor) {
        QGuiApplication::restoreOverrideCursor();
    } else {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    }
}

// Lets the window repaint between the steps of an operation. Clicks wait until it ends: one on
// the host could close the account, and this window with it, in the middle of the operation.
void ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int Tag(const QObject* sender) {
    return sender->property(kTagProperty).toInt();
}

}  // namespace

TfrmPanelStatus::TfrmPanelStatus(QWidget* owner)
    : QWidget(owner, Qt::Window),
      commands_(PanelStatusHooks{
          .statusLine = [this](StatusStep step) { ShowStep(step); },
          .pump = [] { ProcessEvents(); },
          .redraw = [this] { ShowStatus(&commands_.Current()); },
          .hourglass =
              [this](bool wait) {
                  if (wait) {
                      SetCursorShape(Qt::WaitCursor);
                  } else {
                      RestoreCursor();
                  }
              },
          .retry = [this](const RefusedStatusChange& refused) { return AskRetry(refused); },
      }),
      busy_([this](bool busy) { SetButtonsEnabled(!busy); }) {
    BuildForm();
    FormCreate();
}

TfrmPanelStatus::~TfrmPanelStatus() = default;

QLabel* TfrmPanelStatus::HiddenLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setVisible(false);
    texts_[label->objectName()] = label;
    return label;
}

QString TfrmPanelStatus::Text(const char* labelName) const {
    const auto found = texts_.find(QString::fromLatin1(labelName));
    return found != texts_.end() ? found->second->text() : QString();
}

void TfrmPanelStatus::Connect(QPushButton* button, void (TfrmPanelStatus::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunReportingExceptions([&] { (this->*handler)(); }); });
    buttons_.push_back(button);
}

void TfrmPanelStatus::ConnectTagged(QPushButton* button,
                                    void (TfrmPanelStatus::*handler)(QPushButton*)) {
    connect(button, &QPushButton::clicked, this,
            [this, handler, button] { RunReportingExceptions([&] { (this->*handler)(button); }); });
    buttons_.push_back(button);
}

void TfrmPanelStatus::BuildForm() {
    setObjectName(QStringLiteral("frmPanelStatus"));
    setWindowTitle(QStringLiteral("V90 Panel Status"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(1008, 577);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);

    // Header.
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setFrameShape(QFrame::Panel);
    header->setGeometry(0, 0, 1008, 48);
    auto* picture = new QLabel(header);
    picture->setObjectName(QStringLiteral("imgHeader"));
    picture->setPixmap(HeaderPicture());
    picture->setGeometry(12, 8, 32, 32);
    auto* title = new QLabel(QStringLiteral("Alarm Panel Status"), header);
    title->setObjectName(QStringLiteral("lblAlarmPanelStatus"));
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setGeometry(56, 8, 400, 32);

    // Partitions.
    HeadingPanel(this, "lblPartitionStatus", QStringLiteral("Partition Status"),
                 QRect(12, 60, 440, 24));
    for (int p = 1; p <= kStatusPartitions; ++p) {
        const int top = 96 + (p - 1) * 40;
        auto* caption = new QLabel(QStringLiteral("Partition %1: ").arg(p), this);
        caption->setObjectName(QStringLiteral("lblPartition%1").arg(p));
        caption->setGeometry(24, top + 4, 90, 20);
        auto* status = new QLabel(this);
        status->setObjectName(QStringLiteral("lblPartition%1Status").arg(p));
        status->setGeometry(120, top + 4, 160, 20);
        QFont statusFont = status->font();
        statusFont.setBold(true);
        status->setFont(statusFont);
        partitionStatus_[p - 1] = status;
        auto* arm = Button(this, QStringLiteral("btnArm%1").arg(p), QStringLiteral("Arm/Disarm.."),
                           QRect(316, top, 120, 28));
        arm->setProperty(kTagProperty, p);
        btnArm_[p - 1] = arm;
        ConnectTagged(arm, &TfrmPanelStatus::PartitionArmChange);
    }
    Connect(Button(this, QStringLiteral("btnDisarmAll"), QStringLiteral("Disarm ALL"),
                   QRect(24, 420, 130, 32)),
            &TfrmPanelStatus::btnDisarmAllClick);
    Connect(Button(this, QStringLiteral("btnStayArmAll"), QStringLiteral("Stay Arm ALL"),
                   QRect(164, 420, 130, 32)),
            &TfrmPanelStatus::btnStayArmAllClick);
    Connect(Button(this, QStringLiteral("btnAwayArmAll"), QStringLiteral("Away Arm ALL"),
                   QRect(304, 420, 130, 32)),
            &TfrmPanelStatus::btnAwayArmAllClick);

    // Zones.
    auto* zones = new QGroupBox(this);
    zones->setObjectName(QStringLiteral("grpZonesStatus"));
    zones->setGeometry(468, 56, 528, 410);
    HeadingPanel(zones, "lblZoneStatus", QStringLiteral("Zone Status"), QRect(4, 4, 520, 24));
    for (int n = 1; n <= kZoneSets; ++n) {
        auto* set = Button(zones, QStringLiteral("btnZoneSet%1").arg(n),
                           QString::fromLatin1(kZoneSetCaptions[n - 1]),
                           QRect(8, 40 + (n - 1) * 40, 130, 30));
        set->setProperty(kTagProperty, n);
        set->setProperty(kImageIndexProperty, kNormalImage);
        set->setIcon(ZoneSetImage(kNormalImage));
        set->setLayoutDirection(Qt::RightToLeft);
        btnZoneSet_[n - 1] = set;
        ConnectTagged(set, &TfrmPanelStatus::btnZoneSetClick);
    }
    auto* scroll = new QScrollArea(zones);
    scroll->setObjectName(QStringLiteral("sclZones"));
    scroll->setGeometry(150, 36, 370, 330);
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("sclZonesContent"));
    rows->setFixedSize(350, 326);
    scroll->setWidget(rows);
    auto heading = [rows](const char* name, const char* text, int left) {
        auto* label = new QLabel(QString::fromLatin1(text), rows);
        label->setObjectName(QString::fromLatin1(name));
        QFont headingFont = label->font();
        headingFont.setBold(true);
        label->setFont(headingFont);
        label->setGeometry(left, 6, 60, 18);
        return label;
    };
    heading("lblZoneHeading", "Zone", 10);
    heading("lblBypassHeading", "Bypass", 110);
    headingViolated_ = heading("sLabelFX1", "Vio", 220);
    headingTamper_ = heading("sLabelFX2", "Tamp", 280);
    for (int k = 1; k <= kZonesPerSet; ++k) {
        const int top = 32 + (k - 1) * 36;
        auto* label = new QLabel(QStringLiteral("Zone %1: ").arg(k), rows);
        label->setObjectName(QStringLiteral("lblZone%1").arg(k));
        label->setGeometry(10, top + 4, 80, 20);
        lblZone_[k - 1] = label;
        auto* bypass = Button(rows, QStringLiteral("btnByp%1").arg(k), QStringLiteral("Bypass"),
                              QRect(96, top, 90, 28));
        bypass->setProperty(kTagProperty, k);
        btnByp_[k - 1] = bypass;
        ConnectTagged(bypass, &TfrmPanelStatus::ZoneBypassChange);
        chkZone_[k - 1] =
            DisplayBox(rows, QStringLiteral("chkZone%1").arg(k), k, QRect(194, top + 4, 20, 20));
        chkZoneV_[k - 1] =
            DisplayBox(rows, QStringLiteral("chkZoneV%1").arg(k), k, QRect(228, top + 4, 20, 20));
        chkZoneT_[k - 1] =
            DisplayBox(rows, QStringLiteral("chkZoneT%1").arg(k), k, QRect(290, top + 4, 20, 20));
    }
    Connect(Button(zones, QStringLiteral("btnBypAll"), QStringLiteral("Bypass ALL"),
                   QRect(150, 372, 130, 32)),
            &TfrmPanelStatus::btnBypAllClick);
    Connect(Button(zones, QStringLiteral("btnUnBypAll"), QStringLiteral("Un-Bypass ALL"),
                   QRect(290, 372, 130, 32)),
            &TfrmPanelStatus::btnUnBypAllClick);

    // Bottom row and status line.
    Connect(Button(this, QStringLiteral("btnRestorePanel"), QStringLiteral("  Restore Panel   "),
                   QRect(12, 490, 140, 34)),
            &TfrmPanelStatus::btnRestorePanelClick);
    Connect(Button(this, QStringLiteral("btnRefreshStatus"), QStringLiteral("Refresh Status.. "),
                   QRect(164, 490, 140, 34)),
            &TfrmPanelStatus::btnRefreshStatusClick);
    Connect(Button(this, QStringLiteral("btnGetPanelVersion"), QStringLiteral("Panel Version..."),
                   QRect(316, 490, 140, 34)),
            &TfrmPanelStatus::btnGetPanelVersionClick);
    Connect(Button(this, QStringLiteral("btnPanelStatusClose"), QStringLiteral("Close"),
                   QRect(856, 490, 140, 34)),
            &TfrmPanelStatus::btnPanelStatusCloseClick);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setGeometry(12, 548, 980, 20);

    for (const HiddenText& text : kHiddenTexts) {
        HiddenLabel(text.name, QString::fromLatin1(text.text));
    }
}

void TfrmPanelStatus::FormCreate() {
    for (const char* name : kMessageLabels) {
        messageLabels_[QString::fromLatin1(name)] = texts_.at(QString::fromLatin1(name));
    }
    for (const ArmStateStyle& style : kArmStateStyles) {
        armStates_[style.state] = {QColor(style.colour),
                                   texts_.at(QString::fromLatin1(style.textLabel))};
    }
}

void TfrmPanelStatus::DisplayStatus(const PanelStatusRecord* record) {
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
    show();
    setEnabled(false);
    try {
        ShowStatus(record);
        SetInitialStatus(record);
        ShowFirstZoneSet();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}

bool TfrmPanelStatus::ReadAndShow() {
    QORWrapper::IProtocolLayer* protocol = commands_.Protocol();
    if (protocol == nullptr || !ReadStatusRecord(*protocol, opened_)) {
        return false;
    }
    DisplayStatus(&opened_);
    return true;
}

void TfrmPanelStatus::SetInitialStatus(const PanelStatusRecord* record) {
    if (record != nullptr) {
        commands_.SetInitial(*record);
    }
    busy_.Release();
}

void TfrmPanelStatus::SetProtocol(QORWrapper::IProtocolLayer* protocol) {
    commands_.SetProtocol(protocol);
}

void TfrmPanelStatus::ShowStatus(const PanelStatusRecord* record) {
    if (record != nullptr && record != &commands_.Current()) {
        commands_.Take(*record);
    }
    const PanelStatusRecord& current = commands_.Current();
    const int32_t zoneSetEnd = commands_.ZoneSetEnd();
    const bool detailColumns = firmwareVersion_ >= 2.0;
    // A flag the last read did not reach shows half-ticked, as not read.
    const auto show = [](QCheckBox* box, char flag) {
        box->setCheckState(!FlagRead(flag) ? Qt::PartiallyChecked
                           : FlagSet(flag) ? Qt::Checked
                                           : Qt::Unchecked);
        box->setToolTip(FlagRead(flag) ? QString() : QStringLiteral("Not read"));
    };
    for (int k = 1; k <= kZonesPerSet; ++k) {
        const int zone = zoneSetEnd - kZonesPerSet + k;
        const bool bypassed = FlagSet(current.bypass[zone - 1]);
        btnByp_[k - 1]->setText(bypassed ? QStringLiteral("Un Bypass") : QStringLiteral("Bypass"));
        show(chkZone_[k - 1], current.bypass[zone - 1]);
        show(chkZoneV_[k - 1], current.violated[zone - 1]);
        chkZoneV_[k - 1]->setVisible(detailColumns);
        show(chkZoneT_[k - 1], current.tamper[zone - 1]);
        chkZoneT_[k - 1]->setVisible(detailColumns);
    }
    headingViolated_->setVisible(detailColumns);
    headingTamper_->setVisible(detailColumns);
    for (int n = 1; n <= kZoneSets; ++n) {
        const int image = ZoneSetHasBypass(current, n) ? kBypassedImage : kNormalImage;
        QPushButton* set = btnZoneSet_[n - 1];
        if (set->property(kImageIndexProperty).toInt() != image) {
            set->setProperty(kImageIndexProperty, image);
            set->setIcon(ZoneSetImage(image));
        }
    }
    for (int p = 1; p <= kStatusPartitions; ++p) {
        const auto& [colour, text] = armStates_.at(GetPartitionArmState(&current, p - 1));
        QLabel* status = partitionStatus_[p - 1];
        const bool read = FlagRead(current.away[p - 1]) && FlagRead(current.stay[p - 1]);
        QPalette palette = status->palette();
        palette.setColor(QPalette::WindowText, read ? colour : QColor(Qt::gray));
        status->setPalette(palette);
        status->setText(read ? text->text() : QStringLiteral("Not read"));
    }
}

void TfrmPanelStatus::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : buttons_) {
        button->setEnabled(enabled);
    }
    // One partition's or one zone's change sends the flags of all of them: it waits until all
    // were read. The ALL buttons set every flag themselves.
    const bool partitionsRead = !PartitionsNotRead(commands_.Current());
    for (QPushButton* arm : btnArm_) {
        arm->setEnabled(enabled && partitionsRead);
    }
    const bool bypassRead = !BypassNotRead(commands_.Current());
    for (QPushButton* bypass : btnByp_) {
        bypass->setEnabled(enabled && bypassRead);
    }
}

void TfrmPanelStatus::SetCursorShape(Qt::CursorShape shape) {
    const Qt::CursorShape screen = ScreenCursor();
    if (screen == shape) {
        return;
    }
    // The hourglass is never saved, so nested operations keep the operator's cursor to restore.
    if (screen != Qt::WaitCursor) {
        savedCursor_ = screen;
    }
    ApplyScreenCursor(shape);
}

void TfrmPanelStatus::RestoreCursor() {
    if (ScreenCursor() != savedCursor_) {
        ApplyScreenCursor(savedCursor_);
    }
}

void TfrmPanelStatus::SetStatusLine(const char* labelName) {
    lblStatus_->setText(Text(labelName));
}

void TfrmPanelStatus::ShowStep(StatusStep step) {
    switch (step) {
        case StatusStep::Retrieving:
            SetStatusLine("lblPanelStatusGetStatusText");
            break;
        case StatusStep::Sending:
            SetStatusLine("lblPanelStatusSetStatusText");
            break;
        case StatusStep::Ready:
            SetStatusLine("lblPanelStatusReadyText");
            break;
    }
}

bool TfrmPanelStatus::AskRetry(const RefusedStatusChange& refused) {
    QString message = messageLabels_.at(QStringLiteral("lblPanelStatusUpdateErrorMsg"))->text();
    if (!refused.zones) {
        message += QLatin1Char(' ') + Text("lblPanelStatusUpdateFailText") + QLatin1Char(' ') +
                   PanelStatusValidator::FormatDifferences(
                       refused.partitions, Text("lblPanelStatusPartitionText").toLower()) +
                   QLatin1Char('.');
    }
    const QString caption = messageLabels_.at(QStringLiteral("lblPanelStatusErrorMsg"))->text();
    return corvane::gui::MessageBoxSingleton::Instance().Show(
               message, caption, MB_ICONERROR | MB_RETRYCANCEL) == IDRETRY;
}

void TfrmPanelStatus::RefreshStatus() {
    commands_.Refresh();
}

void TfrmPanelStatus::ShowFirstZoneSet() {
    btnZoneSetClick(btnZoneSet_[0]);
}

void TfrmPanelStatus::btnZoneSetClick(QPushButton* sender) {
    busy_.Run([&] {
        commands_.RefreshingAfter([&] {
            commands_.SelectZoneSet(Tag(sender));
            const int32_t first = commands_.ZoneSetEnd() - kZonesPerSet;
            for (int k = 1; k <= kZonesPerSet; ++k) {
                lblZone_[k - 1]->setText(Text("lblPanelStatusZoneText") + QLatin1Char(' ') +
                                         QString::number(first + k) + QStringLiteral(": "));
            }
            ShowStatus(&commands_.Current());
        });
    });
}

void TfrmPanelStatus::ZoneBypassChange(QPushButton* sender) {
    busy_.Run([&] {
        commands_.SetShownZoneBypassed(Tag(sender), sender->text() == QLatin1String("Bypass"));
    });
}

void TfrmPanelStatus::PartitionArmChange(QPushButton* sender) {
    busy_.Run([&] {
        TfrmArmDisarmPartition dialog(this);
        dialog.exec();
        const int32_t choice = dialog.Choice();
        if (choice != kArmChoiceCancel) {
            const int tag = Tag(sender);
            commands_.SetPartitionStates(choice, tag - 1, tag);
        }
    });
}

void TfrmPanelStatus::btnDisarmAllClick() {
    busy_.Run([&] { commands_.SetPartitionStates(kDisarmed, 0, kStatusPartitions); });
}

void TfrmPanelStatus::btnStayArmAllClick() {
    busy_.Run([&] { commands_.SetPartitionStates(kStayArmed, 0, kStatusPartitions); });
}

void TfrmPanelStatus::btnAwayArmAllClick() {
    busy_.Run([&] { commands_.SetPartitionStates(kAwayArmed, 0, kStatusPartitions); });
}

void TfrmPanelStatus::btnBypAllClick() {
    busy_.Run([&] { commands_.SetAllZonesBypassed(true); }, StatusBusyGuard::Controls::AsTheyAre);
}

void TfrmPanelStatus::btnUnBypAllClick() {
    busy_.Run([&] { commands_.SetAllZonesBypassed(false); }, StatusBusyGuard::Controls::AsTheyAre);
}

void TfrmPanelStatus::btnRestorePanelClick() {
    busy_.Run([&] { commands_.Restore(); });
}

void TfrmPanelStatus::btnRefreshStatusClick() {
    busy_.Run([&] { commands_.Refresh(); });
}

void TfrmPanelStatus::btnGetPanelVersionClick() {
    busy_.Run([&] {
        PanelIdentity identity{};
        TfrmPanelVersionVela dialog(this);
        dialog.setWindowTitle(windowTitle().left(3) + QLatin1Char(' ') +
                              Text("lblPanelStatusPanelVersionText"));
        if (commands_.ReadIdentity(identity)) {
            dialog.ShowIdentity(identity);
            dialog.exec();
        }
    });
}

void TfrmPanelStatus::btnPanelStatusCloseClick() {
    if (busy_.Busy()) {
        return;
    }
    busy_.Hold();
    close();
}

}  // namespace corvane::plugin
