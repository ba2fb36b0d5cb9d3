/*
 * Tests the login window by itself and then the loop of attempts that shows it, against temporary
 * settings and a database in memory. Because showing the dialog blocks until it closes, each test
 * first queues with ModalDialogDriver what is to be done in it, then starts the dialog, and checks
 * results, stored settings, audit lines and message boxes afterwards. The temporary settings must
 * be in place before a dialog is constructed, since the constructor reads the last user's name
 * from them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "common/platform/settingsstore.h"
#include "common/security/basicencrypt.h"
#include "common/security/passwords.h"
#include "common/windows/formlogin.h"
#include "common/windows/loginattempts.h"
#include "common/windows/modalresult.h"
#include "database/fieldtext.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/qtprinters.h"
#include "tests/kit/tempsettingsscope.h"
#include "tests/windows/windowsdatabase.h"

namespace corvane::windows {
namespace {

using testing::kAdminPassword;
using testing::WindowsDatabase;
using testkit::MessageBoxRecorder;
using testkit::ModalDialogDriver;
using testkit::TempSettingsScope;

// Sends the events straight to the widget, so no keyboard focus is needed and the key has been
// handled on return. A press that the edit box does not accept travels on to its parent, which is
// how the dialog can see Escape or Enter.
void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

QLineEdit* Edit(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// The stored LastUser, or nothing when the value is absent.
std::optional<QString> StoredLastUser() {
    // Opens the settings afresh to read what was really stored. Absent and empty are kept apart
    // because OK with an empty name stores an empty text.
    const auto settings = platform::OpenProgramSettings();
    if (!settings->contains(QLatin1String(kLastUserSetting))) {
        return std::nullopt;
    }
    return settings->value(QLatin1String(kLastUserSetting)).toString();
}

TEST(LoginWindowTest, OffersTheLastUserAndStoresItOnlyOnOk) {
    struct Case {
        const char* what;
        std::function<void()> before;  // prepares the stored settings
        QString shownName;
        std::function<void(QWidget*)> act;
        int32_t result;
        std::optional<QString> storedAfter;
    };
    // Returns a function instead of writing at once: the cases are built before their temporary
    // settings exist, and the write has to land inside those.
    const auto store = [](const QVariant& value) {
        return [value] { platform::OpenProgramSettings()->setValue("LastUser", value); };
    };
    // Names keep their spaces both ways: " Bob " is offered as stored, and "Carol " is stored as
    // typed. The list of texts covers a value of the wrong kind, which must be offered as an empty
    // name.
    const std::vector<Case> cases = {
        {"first start, OK with an empty name", [] {}, "",
         [](QWidget* d) { ModalDialogDriver::ClickButton(d, "btnLoginOk"); }, mrOk, QString("")},
        {"kept untrimmed, Cancel writes nothing", store(" Bob "), " Bob ",
         [](QWidget* d) {
             // The typed name differs from the stored one, so a write on Cancel would show up as
             // Alice.
             ModalDialogDriver::SetLineEdit(d, "txtUsername", "Alice");
             ModalDialogDriver::ClickButton(d, "btnLoginCancel");
         },
         mrCancel, QString(" Bob ")},
        {"the close button cancels", store("Bob"), "Bob",
         [](QWidget* d) {
             ModalDialogDriver::SetLineEdit(d, "txtUsername", "Alice");
             d->close();
         },
         mrCancel, QString("Bob")},
        {"Escape does nothing, Enter in the password box is OK", store("Bob"), "Bob",
         [](QWidget* d) {
             // The dialog must still be open after Escape for the rest of this case to run; it is
             // Return in the password box that closes it.
             PressKey(Edit(d, "txtUsername"), Qt::Key_Escape);
             EXPECT_TRUE(d->isVisible());
             ModalDialogDriver::SetLineEdit(d, "txtUsername", "Carol ");
             PressKey(Edit(d, "txtPassword"), Qt::Key_Return);
         },
         mrOk, QString("Carol ")},
        {"Enter in the user-name box is OK", [] {}, "",
         [](QWidget* d) {
             ModalDialogDriver::SetLineEdit(d, "txtUsername", "Dave");
             // Key_Enter is the key on the numeric pad and Key_Return the main one; between them
             // the two Enter cases cover both.
             PressKey(Edit(d, "txtUsername"), Qt::Key_Enter);
         },
         mrOk, QString("Dave")},
        {"a stored value that is not a text leaves the box empty", store(QStringList{"a", "b"}), "",
         [](QWidget* d) { ModalDialogDriver::ClickButton(d, "btnLoginOk"); }, mrOk, QString("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case and before anything touches the settings, so no name stored by
        // one case reaches the next.
        TempSettingsScope settings;
        c.before();
        // Constructed after the settings are prepared: the name box is checked before the dialog
        // is ever shown, so the constructor must have filled it.
        TfrmLogin login(nullptr);
        EXPECT_EQ(login.txtUsername()->text(), c.shownName);
        EXPECT_TRUE(QFileInfo::exists(
            QSettings(platform::kSettingsOrganisation, platform::kSettingsApplication).fileName()))
            << "the key is created";
        ModalDialogDriver driver;
        // Has to be queued before ShowModal, which does not return until the action has closed the
        // dialog.
        driver.Expect(c.act);
        EXPECT_EQ(login.ShowModal(), c.result);
        if (c.storedAfter) {
            EXPECT_EQ(StoredLastUser(), c.storedAfter);
        }
    }
}

TEST(LoginWindowTest, TypingReplacesTheOfferedName) {
    TempSettingsScope settings;
    platform::OpenProgramSettings()->setValue("LastUser", "Bob");
    TfrmLogin login(nullptr);
    ModalDialogDriver driver;
    driver.Expect([](QWidget* d) {
        QLineEdit* name = Edit(d, "txtUsername");
        // The name box has the focus and its whole text is selected, so the first typed character
        // replaces "Bob" instead of being added to it.
        EXPECT_EQ(d->focusWidget(), name);
        EXPECT_EQ(name->selectedText(), "Bob");
        for (const QChar c : QStringLiteral("Al")) {
            // The edit box inserts the text that the event carries, so the key code can stay 0.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(name, &press);
        }
        EXPECT_EQ(name->text(), "Al");
        ModalDialogDriver::ClickButton(d, "btnLoginOk");
    });
    EXPECT_EQ(login.ShowModal(), mrOk);
    EXPECT_EQ(StoredLastUser(), QString("Al"));
}

TEST(LoginWindowTest, PasswordIsMaskedAndControlsSitAtTheirPlaces) {
    TempSettingsScope settings;
    TfrmLogin login(nullptr);
    EXPECT_EQ(login.windowTitle(), "Login");
    EXPECT_EQ(login.size(), QSize(328, 284));
    // Password mode shows a mask in place of each character, while text() still returns what was
    // typed.
    EXPECT_EQ(login.txtPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.findChild<QWidget*>("btnLoginOk")->geometry(), QRect(150, 251, 75, 25));
    EXPECT_EQ(login.findChild<QWidget*>("btnLoginCancel")->geometry(), QRect(233, 251, 75, 25));
    EXPECT_EQ(login.txtUsername()->geometry(), QRect(21, 151, 287, 21));
    EXPECT_EQ(login.txtPassword()->geometry(), QRect(21, 203, 287, 20));
}

// The login against a fresh database: the shipped "admin" and one more user.
class LoginAttemptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Value-initialised, so the fields not set below are zero when the record is inserted.
        User maria{};
        database::CopyToField(maria.Name, "maria");
        database::CopyToField(maria.Password, security::HashPassword("secret-2"));
        maria.UserGroups_Seq = 1;
        ASSERT_NE(users_.Insert(maria), 0) << users_.LastError;
    }

    // Comes before the test body constructs its dialogs, so OK never stores a name in the real
    // settings. It lasts for the whole test, so a name confirmed in one case is offered to the
    // next.
    TempSettingsScope settings_;
    WindowsDatabase database_;
    database::CUserHandler users_{database_.Handle()};
};

TEST_F(LoginAttemptsTest, ThreeAttemptsEachFailureLoggedAndShown) {
    struct Attempt {
        QString name;
        QString password;
        bool cancel = false;
    };
    struct Case {
        const char* what;
        std::vector<Attempt> attempts;
        LoginOutcome::Kind outcome;
        QString loggedInAs;
        QStringList auditLines;
    };
    const QString admin = QString::fromLatin1(kAdminPassword);
    // "ADMIN" fails even with the right password, so names are matched by case. The name with
    // quotes must be looked up and logged as plain text, and an empty password must not open
    // maria's account. An empty name is a failed attempt like the others, whereas Cancel ends the
    // loop without an audit line.
    const std::vector<Case> cases = {
        {"first try", {{"admin", admin}}, LoginOutcome::Kind::kLoggedIn, "admin", {}},
        {"unknown user, wrong password, then right",
         {{"nobody", "x"}, {"admin", "wrong"}, {"maria", "secret-2"}},
         LoginOutcome::Kind::kLoggedIn,
         "maria",
         {"User login failed: <nobody>", "User login failed: <admin>"}},
        {"three failures",
         {{"ADMIN", admin}, {"admin' OR '1'='1", "x"}, {"maria", ""}},
         LoginOutcome::Kind::kRefused,
         "",
         {"User login failed: <ADMIN>", "User login failed: <admin' OR '1'='1>",
          "User login failed: <maria>"}},
        {"cancel after a failure",
         {{"", ""}, {"", "", true}},
         LoginOutcome::Kind::kCancelled,
         "",
         {"User login failed: <>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxRecorder boxes;
        ModalDialogDriver driver;
        QStringList auditLines;
        TfrmLogin dialog(nullptr);
        // Read from the dialog instead of assumed empty, because the second case starts with the
        // "admin" that the first one confirmed.
        QString typedBefore = dialog.txtUsername()->text();
        for (const Attempt& attempt : c.attempts) {
            // The name is captured by reference because each showing must see what the one before
            // it typed; the attempt is copied, as the action runs later, inside RunLoginAttempts.
            driver.Expect([&typedBefore, attempt](QWidget* d) {
                EXPECT_EQ(Edit(d, "txtPassword")->text(), "") << "emptied before every showing";
                EXPECT_EQ(Edit(d, "txtUsername")->text(), typedBefore) << "the name stays";
                ModalDialogDriver::SetLineEdit(d, "txtUsername", attempt.name);
                ModalDialogDriver::SetLineEdit(d, "txtPassword", attempt.password);
                typedBefore = attempt.name;
                ModalDialogDriver::ClickButton(d, attempt.cancel ? "btnLoginCancel" : "btnLoginOk");
            });
        }

        // The counter also includes the hashing done by the fixture, so only the difference across
        // the attempts is compared.
        const uint64_t derivationsBefore = security::PasswordKeyDerivations();
        const LoginOutcome outcome = RunLoginAttempts(
            dialog, users_, [&auditLines](const QString& line) { auditLines << line; });

        // Every attempt costs one key derivation, known name or not: the time tells no names.
        const auto confirmed = std::count_if(c.attempts.begin(), c.attempts.end(),
                                             [](const Attempt& a) { return !a.cancel; });
        // Three confirmed attempts need three derivations even though "nobody" has no stored
        // password to check. In the last case the cancelled second attempt adds none, which leaves
        // one.
        EXPECT_EQ(security::PasswordKeyDerivations() - derivationsBefore, uint64_t(confirmed));
        EXPECT_EQ(outcome.kind, c.outcome);
        // Unless the login succeeds, both the name and the user record must come back empty, so no
        // refused name is handed on.
        EXPECT_EQ(outcome.userName, c.loggedInAs);
        EXPECT_EQ(QString::fromUtf8(outcome.user.Name), c.loggedInAs);
        EXPECT_EQ(auditLines, c.auditLines);
        const auto shown = boxes.Boxes();
        // Each failure gives one audit line and one box, the third included, and a success gives
        // neither.
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.auditLines.size()));
        for (const auto& box : shown) {
            EXPECT_EQ(box.text, "Login failed. Invalid authentication credentials.");
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.flags, MB_ICONERROR);
        }
    }
}

TEST_F(LoginAttemptsTest, APasswordInTheOlderFormIsHashedAfterItsFirstLogin) {
    const std::string clear = "old-pass-1";
    // The buffer has the length of the clear password, and Transform writes the older stored form
    // into it.
    std::string scrambled(clear.size(), '\0');
    security::BasicEncrypt().Transform(clear.data(), int32_t(clear.size()), scrambled.data(),
                                       uint32_t(scrambled.size()));
    User legacy{};
    database::CopyToField(legacy.Name, "legacy");
    database::CopyToField(legacy.Password, scrambled);
    legacy.UserGroups_Seq = 1;
    ASSERT_NE(users_.Insert(legacy), 0) << users_.LastError;
    // Selects the row again on every call, so it reads what the database holds now and not a
    // record left from before the login.
    const auto stored = [this] {
        users_.SelectByName("legacy");
        return std::string(users_.Records.at(0).Password);
    };

    MessageBoxRecorder boxes;
    ModalDialogDriver driver;
    // The wrong password comes first: a failed attempt must leave the stored value usable, or the
    // right password would not be accepted after it.
    for (const char* password : {"wrong-pass", "old-pass-1"}) {
        driver.Expect([password](QWidget* d) {
            ModalDialogDriver::SetLineEdit(d, "txtUsername", "legacy");
            ModalDialogDriver::SetLineEdit(d, "txtPassword", password);
            ModalDialogDriver::ClickButton(d, "btnLoginOk");
        });
    }
    TfrmLogin dialog(nullptr);
    const LoginOutcome outcome = RunLoginAttempts(dialog, users_, [](const QString&) {});

    ASSERT_EQ(outcome.kind, LoginOutcome::Kind::kLoggedIn);
    const std::string now = stored();
    // The row must now hold a hash that accepts the same password and still refuses the wrong one,
    // so the change of form goes unnoticed by the user.
    EXPECT_TRUE(security::IsHashedPassword(now));
    EXPECT_TRUE(security::VerifyUserPassword(now, clear));
    EXPECT_FALSE(security::VerifyUserPassword(now, "wrong-pass"));
    // The returned record must carry the hash as well; with the older form in it, a later save of
    // that record could undo the change.
    EXPECT_TRUE(security::IsHashedPassword(outcome.user.Password));
}

}  // namespace
}  // namespace corvane::windows
