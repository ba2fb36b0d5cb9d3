/*
 * Walks the container's widgets at every depth and appends one field for each input control of a
 * known kind, each closed by a bar. The text carries no names, so it only compares with a snapshot
 * of the same container holding the same controls in the same order.
 */
#include "plugin/pages/v90/controlsnapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace corvane::plugin::pages {

QString ControlSnapshot(const QWidget* container) {
    QString text;
    if (container == nullptr) {
        return text;
    }
    for (const QWidget* control : container->findChildren<QWidget*>()) {
        if (control->objectName().startsWith(QLatin1String("chkUpdate"))) {
            continue;
        }
        // Buttons that cannot be checked fall through to the last branch and add nothing.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control);
            button != nullptr && button->isCheckable()) {
            text += button->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            text += edit->text();
        } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            text += QString::number(list->currentIndex());
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            text += QString::number(spin->value());
        } else if (const auto* time = qobject_cast<const QTimeEdit*>(control)) {
            // The enabled state counts too, so switching a time on or off without changing it
            // still reads as a change.
            text += time->time().toString(QStringLiteral("HHmm")) +
                    (time->isEnabled() ? QLatin1Char('e') : QLatin1Char('d'));
        } else {
            continue;
        }
        text += QLatin1Char('|');
    }
    return text;
}

}  // namespace corvane::plugin::pages
