/*
 * Tests the driver that answers modal dialogs while exec() blocks the test. Handlers are queued
 * first and then used up one by one as dialogs open, also when one dialog opens inside another. A
 * dialog without a handler is rejected and reported as a failure, and so is a handler left over
 * when the driver goes. Tests of such failures wrap the code in a macro that passes only if the
 * expected failure message appears.
 */
#include "tests/kit/modaldialogdriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tests/kit/qtprinters.h"

namespace corvane::testkit {
namespace {

// A dialog with a name field and OK / Cancel buttons, as the windows under test have.
class NameDialog : public QDialog {
public:
    // The object names are the keys by which the driver's helpers find the controls. The dialog
    // owns all its children, so none is deleted by hand.
    NameDialog() {
        setObjectName(QStringLiteral("dlgName"));
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("txtName"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnOK"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("btnCancel"));
        layout->addWidget(name);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // This signal comes only from editing by a user, not from setText, so the counter tells
        // the two apart.
        connect(name, &QLineEdit::textEdited, this, [this] { ++edits; });
    }
    QLineEdit* name;
    int edits = 0;
};

TEST(ModalDialogDriverTest, HandlersAnswerDialogsInTheOrderTheyOpen) {
    ModalDialogDriver driver;
    NameDialog first;
    NameDialog second;
    driver.Expect([](QWidget* dialog) {
        ModalDialogDriver::SetLineEdit(dialog, QStringLiteral("txtName"), QStringLiteral("Site 4"));
        ModalDialogDriver::ClickButton(dialog, QStringLiteral("btnOK"));
    });
    driver.Expect([](QWidget* dialog) {
        ModalDialogDriver::ClickButton(dialog, QStringLiteral("btnCancel"));
    });
    // Leaves the edit counter at 0. The later count of 1 therefore shows that the driver replaced
    // "old" as a user would, in a single edit.
    first.name->setText(QStringLiteral("old"));

    EXPECT_EQ(first.exec(), QDialog::Accepted);
    EXPECT_EQ(second.exec(), QDialog::Rejected);
    EXPECT_EQ(first.name->text(), QStringLiteral("Site 4"));
    EXPECT_EQ(first.edits, 1);
    EXPECT_EQ(driver.PendingHandlers(), 0u);
}

TEST(ModalDialogDriverTest, DialogOpenedFromADialogIsAnsweredInsideIt) {
    ModalDialogDriver driver;
    NameDialog outer;
    NameDialog inner;
    // The constructor connected this button to accept first, and slots run in the order they were
    // connected. The inner dialog thus runs inside the click, so the second handler must work
    // while the first has not yet returned.
    QObject::connect(outer.findChild<QPushButton*>(QStringLiteral("btnOK")), &QPushButton::clicked,
                     &outer, [&] { inner.exec(); });
    driver.Expect(
        [](QWidget* dialog) { ModalDialogDriver::ClickButton(dialog, QStringLiteral("btnOK")); });
    driver.Expect([](QWidget* dialog) { ModalDialogDriver::Reject(dialog); });

    EXPECT_EQ(outer.exec(), QDialog::Accepted);
    EXPECT_EQ(inner.result(), QDialog::Rejected);
}

TEST(ModalDialogDriverTest, UnexpectedDialogIsRejectedAndFailsTheTest) {
    ModalDialogDriver driver;
    NameDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Save Template"));
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "unexpected modal dialog");
    EXPECT_EQ(result, QDialog::Rejected);
    // The description gives class, object name and title. The class reads QDialog because
    // NameDialog has no Q_OBJECT macro, so its meta-object is that of its base.
    EXPECT_EQ(driver.UnexpectedDialogs(),
              QStringList({QStringLiteral("QDialog dlgName \"Save Template\"")}));
}

TEST(ModalDialogDriverTest, HandlerLeftUnusedAndMissingControlsFailTheTest) {
    // The driver lives inside the captured block because its destructor reports the unused
    // handler, and that must happen while the macro is still listening.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDialogDriver driver;
            driver.Expect([](QWidget*) {});
        },
        "never appeared");
    NameDialog dialog;
    // The helpers search the children by name, so the dialog need not be open. A missing control
    // is reported as a failure of the test.
    EXPECT_NONFATAL_FAILURE(ModalDialogDriver::ClickButton(&dialog, QStringLiteral("btnHelp")),
                            "no button btnHelp");
    EXPECT_NONFATAL_FAILURE(
        ModalDialogDriver::SetLineEdit(&dialog, QStringLiteral("txtPhone"), QString()),
        "no line edit txtPhone");
}

}  // namespace
}  // namespace corvane::testkit
