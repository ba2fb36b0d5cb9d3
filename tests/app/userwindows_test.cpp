// The user management window and its dialogs as a user manager meets them, on a database that a
// second program (its own connection) changes while the window is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <string>

#include "app/formusermanagement.h"
#include "app/limitedtext.h"
#include "app/usermanagement.h"
#include "common/gui/messageboxflags.h"
#include "common/windows/modalresult.h"
#include "database/clientdatabase.h"
#include "database/usershandler.h"
#include "tests/app/appdatabase.h"
#include "tests/app/fieldnotecheck.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

// Collects the entries in the order shown, so comparing the result checks the order of the choices
// as well as their names.
QStringList Items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

// "ulla" manages users (AMD_USERS, O_CLIENTS); "tom" is a viewer (O_CLIENTS); the engineers hold
// FIRMWARE_PANEL as well. The window is ulla's, on a connection of its own.
class UserWindowsTest : public ::testing::Test {
protected:
    // Fills the tables directly in SQL, so the starting point does not depend on the code under
    // test. The groups have to come first, because the later statements look up their numbers by
    // name.
    UserWindowsTest() {
        for (const char* sql : {
                 "insert into UserGroups (Name, Description) values ('User managers', ''), "
                 "('Viewers', ''), ('Engineers', '')",
                 "insert into UserGroups_UGPs (UserGroups_Seq, UGPs_Seq) select g.Seq, p.Seq from "
                 "UserGroups g, UserGroupPermissions p where (g.Name = 'User managers' and p.Key "
                 "in ('AMD_USERS', 'O_CLIENTS')) or (g.Name = 'Viewers' and p.Key = 'O_CLIENTS') "
                 "or (g.Name = 'Engineers' and p.Key in ('O_CLIENTS', 'FIRMWARE_PANEL'))",
                 "insert into Users (Name, Password, UserGroups_Seq, FullName) select 'ulla', "
                 "'hashed:ulla-pass', Seq, 'Ulla' from UserGroups where Name = 'User managers'",
                 "insert into Users (Name, Password, UserGroups_Seq, FullName) select 'tom', "
                 "'hashed:tom-pass', Seq, 'Tom' from UserGroups where Name = 'Viewers'",
             }) {
            database_.Exec(sql);
        }
    }

    UserManagementContext Context(const char* actor) {
        database::CUserHandler users(connection_.Handle());
        users.SelectByName(actor);
        UserManagementContext context;
        context.connection = connection_.Handle();
        context.actor = LoadUserActor(connection_.Handle(), users.Records.at(0));
        context.audit = [this](const QString& line) { audit_ << line; };
        context.hash = [](std::string_view password) { return "hashed:" + std::string(password); };
        return context;
    }

    // What another program on the same database does meanwhile.
    void Elsewhere(const std::string& sql) { database_.Exec(sql); }
    // Answers with the name of the group, which a failed comparison shows more plainly than a
    // number.
    std::string GroupOf(const char* user) const {
        return database_.QueryText(
            "select g.Name from Users u join UserGroups g on g.Seq = u.UserGroups_Seq where "
            "u.Name = '" +
            std::string(user) + "'");
    }
    std::string PasswordOf(const char* user) const {
        return database_.QueryText("select Password from Users where Name = '" + std::string(user) +
                                   "'");
    }
    // A fatal assertion leaves only the function it stands in. If the row is missing, the
    // selection is skipped, but the calling test goes on.
    static void SelectUser(TfrmUserManagement& window, const char* name) {
        // The search covers the first column, where the user name is expected, and takes whole
        // names only.
        const QList<QTreeWidgetItem*> rows =
            window.lvwUsers()->findItems(QLatin1String(name), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        window.lvwUsers()->setCurrentItem(rows.front());
    }

    // The database comes first because the connection needs its path, and it is destroyed last for
    // the same reason. The windows are local to the tests and so are gone before any of these
    // members.
    testing::AppDatabase database_;
    database::ClientDatabase connection_ = database::ClientDatabase::Open(database_.FilePath());
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    QStringList audit_;
};

// The group is permitted when the dialog opens and no longer when OK is pressed. The refusal must
// come from the write itself, leave the dialog open with its contents, and let a second try with
// another group succeed.
TEST_F(UserWindowsTest, ARefusedNewUserKeepsTheDialogAndWhatWasTyped) {
    TfrmUserManagement window(Context("ulla"), nullptr);
    // Queued before the button is clicked, because the handler runs while that click is still busy
    // with the dialog.
    dialogs_.Expect([this](QWidget* dialog) {
        auto* group = dialog->findChild<QComboBox*>("cbxNewUserGroup");
        // Only the groups a user manager may give are offered.
        EXPECT_EQ(Items(group), (QStringList{"User managers", "Viewers"}));
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserName", "eve");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserFullName", "Eve Example");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserPassword", "eve-pass");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserConfirmPassword", "eve-pass");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserEmail", "eve@example.com");
        // Chosen by its text, so the step does not depend on the position of the group in the
        // list.
        group->setCurrentIndex(group->findText("Viewers"));
        // Meanwhile the viewers are given more than the user manager holds.
        Elsewhere(
            "insert into UserGroups_UGPs (UserGroups_Seq, UGPs_Seq) select g.Seq, p.Seq from "
            "UserGroups g, UserGroupPermissions p where g.Name = 'Viewers' and p.Key = "
            "'FIRMWARE_PANEL'");
        // Ulla holds AMD_USERS and O_CLIENTS, while Viewers has just gained FIRMWARE_PANEL. The
        // list in the dialog still offers the group, so only a fresh look at its keys can refuse
        // it.
        ModalDialogDriver::ClickButton(dialog, "btnNewUserOK");
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Last().text, QLatin1String(kGroupHoldsMoreText));
        // The lines that follow read and use the dialog, so there is no point in going on if it
        // has closed.
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtNewUserName")->text(), "eve");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtNewUserFullName")->text(), "Eve Example");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtNewUserPassword")->text(), "eve-pass");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtNewUserEmail")->text(), "eve@example.com");

        // This group holds exactly the keys Ulla has, so it may be given. Nothing else is typed
        // again: the user is created from what the refused try left in the fields.
        group->setCurrentIndex(group->findText("User managers"));
        ModalDialogDriver::ClickButton(dialog, "btnNewUserOK");
        EXPECT_FALSE(dialog->isVisible());
    });
    window.findChild<QPushButton*>("btnUserManagementNew")->click();
    EXPECT_EQ(GroupOf("eve"), "User managers");
    EXPECT_EQ(PasswordOf("eve"), "hashed:eve-pass");
    // One line for two presses of OK: the refused one is not audited.
    EXPECT_EQ(audit_, QStringList{"Created user eve"});
    // Shows that the dialog did open. Had it not, the handler and every expectation in it would
    // have been skipped without a failure.
    EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
}

