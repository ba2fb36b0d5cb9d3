/*
 * Runs RunCorvane from start to exit over a throwaway database and settings folder, then checks
 * its exit code, the message boxes it raised and the ActionLog rows it left. Queued handlers
 * answer the login dialog and a replacement message loop returns at once, so a whole run needs no
 * user. Handlers have to be queued before RunCorvane is called, because the login happens inside
 * that call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "app/formmain.h"
#include "app/program.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/singleinstance.h"
#include "tests/app/appdatabase.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

// The handler keeps the two pointers, not copies of the text, so both strings must outlive the
// dialog; string literals do.
ModalDialogDriver::Handler TypeLogin(const char* name, const char* password) {
    return [name, password](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmLogin");
        EXPECT_TRUE(dialog->findChild<QWidget*>("txtPassword") != nullptr);
        ModalDialogDriver::SetLineEdit(dialog, "txtUsername", QLatin1String(name));
        ModalDialogDriver::SetLineEdit(dialog, "txtPassword", QLatin1String(password));
        ModalDialogDriver::ClickButton(dialog, "btnLoginOk");
    };
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        environment_.databasePath = database_.FilePath();
        environment_.instanceLockFolder = settings_.RuntimeFolder();
        // Stands in for the event loop and must return, or RunCorvane would never come back to the
        // test. It looks the main window up by object name, as the test holds no pointer to it,
        // and notes its state while the program is still running.
        environment_.runMessageLoop = [this] {
            ++loops_;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == "frmMain") {
                    caption_ = window->windowTitle();
                    shownInLoop_ = window->isVisible();
                }
            }
            return 0;
        };
    }

    // Gives the log as Description#Users_Seq#Type, rows joined by '|' in Seq order, which the
    // inner select sets. An empty log makes group_concat yield null, which reads back as "<null>".
    // A row with a null in one of the three columns would drop out of the text.
    std::string Lines() const {
        return database_.QueryText(
            "select group_concat(Description || '#' || Users_Seq || '#' || Type, '|') from "
            "(select * from ActionLog order by Seq)");
    }

    // Members are built in this order, so the settings scope is in place before
    // DefaultEnvironment() runs and is the last to go.
    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    int loops_ = 0;
    QString caption_;
    bool shownInLoop_ = false;
};

TEST_F(StartupTest, AMissingDatabaseEndsTheProgramAfterItsMessage) {
    // The folder is missing too, so opening the path cannot succeed by creating a new file.
    environment_.databasePath = database_.Folder() / "absent" / "Corvane2.db";
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitOk);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.Last().text.startsWith("SQLite3 Error: "))
        << boxes_.Last().text.toStdString();
    EXPECT_TRUE(boxes_.Last().text.contains(QString::fromStdString(environment_.databasePath)))
        << "the message names the file it could not open";
    EXPECT_EQ(boxes_.Last().caption, "Error");
    EXPECT_EQ(boxes_.Last().flags, MB_ICONWARNING);
    EXPECT_EQ(loops_, 0);
    EXPECT_FALSE(std::filesystem::exists(environment_.databasePath));
}

TEST_F(StartupTest, TheDatabaseAndModulesAreTakenFromTheProgramFolderWhereverItStarts) {
    const QString started = QDir::currentPath();
    // With another current folder, a path taken from the working folder would differ from one
    // taken from the program's folder.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(database_.Folder().string())));
    const AppEnvironment environment = DefaultEnvironment();
    // Put back before the checks, so a failing one does not leave later tests in the wrong folder.
    QDir::setCurrent(started);
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    EXPECT_EQ(environment.databasePath, program / "Corvane2.db");
    EXPECT_EQ(environment.moduleFolder, program);
}

TEST_F(StartupTest, ASecondInstanceEndsAtOnceWithCodeOne) {
    // Takes the lock in the folder that the environment names, so RunCorvane meets it as held.
    platform::SingleInstanceLock first(environment_.instanceLockFolder);
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitAlreadyRunning);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(loops_, 0);
    // Not even a start-up line: the second instance ends before it writes to the log.
    EXPECT_EQ(database_.QueryInt("select count(*) from ActionLog"), 0);
}

TEST_F(StartupTest, ASuccessfulLoginRunsTheLoopAndLogsTheUser) {
    dialogs_.Expect(TypeLogin("admin", "wrong"));
    dialogs_.Expect(TypeLogin("admin", testing::kAdminPassword));
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitOk);
    EXPECT_EQ(loops_, 1);
    EXPECT_TRUE(shownInLoop_);
    EXPECT_TRUE(caption_.startsWith("Corvane 2.0.0 - (User: admin)")) << caption_.toStdString();
    const int64_t admin = database_.QueryInt("select Seq from Users where Name = 'admin'");
    // Lines written before the login carry user 0, and the shutdown line carries the admin's Seq.
    // With a Seq of 1 the text would end in "Shutdown#1#0".
    EXPECT_EQ(Lines(), "Start-up#0#0|User login failed: <admin>#0#0|User logged in: admin#" +
                           std::to_string(admin) + "#0|Shutdown#" + std::to_string(admin) + "#0");
    // The one box belongs to the wrong password; the successful login raises none.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().text, "Login failed. Invalid authentication credentials.");
}

// The long-lived hidden windows wait for the login: built before it, they would hold up the first
// window the user sees. They are there while the program runs.
TEST_F(StartupTest, TheHiddenWindowsAreBuiltOnlyOnceTheUserLoggedIn) {
    const QStringList hidden = {"frmKVRProgress", "diaTestDetail"};
    // Joins the names found in the order of the hidden list, so the expected text below depends on
    // that order.
    const auto built = [&hidden](QWidget* window) {
        QStringList names;
        for (const QString& name : hidden) {
            if (window->findChild<QWidget*>(name) != nullptr) {
                names << name;
            }
        }
        return names.join(u',').toStdString();
    };
    std::string atLogin;
    std::string inLoop;
    dialogs_.Expect([&](QWidget* dialog) {
        // The login dialog's parent is the main window, which makes it reachable before the loop
        // runs.
        atLogin = built(dialog->parentWidget());
        TypeLogin("admin", testing::kAdminPassword)(dialog);
    });
    // Replaces the fixture's loop, so loops_ and caption_ stay untouched in this test.
    environment_.runMessageLoop = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "frmMain") {
                inLoop = built(window);
            }
        }
        return 0;
    };
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitOk);
    EXPECT_EQ(atLogin, "");
    EXPECT_EQ(inLoop, "frmKVRProgress,diaTestDetail");
}

TEST_F(StartupTest, ThreeFailedLoginsEndTheProgramWithoutShowingTheWindow) {
    // An unknown name, a wrong password and an empty one each use up one of the three attempts.
    dialogs_.Expect(TypeLogin("nobody", "x"));
    dialogs_.Expect(TypeLogin("admin", "wrong"));
    dialogs_.Expect(TypeLogin("admin", ""));
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitOk);
    EXPECT_EQ(loops_, 0);
    EXPECT_EQ(boxes_.Boxes().size(), 3u);
    EXPECT_EQ(Lines(),
              "Start-up#0#0|User login failed: <nobody>#0#0|User login failed: <admin>#0#0|"
              "User login failed: <admin>#0#0|Shutdown#0#0");
}

TEST_F(StartupTest, CancelAtTheLoginEndsTheProgramWithoutALoginLine) {
    // The start-up line waits for the login window to paint, not for the user.
    std::string beforePaint;
    std::string afterPaint;
    dialogs_.Expect([this, &beforePaint, &afterPaint](QWidget* dialog) {
        beforePaint = Lines();
        dialog->update();
        // The paint may take several event turns, so this polls the log, but for 100 turns at most
        // so that a missing line fails the test instead of hanging it.
        for (int turn = 0; turn < 100 && afterPaint.empty(); ++turn) {
            QApplication::processEvents();
            if (Lines() != beforePaint) {
                afterPaint = Lines();
            }
        }
        ModalDialogDriver::ClickButton(dialog, "btnLoginCancel");
    });
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitOk);
    EXPECT_EQ(loops_, 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(beforePaint, "<null>") << "no line before the paint";
    EXPECT_EQ(afterPaint, "Start-up#0#0");
    EXPECT_EQ(Lines(), "Start-up#0#0|Shutdown#0#0");
}

TEST_F(StartupTest, ADatabaseWithoutUsersEndsBeforeTheLogin) {
    // Only Users goes; ActionLog stays, so the start-up and shutdown lines can still be written.
    database_.Exec("drop table Users");
    EXPECT_EQ(RunCorvane(*qApp, environment_), kExitOk);
    EXPECT_EQ(loops_, 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().text, "The database is corrupt and missing important system tables.");
    EXPECT_EQ(Lines(), "Start-up#0#0|Shutdown#0#0");
}

}  // namespace
}  // namespace corvane::app
