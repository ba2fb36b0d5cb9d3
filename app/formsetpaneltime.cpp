/*
 * Lets the user pick a time and date, sends them to the panel through the plug-in and shows what
 * was last accepted. Each showing of the dialog, and the reset button, load the computer's clock
 * into the pickers. Setting reads both pickers, packs them into one record and passes it to the
 * plug-in; success updates the lower group, failure shows a message, and the dialog stays open
 * either way. The plug-in and the clock are only referenced, so both must outlive the dialog.
 */
#include "app/formsetpaneltime.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <chrono>

#include "app/formmain.h"
#include "common/gui/hourglass.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/formstyle.h"

namespace corvane::app {
namespace {

using windows::Named;

// Qt widgets inherit their parent's font, so the labels and pickers later created inside the group
// turn bold along with its caption.
QGroupBox* BoldGroup(const char* caption, const char* name, QWidget* parent) {
    auto* group = Named(new QGroupBox(QLatin1String(caption), parent), name);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    return group;
}

}  // namespace

// The braces follow the record's member order: 14:35:50 on 7 March 2024 gives 14, 35, 7, 3, 2024.
PanelDateTime MakePanelDateTime(const QTime& time, const QDate& date) {
    return PanelDateTime{time.hour(), time.minute(), date.day(), date.month(), date.year()};
}

TfrmSetPanelTime::TfrmSetPanelTime(QWidget* owner, GUIWrapper::IGUILayer& plugin,
                                   platform::Clock& clock)
    : QDialog(owner), plugin_(plugin), clock_(clock) {
    setObjectName(QStringLiteral("frmSetPanelTime"));
    setWindowTitle(QStringLiteral("Set Panel Time"));
    windows::ApplyFormFont(*this);
    resize(293, 319);

    auto* layout = new QVBoxLayout(this);
    QGroupBox* select = BoldGroup("Set Panel Time / Date:", "grpPanelTimeSelect", this);
    auto* selectLayout = new QGridLayout(select);
    selectLayout->addWidget(Named(new QLabel(QStringLiteral("Time:"), select), "lblPanelTime"), 0,
                            0);
    dtpPanelTimeSelect = Named(new QTimeEdit(select), "dtpPanelTimeSelect");
    dtpPanelTimeSelect->setDisplayFormat(QStringLiteral("HH:mm"));
    selectLayout->addWidget(dtpPanelTimeSelect, 0, 1);
    btnPanelTimeReset = Named(new QPushButton(QStringLiteral("Reset To PC Time/Date"), select),
                              "btnPanelTimeReset");
    selectLayout->addWidget(btnPanelTimeReset, 0, 2);
    selectLayout->addWidget(Named(new QLabel(QStringLiteral("Date:"), select), "lblPanelTimeDate"),
                            1, 0);
    dtpPanelTimeDateSelect = Named(new QCalendarWidget(select), "dtpPanelTimeDateSelect");
    selectLayout->addWidget(dtpPanelTimeDateSelect, 2, 0, 1, 3);
    layout->addWidget(select);

    QGroupBox* current = BoldGroup("Current Panel Time / Date:", "grpPanelTimeCurrent", this);
    // Disabling the group disables everything in it, which makes the two boxes below display only.
    current->setEnabled(false);
    auto* currentLayout = new QGridLayout(current);
    currentLayout->addWidget(
        Named(new QLabel(QStringLiteral("Time:"), current), "lblPanelCurrentTime"), 0, 0);
    txtPanelTimeCurrentTime = Named(new QLineEdit(current), "txtPanelTimeCurrentTime");
    // In a Qt mask 9 is a required digit and 0 an optional one. The colon is fixed, so the box
    // shows it alone until a set has succeeded.
    txtPanelTimeCurrentTime->setInputMask(QStringLiteral("90:00"));
    txtPanelTimeCurrentTime->setMaxLength(5);
    currentLayout->addWidget(txtPanelTimeCurrentTime, 0, 1);
    currentLayout->addWidget(
        Named(new QLabel(QStringLiteral("Date:"), current), "lblPanelCurrentTimeDate"), 1, 0);
    txtPanelTimeCurrentDate = Named(new QLineEdit(current), "txtPanelTimeCurrentDate");
    txtPanelTimeCurrentDate->setInputMask(QStringLiteral("99/99/00"));
    txtPanelTimeCurrentDate->setMaxLength(8);
    currentLayout->addWidget(txtPanelTimeCurrentDate, 1, 1);
    layout->addWidget(current);

    btnPanelTimeSet =
        Named(new QPushButton(QStringLiteral("Set Panel Time / Date"), this), "btnPanelTimeSet");
    layout->addWidget(btnPanelTimeSet);

    connect(btnPanelTimeReset, &QPushButton::clicked, this, [this] { btnPanelTimeResetClick(); });
    // A plug-in failure is shown and the dialog stays open; nothing unwinds through Qt.
    connect(btnPanelTimeSet, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnPanelTimeSetClick(); }); });
}

// Reloading here means that a time picked earlier does not survive closing and showing the dialog
// again.
void TfrmSetPanelTime::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmSetPanelTime::FormShow() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(clock_.WallNow().time_since_epoch());
    // fromSecsSinceEpoch converts to the computer's local time zone, so the pickers start with
    // local time, not UTC.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(seconds.count());
    dtpPanelTimeSelect->setTime(now.time());
    dtpPanelTimeDateSelect->setSelectedDate(now.date());
}

void TfrmSetPanelTime::btnPanelTimeSetClick() {
    gui::HourglassScope hourglass;
    // Both pickers are read once, and the same values are sent and displayed, so the lower group
    // cannot differ from what the panel was given.
    const QTime time = dtpPanelTimeSelect->time();
    const QDate date = dtpPanelTimeDateSelect->selectedDate();
    const PanelDateTime clock = MakePanelDateTime(time, date);
    // A nonzero answer means success. On zero the lower group is left alone and still shows the
    // last accepted values.
    if (plugin_.SetPanelDateTime(&clock) != 0) {
        txtPanelTimeCurrentTime->setText(time.toString(QStringLiteral("HH:mm")));
        // The two-digit year fits the mask of the box, so 7 March 2024 appears as 07/03/24,
        // although the record carries the full year.
        txtPanelTimeCurrentDate->setText(date.toString(QStringLiteral("dd/MM/yy")));
        return;
    }
    gui::MessageBoxSingleton::Instance().Show(
        QStringLiteral("Cannot set panel time, please ensure the panel is still connected."),
        QStringLiteral("Error setting panel time"), MB_ICONERROR);
}

}  // namespace corvane::app
