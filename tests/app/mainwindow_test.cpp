/*
 * Drives the main window through its actions and checks which commands it offers, what its message
 * boxes say and what reaches the database. The fixture builds a window on its own database and
 * logs in, so a test begins with a logged-in user and an empty list of boxes. Answers to boxes,
 * dialogs and file choices are queued before the action that uses them, because the action runs to
 * its end inside the call. A fake plug-in takes the panel's place where an account has to be open.
 * Tests that open one either close the window or set the session back to kNoAccount before the
 * fixture goes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <deque>
#include <fstream>

#include "app/audittrail.h"
#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/settingsstore.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

class MainWindowTest : public ::testing::Test {
protected:
    // The order matters: the window is built from the environment, so the path and the file
    // chooser are set first, and the login dialog is answered inside LoginUser, so its answer is
    // queued before the call.
    MainWindowTest() {
        environment_.databasePath = database_.FilePath();
        environment_.chooseFile = [this](QWidget*, FileChoice) {
            // Each choice uses up one queued path. A choice the test did not plan for fails it and
            // answers an empty name.
            if (files_.empty()) {
                ADD_FAILURE() << "no file queued";
                return QString();
            }
            const QString file = files_.front();
            files_.pop_front();
            return file;
        };
        main_ = std::make_unique<TfrmMain>(environment_);
        ExpectLogin();
        EXPECT_TRUE(main_->LoginUser());
        // Drops whatever the start and login showed, so tests can count boxes from zero.
        boxes_.Clear();
    }

    void ExpectLogin() { testing::ExpectAdminLogin(dialogs_); }

    bool Visible(const char* action) const { return main_->Action(action)->isVisible(); }
    bool Enabled(const char* action) const { return main_->Action(action)->isEnabled(); }
    QString InFolder(const char* name) const {
        return QString::fromStdString((database_.Folder() / name).string());
    }
    // Opens an account with the fake plug-in, as the account work leaves the window.
    std::shared_ptr<testing::FakePlugInLog> OpenFakeAccount(int32_t state) {
        auto log = std::make_shared<testing::FakePlugInLog>();
        main_->GuiWrapper = std::make_unique<testing::FakeGUILayer>(log);
        main_->AccountState().SessionState = state;
        // Only kConnected counts as a connected panel; kAccountOffline leaves the flag false. No
        // account record is loaded, just the state set.
        main_->AccountState().PanelConnected = state == kConnected;
        main_->UpdateActions();
        return log;
    }

    // Members are destroyed in reverse order, so the window, declared last, goes first, while the
    // database, the recorders and the file queue its chooser reads still exist.
    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    std::deque<QString> files_;
    AppEnvironment environment_ = DefaultEnvironment();
    std::unique_ptr<TfrmMain> main_;
};

TEST_F(MainWindowTest, CommandsFollowTheStateAndTheBusyFlag) {
    EXPECT_TRUE(Visible("AccNewAction"));
    EXPECT_FALSE(Visible("PnlConnectAction"));
    // isVisibleTo tells whether the widget would show if the main window did, so the answer does
    // not depend on the window being on screen.
    EXPECT_FALSE(main_->findChild<QWidget*>("pnlSurface")->isVisibleTo(main_.get()));
    EXPECT_FALSE(main_->findChild<QWidget*>("btnConnect")->isVisibleTo(main_.get()));

    // The bootload answer is set after OpenFakeAccount has already updated the actions, so a
    // second update is needed before the firmware command can follow it.
    OpenFakeAccount(kAccountOffline)->canBootload = true;
    main_->UpdateActions();
    // Lets pending layout work finish, so that the geometry taken below is the settled one.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Visible("PnlConnectAction"));
    EXPECT_TRUE(main_->findChild<QWidget*>("btnConnect")->isVisibleTo(main_.get()));
    EXPECT_TRUE(main_->findChild<QWidget*>("pnlSurface")->isVisibleTo(main_.get()));
    EXPECT_TRUE(Enabled("PnlFirmwareUpgradeAction"));

    const QWidget* host = main_->findChild<QWidget*>("pnlMain");
    const QRect pageBeforeBusy = host->geometry();
    main_->SetBusy(true, true);
    main_->UpdateActions();
    QCoreApplication::processEvents();
    // The tool bar empties but keeps its height: the page does not jump.
    EXPECT_EQ(host->geometry(), pageBeforeBusy);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(Visible("PnlConnectAction"));
    EXPECT_FALSE(Visible("AccNewAction"));
    EXPECT_FALSE(Enabled("ExitAction"));
    EXPECT_FALSE(Enabled("PnlFirmwareUpgradeAction"));

    main_->SetBusy(false, false);
    main_->UpdateActions();
    // The override cursor is a stack shared by the whole application. A null here shows that
    // leaving the busy state took off what entering it had put on, and nothing leaks into later
    // tests.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Enabled("ExitAction"));
    main_->AccountState().SessionState = kNoAccount;
}

TEST_F(MainWindowTest, TheHiddenDebugMenuHoldsItsItemsUnderTheirNames) {
    const struct {
        const char* name;
        const char* caption;
    } items[] = {
        {"mnuDebugZeroes", "Fill Data Array with Zeroes"},
        {"mnuDebugRandom", "Fill Data Array with Random Data"},
        {"mnuDebugGUIDllTest", "Test GUIDLL Function Pointers"},
        {"mnuDebugTestUploadPartial", "Test Upload (Partial)"},
        {"mnuDebugUploadFull", "Test Upload (Full)"},
        {"mnuDebugTestCodesSelected", "Test Selected Function"},
        {"mnuTestS3DBMigration", "Test S3DB Install Migration"},
        {"mnuTestDBMigration", "Test DB Install Migration"},
    };
    const auto* debug = main_->findChild<QMenu*>("mnuDebug");
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->menuAction()->isVisible());
    for (const auto& item : items) {
        // The search starts at the menu, so an item of the right name that belongs to another
        // parent does not count.
        const auto* action = debug->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_FALSE(action->isVisible()) << item.name;
    }
}

TEST_F(MainWindowTest, ClosingIsRefusedWhileBusyAndAskedOtherwise) {
    // The flag is set directly, without SetBusy, so closing is tested against the flag alone.
    main_->Busy = true;
    EXPECT_FALSE(main_->close());
    EXPECT_EQ(boxes_.Last().text,
              "Corvane is currently processing. Exit once the processing has complete");
    main_->Busy = false;

    boxes_.QueueAnswer(IDNO);
    EXPECT_FALSE(main_->close());
    EXPECT_EQ(boxes_.Last().text, "Are you sure you want to exit?");
    EXPECT_EQ(boxes_.Last().flags, MB_ICONWARNING | MB_YESNO);

    const auto plugin = OpenFakeAccount(kConnected);
    boxes_.QueueAnswer(IDYES);
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(plugin->Calls("DisconnectPanel"), 1);
    EXPECT_EQ(plugin->Calls("CloseGUI"), 1);
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_EQ(main_->GuiWrapper, nullptr);
}

TEST_F(MainWindowTest, BackupAndRestoreRoundTrip) {
    const QString backup = InFolder("backup.db");
    files_.push_back(backup);
    main_->Action("TolBackupDBAction")->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().flags, MB_ICONINFORMATION) << boxes_.Last().text.toStdString();
    // This line exists only in the live database, not in the backup, so it tells the two apart
    // after the restore.
    main_->LogAction(kUserLine, QStringLiteral("after the backup"));

    files_.push_back(backup);
    boxes_.QueueAnswer(IDYES);
    // Restoring asks for a login again, and that dialog opens inside the trigger below.
    ExpectLogin();
    main_->Action("TolRestoreDBAction")->trigger();
    // The question is still the last box, so a restore that succeeds shows no other after it.
    EXPECT_EQ(boxes_.Last().caption, "Are you sure you want to continue?");
    EXPECT_TRUE(main_->DatabaseIsOpen());
    EXPECT_TRUE(main_->isVisible() || !main_->Terminated());
    EXPECT_EQ(
        database_.QueryInt("select count(*) from ActionLog where Description = 'after the backup'"),
        0);
    EXPECT_EQ(database_.QueryText("select Description from ActionLog order by Seq desc limit 1"),
              "User logged in: admin");
    // One start-up line came back with the backup, from the fixture's window, and the second was
    // written after the restore: 1 + 1 = 2.
    EXPECT_EQ(database_.QueryInt("select count(*) from ActionLog where Description = 'Start-up'"),
              2);
}

TEST_F(MainWindowTest, ARefusedRestoreFileLeavesTheDatabaseOpen) {
    const QString garbage = InFolder("garbage.db");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // restore reads it.
    std::ofstream(garbage.toStdString()) << "not a database at all, just text";
    files_.push_back(garbage);
    boxes_.QueueAnswer(IDYES);
    main_->Action("TolRestoreDBAction")->trigger();
    EXPECT_EQ(boxes_.Last().text,
              "The selected database is not compatible with this version of Corvane 2 and cannot "
              "be restored.\r\n\r\nIt is not a database file.");
    EXPECT_EQ(boxes_.Last().caption, "Database Version Mismatch.");
    main_->LogAction(kUserLine, QStringLiteral("still open"));
    EXPECT_EQ(database_.QueryInt("select count(*) from ActionLog where Description = 'still open'"),
              1);
}

// A Save while another instance holds the database for a long write says the database is busy,
// not that access is denied, and stores nothing.
TEST_F(MainWindowTest, ASaveWhileAnotherInstanceWritesSaysTheDatabaseIsBusy) {
    OpenFakeAccount(kAccountOffline);
    sqlite3_busy_timeout(main_->Session()->Connection(), 0);  // the lock is not waited out here
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database_.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, so the empty transaction is
    // enough to block the window's connection.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* action : {"AccSaveAction", "UsrManagementAction"}) {
        // Cleared on each pass, so the count of one below belongs to this action alone.
        boxes_.Clear();
        main_->Action(action)->trigger();
        ASSERT_EQ(boxes_.Boxes().size(), 1u) << action;
        EXPECT_EQ(boxes_.Last().text, QLatin1String(kDatabaseBusyText)) << action;
        EXPECT_EQ(boxes_.Last().flags, MB_ICONERROR);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    main_->AccountState().SessionState = kNoAccount;
}

TEST_F(MainWindowTest, BackupWithAnAccountOpenAnsweredNoWritesNothing) {
    OpenFakeAccount(kAccountOffline);
    // No file is queued, so the chooser itself fails the test if the backup goes on after the No.
    boxes_.QueueAnswer(IDNO);
    main_->Action("TolBackupDBAction")->trigger();
    EXPECT_EQ(boxes_.Last().caption, "Question");
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_TRUE(files_.empty());
    main_->AccountState().SessionState = kNoAccount;
}

TEST_F(MainWindowTest, ThemeDefaultThenOkStoresTopazAndCloseUndoesPreviews) {
    // Starts from a theme other than the default, so that going back to it and choosing the
    // default give different names.
    main_->Skins().SetSkinName("Vista");
    dialogs_.Expect([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("lbxThemes");
        EXPECT_FALSE(dialog->findChild<QPushButton*>("btnThemeOK")->isEnabled());
        // The theme in use is marked, and only it; nothing is selected yet.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        for (int row = 0; row < list->count(); ++row) {
            // Compares both ways: the row named Vista must be bold, and a row with another name
            // must not be.
            EXPECT_EQ(list->item(row)->font().bold(), list->item(row)->text() == "Vista")
                << list->item(row)->text().toStdString();
        }
        for (const char* name : {"Air", "Opus", "WLM"}) {
            QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).front();
            list->setCurrentItem(item);
            // Selecting an item in code does not emit itemClicked, so the signal a user's click
            // would cause is sent by hand.
            emit list->itemClicked(item);
        }
        ModalDialogDriver::ClickButton(dialog, "btnThemeCancel");
    });
    main_->Action("TolThemeAction")->trigger();
    // After Air, Opus and WLM, cancelling has to return to Vista, the theme from before the
    // dialog, and not to Opus, the preview before the last.
    EXPECT_EQ(main_->Skins().SkinName(), "Vista");

    dialogs_.Expect([](QWidget* dialog) {
        // OK is disabled when the dialog opens, as the first pass checked, so Default has to make
        // a choice before OK is clicked.
        ModalDialogDriver::ClickButton(dialog, "btnThemeDefault");
        ModalDialogDriver::ClickButton(dialog, "btnThemeOK");
    });
    main_->Action("TolThemeAction")->trigger();
    EXPECT_EQ(main_->Skins().SkinName(), "Topaz");
    // The skin in use and the stored setting are checked apart, since a preview changes the first
    // without proving the second.
    EXPECT_EQ(platform::ReadSetting("Theme"), "Topaz");
}

}  // namespace
}  // namespace corvane::app
