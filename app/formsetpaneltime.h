// The modal dialog that sets the connected panel's clock to a time and date of the user's choice,
// as often as the user asks, and shows the values last set.
#pragma once

#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "abi/guiplugin.h"
#include "binding/guilayer.h"
#include "common/platform/clock.h"

namespace corvane::app {

// The record sent to the panel: hour and minute of `time`, day, month and the full year of `date`;
// seconds are dropped.
PanelDateTime MakePanelDateTime(const QTime& time, const QDate& date);

class TfrmSetPanelTime : public QDialog {
    Q_OBJECT
public:
    // Keeps `plugin` and `clock`; owns neither.
    TfrmSetPanelTime(QWidget* owner, GUIWrapper::IGUILayer& plugin, platform::Clock& clock);

    QTimeEdit* dtpPanelTimeSelect;
    QCalendarWidget* dtpPanelTimeDateSelect;
    QPushButton* btnPanelTimeReset;
    QLineEdit* txtPanelTimeCurrentTime;
    QLineEdit* txtPanelTimeCurrentDate;
    QPushButton* btnPanelTimeSet;

    // Loads the computer's clock into the picker and the calendar.
    void FormShow();
    void btnPanelTimeResetClick() { FormShow(); }
    void btnPanelTimeSetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GUIWrapper::IGUILayer& plugin_;
    platform::Clock& clock_;
};

}  // namespace corvane::app
