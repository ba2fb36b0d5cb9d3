// Answers the modal dialogs that code under test opens (QDialog::exec() and the like): each new
// modal window is handed to the next queued handler, which runs inside the dialog's own event
// loop and is expected to close it. A modal window with no handler left is rejected and fails the
// test; handlers never used fail it too when the driver goes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>

namespace corvane::testkit {

class ModalDialogDriver : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget* dialog)>;

    // Create and use it on the GUI thread.
    ModalDialogDriver();
    ~ModalDialogDriver() override;

    // Queues the handler for the next modal window.
    void Expect(Handler handler);
    std::size_t PendingHandlers() const { return handlers_.size(); }
    // "<class> <objectName> \"<title>\"" of each modal window that found no handler.
    const QStringList& UnexpectedDialogs() const { return unexpected_; }

    // Clicks the button of that objectName inside `dialog`; fails the test when there is none.
    static void ClickButton(QWidget* dialog, const QString& objectName);
    // Types `text` into the line edit of that objectName (replacing what it held); fails the test
    // when there is none.
    static void SetLineEdit(QWidget* dialog, const QString& objectName, const QString& text);
    // Accepts or rejects a QDialog, closes any other window.
    static void Accept(QWidget* dialog);
    static void Reject(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(const QPointer<QWidget>& dialog);

    std::deque<Handler> handlers_;
    QStringList unexpected_;
};

}  // namespace corvane::testkit
