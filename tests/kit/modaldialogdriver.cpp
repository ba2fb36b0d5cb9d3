/*
 * Watches the whole application for modal windows being shown and answers each from a zero-length
 * timer. The event filter only schedules; Answer later takes the handler at the front of the
 * queue, so handlers are matched when the timer fires. The static helpers are what handlers use to
 * work the dialog, and they report a missing widget as a test failure instead of crashing.
 */
#include "tests/kit/modaldialogdriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace corvane::testkit {
namespace {

QString Describe(const QWidget* dialog) {
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->objectName(),
             dialog->windowTitle());
}

}  // namespace

ModalDialogDriver::ModalDialogDriver() {
    qApp->installEventFilter(this);
}

ModalDialogDriver::~ModalDialogDriver() {
    qApp->removeEventFilter(this);
    if (!handlers_.empty()) {
        ADD_FAILURE() << handlers_.size() << " expected modal dialog(s) never appeared";
    }
}

void ModalDialogDriver::Expect(Handler handler) {
    handlers_.push_back(std::move(handler));
}

// The driver is the timer's context object, so an answer still pending when the driver is
// destroyed is dropped.
bool ModalDialogDriver::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, such as a window being restored, and
    // must not use up a second handler for the same dialog.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->windowModality() != Qt::NonModal) {
            // Answer from the dialog's own event loop, once exec() has started it.
            QTimer::singleShot(0, this,
                               [this, dialog = QPointer<QWidget>(window)] { Answer(dialog); });
        }
    }
    // The event is never swallowed, so the dialog is shown as usual.
    return false;
}

void ModalDialogDriver::Answer(const QPointer<QWidget>& dialog) {
    // The dialog may have been destroyed (the QPointer is then null) or hidden before the timer
    // fired. Leaving here keeps the handler queued for the next dialog.
    if (dialog == nullptr || !dialog->isVisible()) {
        return;
    }
    if (handlers_.empty()) {
        unexpected_.append(Describe(dialog));
        ADD_FAILURE() << "unexpected modal dialog: " << Describe(dialog).toStdString();
        // Without this the dialog's exec() would keep waiting and the test would hang instead of
        // failing.
        Reject(dialog);
        return;
    }
    // Taken off the queue before it runs, since the handler may itself open a modal dialog. With A
    // and B queued, a dialog opened by A is answered by B while A is still running.
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    handler(dialog);
}

void ModalDialogDriver::ClickButton(QWidget* dialog, const QString& objectName) {
    auto* button = dialog->findChild<QAbstractButton*>(objectName);
    if (button == nullptr) {
        ADD_FAILURE() << "no button " << objectName.toStdString() << " in "
                      << Describe(dialog).toStdString();
        return;
    }
    button->click();
}

void ModalDialogDriver::SetLineEdit(QWidget* dialog, const QString& objectName,
                                    const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(objectName);
    if (edit == nullptr) {
        ADD_FAILURE() << "no line edit " << objectName.toStdString() << " in "
                      << Describe(dialog).toStdString();
        return;
    }
    // As typed: textEdited fires as well as textChanged.
    edit->selectAll();
    edit->insert(text);
}

void ModalDialogDriver::Accept(QWidget* dialog) {
    if (auto* box = qobject_cast<QDialog*>(dialog)) {
        box->accept();
    } else {
        dialog->close();
    }
}

void ModalDialogDriver::Reject(QWidget* dialog) {
    if (auto* box = qobject_cast<QDialog*>(dialog)) {
        box->reject();
    } else {
        dialog->close();
    }
}

}  // namespace corvane::testkit