// The window read tom as a viewer; another program then makes him an engineer. Neither a new
// password nor the group the window remembers may reach him now.
TEST_F(UserWindowsTest, EachWriteChecksTheUserAndTheActorAsTheyStandNow) {
    // Changes the group straight in the table, so the open window is not told of it.
    const auto moveTom = [this](const char* group) {
        Elsewhere(std::string("update Users set UserGroups_Seq = (select Seq from UserGroups "
                              "where Name = '") +
                  group + "') where Name = 'tom'");
    };
    // The first round types a new password. The second leaves it empty, so that what is tried is
    // only the group the window remembers, which would move Tom from Engineers back to Viewers.
    for (const char* password : {"taken-over", ""}) {
        SCOPED_TRACE(*password != '\0' ? "password" : "group");
        // Puts Tom back where the first round began, since the previous one left him an engineer.
        // The window must be built between the two moves: it then knows him as a viewer while the
        // table says otherwise.
        moveTom("Viewers");
        TfrmUserManagement window(Context("ulla"), nullptr);
        moveTom("Engineers");
        SelectUser(window, "tom");
        // Forgets the box of the previous round, so that the count of one below belongs to this
        // press of OK.
        boxes_.Clear();
        dialogs_.Expect([this, password](QWidget* dialog) {
            // Confirms that the dialog works from the outdated group; otherwise the refusal would
            // prove nothing about reading the user anew.
            EXPECT_EQ(dialog->findChild<QComboBox*>("cbxNewUserGroup")->currentText(), "Viewers");
            ModalDialogDriver::SetLineEdit(dialog, "txtNewUserPassword", password);
            ModalDialogDriver::SetLineEdit(dialog, "txtNewUserConfirmPassword", password);
            ModalDialogDriver::ClickButton(dialog, "btnNewUserOK");
            ASSERT_EQ(boxes_.Boxes().size(), 1u);
            EXPECT_EQ(boxes_.Last().text, QLatin1String(kUserHoldsMoreText));
            // The refusal leaves the dialog open, so it has to be closed here for the click that
            // opened it to return.
            ModalDialogDriver::ClickButton(dialog, "btnNewUserCancel");
        });
        window.findChild<QPushButton*>("btnUserManagementEdit")->click();
        // Tom keeps the group the other program gave him and his old password, in both rounds.
        EXPECT_EQ(GroupOf("tom"), "Engineers");
        EXPECT_EQ(PasswordOf("tom"), "hashed:tom-pass");
    }

    // A user another program removed is not reported removed once more.
    {
        TfrmUserManagement window(Context("ulla"), nullptr);
        // The window was built while Tom still existed, so his row can be selected although the
        // user is gone.
        Elsewhere("delete from Users where Name = 'tom'");
        SelectUser(window, "tom");
        boxes_.Clear();
        // The answer has to be waiting before the click, since the question is asked and answered
        // within it.
        boxes_.QueueAnswer(IDYES);
        window.findChild<QPushButton*>("btnUserManagementRemove")->click();
        // The last box is the one that counts, as the question before the removal is recorded too.
        EXPECT_EQ(boxes_.Last().text, QLatin1String(kUserGoneText));
    }

    // Ulla's own rights are read anew as well: without AMD_USERS she adds nobody.
    TfrmUserManagement window(Context("ulla"), nullptr);
    // Takes the key from every group while Ulla's window, built just before, still has the rights
    // it was opened with.
    Elsewhere(
        "delete from UserGroups_UGPs where UGPs_Seq = (select Seq from UserGroupPermissions "
        "where Key = 'AMD_USERS')");
    boxes_.Clear();
    dialogs_.Expect([this](QWidget* dialog) {
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserName", "eve");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserFullName", "Eve");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserPassword", "eve-pass");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserConfirmPassword", "eve-pass");
        ModalDialogDriver::ClickButton(dialog, "btnNewUserOK");
        EXPECT_EQ(boxes_.Last().text, "Access denied.");
        ModalDialogDriver::ClickButton(dialog, "btnNewUserCancel");
    });
    window.findChild<QPushButton*>("btnUserManagementNew")->click();
    // Asks the table itself, so a user written in spite of the message would be noticed.
    EXPECT_EQ(database_.QueryInt("select count(*) from Users where Name = 'eve'"), 0);
    // Covers the whole test: neither the two refused edits, nor the removal of a missing user, nor
    // the refused new user left a line.
    EXPECT_TRUE(audit_.isEmpty());
    EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
}

