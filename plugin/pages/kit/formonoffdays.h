// The day-of-week choice of the output scheduling: a modal dialog with a box a day. The caller
// sets the group caption and the days, shows it modally and reads the days after OK. Shown
// modally, the dialog passes through the application's modal-begin hook like every modal form.
// GUI thread only.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "plugin/core/pagekit/bitcodecs.h"

namespace corvane::plugin::pages {

class TfrmOnOffDays : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOnOffDays(QWidget* owner);

    void SetGroupCaption(const QString& caption);
    void SetDays(const pagekit::DaySet& days);
    pagekit::DaySet Days() const;
};

// Asks for a day set: the days after OK, nothing after Cancel. Pages take a chooser so that tests
// answer it; DialogDayChooser shows TfrmOnOffDays.
using DayChooser =
    std::function<std::optional<pagekit::DaySet>(const QString& caption, const pagekit::DaySet&)>;
DayChooser DialogDayChooser(QWidget* owner);

}  // namespace corvane::plugin::pages
