/*
 * Input helpers for a form: a date box that can be empty, and an event filter that checks or
 * replaces typed characters. QDateEdit has no empty state, so the box reserves its minimum date
 * for it, and reading, writing, clearing and the calendar all test against that date.
 * KeyPressFilter leaves the decision on each printable character to its `filter_` function.
 */
#include "app/accountwizardcontrols.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace corvane::app {
namespace {

constexpr char kDateFormat[] = "dd/MM/yyyy";
// The value the date box holds while no date is picked.
QDate NoDate() {
    return QDate(1900, 1, 1);
}

}  // namespace

InstallDateEdit::InstallDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QLatin1String(kDateFormat));
    setCalendarPopup(true);
    setMinimumDate(NoDate());
    // Qt shows this text in place of the minimum date, which makes NoDate look blank. It has to be
    // a space, as an empty string turns the feature off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(NoDate());
    setToolTip(QStringLiteral("dd/mm/yyyy"));
}

QString InstallDateEdit::DateText() const {
    return IsSet() ? date().toString(QLatin1String(kDateFormat)) : QString();
}

void InstallDateEdit::SetDateText(const QString& text) {
    const QDate parsed = QDate::fromString(text, QLatin1String(kDateFormat));
    // Text that does not parse, such as "31/02/2024", clears the box, and so does any date up to
    // 01/01/1900.
    setDate(parsed.isValid() && parsed > NoDate() ? parsed : NoDate());
}

bool InstallDateEdit::IsSet() const {
    return date() != NoDate();
}

void InstallDateEdit::keyPressEvent(QKeyEvent* event) {
    // Picked, not typed: Delete and Backspace clear it, Tab moves on, everything else is ignored.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        setDate(NoDate());
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // An ignored key goes on to the parent widget, so Escape, for example, can still act there.
    event->ignore();
}

void InstallDateEdit::mousePressEvent(QMouseEvent* event) {
    QDateEdit::mousePressEvent(event);
    if (!IsSet() && calendarWidget() != nullptr) {
        const QDate today = QDate::currentDate();
        // Without this the calendar would open at January 1900. Only the page shown moves; the box
        // stays empty until a day is picked.
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Shortcuts (copy, paste, undo ...) and navigation keys carry no printable text.
    if (text.size() != 1 || !text[0].isPrint() || key->modifiers().testFlag(Qt::ControlModifier)) {
        return false;
    }
    // No value drops the key, the same character lets it through, and another one is inserted in
    // its place: if 'a' gives 'A', the edit receives 'A' and the original key press is swallowed.
    // In a widget that is not a QLineEdit, a replaced character is just dropped.
    const std::optional<QChar> kept = filter_(text[0]);
    if (!kept) {
        return true;
    }
    if (*kept != text[0]) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            edit->insert(QString(*kept));
        }
        return true;
    }
    return false;
}

}  // namespace corvane::app