// Names are stored as 8-bit (UTF-8) text: a field takes the characters whose bytes its column
// holds, refuses the rest as they are typed, and what it shows is what is stored.
TEST_F(UserWindowsTest, TextBeyondItsColumnIsRefusedWhereItIsTyped) {
    // Inserts one character at a time, as a keyboard would, so that the limit is applied at every
    // step and not once to the whole text.
    const auto type = [](QLineEdit* edit, const QString& keys) {
        for (const QChar key : keys) {
            edit->insert(QString(key));
        }
    };
    // At 600 bytes in all, this is longer than any of the three fields takes, and a limit counted
    // in characters would stop at a different place than one counted in bytes.
    const QString wide(300, QChar(0x00E9));  // two bytes each in UTF-8
    TfrmUserManagement window(Context("admin"), nullptr);
    QString fullName;
    QString comment;
    dialogs_.Expect([&](QWidget* dialog) {
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserName", "eve");
        auto* edit = dialog->findChild<QLineEdit*>("txtNewUserFullName");
        type(edit, wide);
        // 99 characters make 198 bytes; one more would make 200, which the column does not hold.
        EXPECT_EQ(edit->text().size(), 99);
        // Kept so that the stored value can be compared with what the field showed.
        fullName = edit->text();
        // The note of a full box lies on no other control: the next click goes where it is aimed.
        auto* password = dialog->findChild<QLineEdit*>("txtNewUserPassword");
        testing::ExpectNoteClearOf(QLatin1String(kFieldFullNote), edit, password);
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserPassword", "eve-pass");
        ModalDialogDriver::SetLineEdit(dialog, "txtNewUserConfirmPassword", "eve-pass");
        auto* box = dialog->findChild<QPlainTextEdit*>("mmoNewUserComment");
        // Set in one go, unlike the typed name, so this covers text that arrives whole: it is cut
        // to what fits, 149 characters or 298 bytes.
        box->setPlainText(wide);
        EXPECT_EQ(box->toPlainText().size(), 149);
        comment = box->toPlainText();
        auto* ok = dialog->findChild<QPushButton*>("btnNewUserOK");
        testing::ExpectNoteClearOf(QLatin1String(kFieldFullNote), box, ok);
        // OK is pressed here only if the dialog is still open after the check of the note.
        if (dialog->isVisible()) {
            ModalDialogDriver::ClickButton(dialog, "btnNewUserOK");
        }
    });
    window.findChild<QPushButton*>("btnUserManagementNew")->click();
    // The bytes are read back as UTF-8. A character cut in half or a tail lost on the way to the
    // table would make the two texts differ.
    EXPECT_EQ(QString::fromStdString(
                  database_.QueryText("select FullName from Users where Name = 'eve'")),
              fullName);
    EXPECT_EQ(
        QString::fromStdString(database_.QueryText("select Comment from Users where Name = 'eve'")),
        comment);

    QString groupName;
    dialogs_.Expect([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("txtUserGroupName");
        type(edit, wide);
        // The same rule with a shorter column: 24 characters are 48 bytes, and a 25th would need
        // 50.
        EXPECT_EQ(edit->text().size(), 24);
        groupName = edit->text();
        ModalDialogDriver::ClickButton(dialog, "btnUserGroupOK");
    });
    window.findChild<QPushButton*>("btnPermissionGroupNew")->click();
    // The name is searched for with the exact UTF-8 bytes of the text shown, so a shortened or
    // altered copy in the table would not be counted.
    EXPECT_EQ(database_.QueryInt("select count(*) from UserGroups where Name = '" +
                                 groupName.toStdString() + "'"),
              1);
    // Both dialogs, for the user and for the group, have to have opened, or their checks would not
    // have run.
    EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
}

}  // namespace
}  // namespace corvane::app
