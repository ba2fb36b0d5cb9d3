/*
 * Builds the modal day dialog from the kControls table and moves a DaySet in and out of its check
 * boxes. BuildForm creates the controls, and later steps find them again by object name, so the
 * names in the two tables and in the lookups must stay the same. DialogDayChooser wraps the whole
 * exchange in a callable: caption and days go in, the dialog runs, and the ticked days come back
 * after OK.
 */
#include "plugin/pages/kit/formonoffdays.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

namespace {

using K = ControlKind;

// The boxes in day order, Monday first; their Tags 1-7 name the day.
constexpr const char* kDayBoxes[] = {"chkMon", "chkTue", "chkWed", "chkThu",
                                     "chkFri", "chkSat", "chkSun"};

// clang-format off
constexpr ControlDecl kControls[] = {
    {K::Group, "grpOnOffDays", "", "On/Off Days", kNoTag, {}, 0, 0, 7},
    {K::CheckBox, "chkMon", "grpOnOffDays", "Mon", 1},
    {K::CheckBox, "chkTue", "grpOnOffDays", "Tues", 2},
    {K::CheckBox, "chkWed", "grpOnOffDays", "Wed", 3},
    {K::CheckBox, "chkThu", "grpOnOffDays", "Thurs", 4},
    {K::CheckBox, "chkFri", "grpOnOffDays", "Fri", 5},
    {K::CheckBox, "chkSat", "grpOnOffDays", "Sat", 6},
    {K::CheckBox, "chkSun", "grpOnOffDays", "Sun", 7},
    {K::Row, "rowOnOffDaysButtons", ""},
    {K::Stretch, "", "rowOnOffDaysButtons"},
    {K::Button, "btnOnOffDaysOk", "rowOnOffDaysButtons", "OK"},
    {K::Button, "btnOnOffDaysCancel", "rowOnOffDaysButtons", "Cancel"},
};
// clang-format on

}  // namespace

TfrmOnOffDays::TfrmOnOffDays(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmOnOffDays"));
    setWindowTitle(QStringLiteral("Select Days of the Week"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Must run before the lookups below, which find by name the buttons it creates and use them
    // without a null check.
    BuildForm(this, kControls);
    auto* ok = findChild<QPushButton*>(QStringLiteral("btnOnOffDaysOk"));
    auto* cancel = findChild<QPushButton*>(QStringLiteral("btnOnOffDaysCancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Escape rejects as Cancel does.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOnOffDays::SetGroupCaption(const QString& caption) {
    findChild<QGroupBox*>(QStringLiteral("grpOnOffDays"))->setTitle(caption);
}

// Array index 0 is Monday, one less than the Tag in the table: days.days[6] ticks chkSun, whose
// Tag is 7.
void TfrmOnOffDays::SetDays(const pagekit::DaySet& days) {
    for (int day = 0; day < 7; ++day) {
        findChild<QCheckBox*>(QLatin1String(kDayBoxes[day]))->setChecked(days.days[day]);
    }
}

pagekit::DaySet TfrmOnOffDays::Days() const {
    pagekit::DaySet days;
    for (int day = 0; day < 7; ++day) {
        days.days[day] = findChild<QCheckBox*>(QLatin1String(kDayBoxes[day]))->isChecked();
    }
    return days;
}

DayChooser DialogDayChooser(QWidget* owner) {
    // The returned chooser can outlive the owner. The QPointer then turns null and the dialog
    // opens without a parent instead of using a dangling pointer.
    QPointer<QWidget> parent(owner);
    return [parent](const QString& caption,
                    const pagekit::DaySet& current) -> std::optional<pagekit::DaySet> {
        TfrmOnOffDays dialog(parent);
        dialog.SetGroupCaption(caption);
        dialog.SetDays(current);
        // No value means the choice was abandoned, which differs from OK with no day ticked: that
        // returns a set with all seven days off.
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.Days();
    };
}

}  // namespace corvane::plugin::pages
