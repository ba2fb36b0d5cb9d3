// Opening, saving and closing a client account in the main window, with a fake plug-in and a
// fixture database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/formclientmanagement.h"
#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

// Each test starts with the admin logged in and account 7 stored but not yet open. The constructor
// replaces the client chooser and the plug-in factory with lambdas that read the fixture's members
// when they are called, so a test steers an open by changing chosen_ or answers_ beforehand. Every
// open that reaches the factory puts a new log in log_, through which the test plays the plug-in's
// side: currentImage is what a save collects.
class AccountActionsTest : public ::testing::Test {
protected:
    AccountActionsTest() {
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, "
            "FirmwareDisplay) values (7, 1, 'C-7', 'Smith', '2.80', '2.80')");
        // Writes addresses 0 to 9, each holding its own address as data, so a changed or misplaced
        // byte shows at once in Locations().
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < "
            "9) insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
            "select 7, a, a, 'D' from n");
        environment_.databasePath = database_.FilePath();
        main_ = std::make_unique<TfrmMain>(environment_);
        // The login answers are queued first because LoginUser runs its dialog modally and returns
        // only when it is finished.
        testing::ExpectAdminLogin(dialogs_);
        EXPECT_TRUE(main_->LoginUser());
        // The stored account's protected texts are scrambled, as the program writes them.
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        // The SQL above stored plain texts, so the record is marked as not scrambled before it is
        // converted and written back.
        accounts.SelectAll();
        Account account = accounts.Records.at(0);
        account.IsScrambled = 0;
        security::ScrambleAccount(account);
        accounts.Update(account);
        main_->ChooseClientAccount = [this](TfrmMain&) { return chosen_; };
        main_->CreatePlugin = [this](const std::string& tag) {
            // Recorded before the plug-in is made, so an empty tags_ proves that an open was
            // refused before it reached the factory.
            tags_.push_back(tag);
            log_ = std::make_shared<testing::FakePlugInLog>();
            // The answers are copied at creation; changing answers_ later has no effect on a
            // plug-in that is already open.
            log_->answers = answers_;
            return std::make_unique<testing::FakeGUILayer>(log_);
        };
        // Drops what the login left behind, so that the tests count only their own message boxes
        // and audit lines.
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
    }

    std::vector<std::string> AuditLines() const { return database_.AuditLinesAfter(auditStart_); }
    // The fixture's own ten rows (a save adds the rest of the model's image).
    std::string Locations() const {
        // The inner query sorts by address, so a value's place in the joined text is its address.
        return database_.QueryText(
            "select group_concat(Data) from (select Data from AccountConfig where Accounts_Seq = 7 "
            "and EEPROM_Address < 10 order by EEPROM_Address)");
    }
    // The name must be that of an existing label, since the found pointer is used directly.
    QString Label(const char* name) const { return main_->findChild<QLabel*>(name)->text(); }

    // Members are destroyed in reverse order, so the window goes before the dialog driver, the
    // recorder, the database and the settings scope declared above it.
    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    std::unique_ptr<TfrmMain> main_;
    // An empty value plays a user who cancels the choice of a client.
    std::optional<int64_t> chosen_ = 7;
    std::map<std::string, int> answers_;
    // The log of the newest plug-in. A test that still needs an earlier one must keep its own
    // pointer before opening again.
    std::shared_ptr<testing::FakePlugInLog> log_;
    std::vector<std::string> tags_;
    int64_t auditStart_ = 0;
};

// One full round: open, change, save, close, reopen. The reopened image shows that the bytes came
// back from the database and not from buffers left in the window.
TEST_F(AccountActionsTest, OpensChangesSavesClosesAndReopens) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // The expected tag is the panel's V90 followed by the firmware 2.80 without its point.
    EXPECT_EQ(tags_, std::vector<std::string>{"V90280"});
    // The ten stored rows open as their model's whole image.
    EXPECT_EQ(main_->AccountState().PanelDataLength, 6622);
    EXPECT_EQ(log_->initRecord.imageLength, 6622);
    // The pointers are equal: the plug-in works on the window's own buffer and not on a copy, so
    // that buffer has to outlive the plug-in's use of it.
    EXPECT_EQ(log_->initRecord.image, main_->AccountState().PanelData.data());
    EXPECT_EQ(log_->initRecord.dorvoBlockLength, 5352);
    EXPECT_EQ(log_->initRecord.skyra2BlockLength, 2113);
    EXPECT_EQ(QString::fromUtf16(log_->initRecord.panelName), "V90");
    EXPECT_EQ(log_->initRecord.dorvoCardHandler, nullptr);  // no access control: not handed over
    const auto initialise =
        std::find(log_->sequence.begin(), log_->sequence.end(), "InitialiseGUI");
    // Guards the range below, which would run past the end of the log if InitialiseGUI were
    // missing or among its last two calls. Calls made before it are left out of the comparison.
    ASSERT_GE(std::distance(initialise, log_->sequence.end()), 3);
    EXPECT_EQ(std::vector<std::string>(initialise, initialise + 3),
              (std::vector<std::string>{"InitialiseGUI", "SetGUISize", "DisplayGUI"}));
    EXPECT_EQ(Label("lblPanel"), "V90 2.80");
    EXPECT_EQ(Label("lblClientRef"), "C-7");
    EXPECT_FALSE(main_->Action("PnlSendDorvoCardsAction")->isVisible());
    // Without access control the open must not create default door rows.
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoDoor where AccountsSeq = 7"), 0);

    // Five bytes replace addresses 0 to 4; addresses 5 to 9 must keep their stored values, which
    // gives 9,8,7,6,200,5,6,7,8,9.
    log_->currentImage = {9, 8, 7, 6, 200};
    main_->AccSaveActionExecute();
    EXPECT_EQ(Locations(), "9,8,7,6,200,5,6,7,8,9");
    EXPECT_FALSE(main_->Busy);

    // The reopen further down replaces log_, so the first plug-in's log is held here for its close
    // hook.
    const std::shared_ptr<testing::FakePlugInLog> first = log_;
    bool buffersHeldAtClose = false;
    // The hook runs inside CloseGUI. The plug-in was given pointers into these buffers, so they
    // may be emptied only after that call.
    first->onCloseGUI = [this, &buffersHeldAtClose] {
        buffersHeldAtClose = !main_->AccountState().PanelData.empty() &&
                             !main_->AccountState().DorvoData.empty() &&
                             !main_->AccountState().Skyra2Data.empty();
    };
    // Saved: closing asks nothing.
    main_->AccCloseActionExecute();
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(buffersHeldAtClose);
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_EQ(main_->GuiWrapper, nullptr);
    EXPECT_TRUE(main_->AccountState().PanelData.empty());

    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(tags_.size(), 2u);  // a new proxy for the reopened account
    EXPECT_EQ(std::vector<uint8_t>(main_->AccountState().PanelData.begin(),
                                   main_->AccountState().PanelData.begin() + 5),
              (std::vector<uint8_t>{9, 8, 7, 6, 200}));
    // Closing leaves no audit line, so the list goes straight from the save to the second opening.
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{"Opened account 7|C-7|Smith",
                                                      "Saved panel config for 7|C-7|Smith",
                                                      "Opened account 7|C-7|Smith"}));
}

// A change the plug-in holds is warned of on close, open and log-off until a save takes it; the
// save clears the changed state and a later change sets it again.
TEST_F(AccountActionsTest, ASaveClearsTheChangedStateAndALaterChangeSetsIt) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    main_->AccCloseActionExecute();
    EXPECT_TRUE(boxes_.Boxes().empty()) << "opened and left as it was";
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);

    // This differs from the stored 0,1,2, which is what makes the account count as changed.
    log_->currentImage = {9, 8, 7};
    // These three actions would each drop the open account. Answering No keeps the change unsaved,
    // so the same change serves all three passes.
    for (const auto& road : std::vector<std::function<void()>>{
             [this] { main_->AccCloseActionExecute(); },
             [this] { main_->AccOpenActionExecute(); },
             [this] { main_->UsrLogOffActionExecute(); },
         }) {
        boxes_.Clear();
        boxes_.QueueAnswer(IDNO);
        road();
        // Exactly one box: after No the action must stop and not go on to ask anything else.
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Last().text, QLatin1String(kUnsavedQuestion));
        EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    }

    boxes_.Clear();
    main_->AccSaveActionExecute();
    // This open closes the saved account on the way, so a changed state left standing would bring
    // up the question here.
    main_->AccOpenActionExecute();  // the same account again: nothing to lose on the way
    EXPECT_TRUE(boxes_.Boxes().empty());
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);

    // The open above made a new plug-in, and log_ now refers to that one; the change has to be
    // made there to be noticed.
    log_->currentImage = {1};
    // Yes gives up the change, so this close goes through where the ones answered with No did not.
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
}

// The generated admin password left beside the database goes once the password is changed.
TEST_F(AccountActionsTest, TheAdminPasswordFileGoesWhenThatPasswordChanges) {
    const std::filesystem::path file = database_.FilePath().parent_path() / "admin-password.txt";
    std::ofstream(file) << "generated\n";
    // Edits the admin's row but not its password. The file must stay, because it still holds the
    // password in force.
    main_->RunUserManagement = [this](TfrmMain&) {
        database_.Exec("update Users set FullName = 'Someone' where Name = 'admin'");
    };
    main_->UsrManagementActionExecute();
    EXPECT_TRUE(std::filesystem::exists(file)) << "the password did not change";
    // Now the stored password itself differs from the one before the call, which makes the file
    // out of date.
    main_->RunUserManagement = [this](TfrmMain&) {
        database_.Exec("update Users set Password = 'another form' where Name = 'admin'");
    };
    main_->UsrManagementActionExecute();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Checks the size the plug-in is told against the real size of its host panel, first after the
// open and again after the window is resized.
TEST_F(AccountActionsTest, ThePlugInFillsTheHostPanelFromTheFirstShowAndFollowsItsSize) {
    QApplication::processEvents();
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // Showing and laying out the host panel takes events that are still queued; its size is read
    // only after they have run.
    QApplication::processEvents();
    const QWidget* host = main_->findChild<QWidget*>("pnlMain");
    ASSERT_TRUE(host->isVisible());
    // More than half the window rules out a panel that is visible but still has a small size from
    // before the layout.
    EXPECT_GT(host->width(), main_->width() / 2);
    EXPECT_GT(host->height(), main_->height() / 2);
    EXPECT_EQ(log_->guiSize, std::make_pair(host->width(), host->height()));

    const QSize before = host->size();
    // Leaves a maximised or full-screen state first, so that the resize below applies to a normal
    // window.
    main_->showNormal();
    main_->resize(main_->width() - 40, main_->height() - 30);
    QApplication::processEvents();
    // Without this check the comparison below could pass on the old size, with the resize never
    // having reached the panel.
    EXPECT_NE(host->size(), before);
    EXPECT_EQ(log_->guiSize, std::make_pair(host->width(), host->height()));
}

// The first open fills the record with access-control handlers and the test then alters a field.
// The second open, without that support, must show neither, so nothing may be carried over from
// the earlier record.
TEST_F(AccountActionsTest, EveryOpenHandsTheInitialisationRecordOverAnew) {
    answers_ = {{"SupportsDorvoControl", 1}};
    main_->AccOpenActionExecute();
    ASSERT_NE(log_->initRecord.dorvoCardHandler, nullptr);
    main_->AccountState().InitRecord.firmware100Mode =
        1;  // as a forwarding plug-in marks the host's record
    // Lets the close go on should it ask a question; this test does not check whether it does.
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();

    // Emptied before the open, because the new plug-in takes its answers when it is created.
    answers_ = {};
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(log_->initRecord.firmware100Mode, 0);
    EXPECT_EQ(log_->initRecord.dorvoCardHandler, nullptr);
    EXPECT_EQ(log_->initRecord.dorvoDoorHandler, nullptr);
}

// With both kinds of support reported, the open creates the default rows and the save stores and
// audits every part. This is the counterpart of the plain account, which gets no doors and no
// handlers.
TEST_F(AccountActionsTest, AccessControlAccountGetsItsDefaultsAndEveryAuditLine) {
    answers_ = {{"SupportsDorvoControl", 1}, {"SupportsSkyra2Control", 1}};
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // Counting distinct numbers shows that the 128 default cards do not share a card number.
    EXPECT_EQ(database_.QueryInt("select count(distinct CardNo) from DorvoCard where "
                                 "AccountsSeq = 7"),
              128);
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoDoor where AccountsSeq = 7"), 8);
    EXPECT_NE(log_->initRecord.dorvoCardHandler, nullptr);
    EXPECT_TRUE(main_->Action("PnlSendDorvoCardsAction")->isVisible());
    EXPECT_TRUE(main_->Action("PnlReceiveBiDiAction")->isVisible());

    main_->AccSaveActionExecute();
    // Still 128 after the save: the cards created by the open are stored again without being
    // doubled.
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoCard where AccountsSeq = 7"), 128);
    EXPECT_EQ(database_.QueryInt("select count(*) from SkyraRemote where Accounts_Seq = 7"), 64);
    // One line for each stored part, in this order: panel, doors, cards, remotes. The whole list
    // is compared, so an extra or repeated line fails as well.
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{
                                "Opened account 7|C-7|Smith", "Saved panel config for 7|C-7|Smith",
                                "Saved dOrvo Door config for 7|C-7|Smith",
                                "Saved dOrvo card config for 7|C-7|Smith",
                                "Saved Sky ra 2 bi-directional remote config for 7|C-7|Smith"}));
}

// The doors page stores its door records into the image while the access-control block is taken:
// one save holds the door edit.
TEST_F(AccountActionsTest, ADoorEditReachesTheAccountWithTheSaveThatFollowsIt) {
    answers_ = {{"SupportsDorvoControl", 1}};
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // A raw pointer: the log holding a lambda that owns the log would never be freed.
    testing::FakePlugInLog* plugin = log_.get();
    // The image changes only while the access-control data is fetched. A save that collected the
    // image first would store the old 0,1,2 and miss the edit.
    plugin->onGetCurrentDorvoData = [plugin] { plugin->currentImage = {9, 8, 7}; };
    main_->AccSaveActionExecute();
    EXPECT_EQ(Locations(), "9,8,7,3,4,5,6,7,8,9");
}

// Another program on the same database deletes the open account: Save stores nothing, writes no
// audit line, says why, and keeps the window's data as unsaved.
TEST_F(AccountActionsTest, SavingAnAccountDeletedElsewhereStoresAndReportsNothingSaved) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // The rows that refer to the account go first, so no row is left pointing at a deleted
    // account.
    database_.Exec("delete from AccountConfig where Accounts_Seq = 7");
    database_.Exec("delete from Accounts where Seq = 7");
    // An unsaved change gives the save something to store, and its first byte is looked for in the
    // window further down.
    log_->currentImage = {9, 8, 7};
    main_->AccSaveActionExecute();
    EXPECT_FALSE(main_->Busy);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error");
    EXPECT_EQ(boxes_.Last().text.toStdString(),
              "The client account \"C-7 (Smith)\" was deleted elsewhere and could not be saved; "
              "nothing was stored.\n\nIts data stays open in this window until it is closed.");
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts where Seq = 7"), 0);
    // Rows written for an account that no longer exists would be orphans, so the configuration
    // table must stay empty too.
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig"), 0);
    EXPECT_EQ(AuditLines(), std::vector<std::string>{"Opened account 7|C-7|Smith"});
    // The plug-in's 9 is in the window's buffer although nothing reached the database, so the
    // user's work is not lost.
    EXPECT_EQ(main_->AccountState().PanelData.at(0), 9);
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);

    // Still unsaved: closing asks first.
    boxes_.Clear();
    // No keeps the account open. That the question comes at all shows that the failed save did not
    // clear the changed state.
    boxes_.QueueAnswer(IDNO);
    main_->AccCloseActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
}

// Covers two failures: one after the plug-in exists, which has to be undone, and one before any
// plug-in is made.
TEST_F(AccountActionsTest, AFailedOpenLeavesNoPlugInOrBuffersBehind) {
    answers_ = {};
    main_->CreatePlugin = [this](const std::string& tag) {
        tags_.push_back(tag);
        log_ = std::make_shared<testing::FakePlugInLog>();
        // The throw comes from InitialiseGUI, at a time when the plug-in has been created and the
        // buffers are filled.
        log_->throwing = "InitialiseGUI";
        return std::make_unique<testing::FakeGUILayer>(log_);
    };
    // The error still reaches the caller; the checks below show that the window was put back
    // before or while it passed through.
    EXPECT_THROW(main_->AccOpenActionExecute(), std::runtime_error);
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_EQ(main_->GuiWrapper, nullptr);
    // The plug-in is closed once even though its initialisation did not finish.
    EXPECT_EQ(log_->Calls("CloseGUI"), 1);
    EXPECT_TRUE(main_->AccountState().PanelData.empty());
    EXPECT_TRUE(AuditLines().empty());

    // A stored library text that is not a module name loads nothing.
    database_.Exec("update Panels set Library = '../V90' where Seq = 1");
    // Still holds the tag of the failed open above; once cleared, it shows whether the factory is
    // reached again.
    tags_.clear();
    EXPECT_THROW(main_->AccOpenActionExecute(), std::invalid_argument);
    EXPECT_TRUE(tags_.empty());
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
}

// Neither a gap in the stored data nor a cancelled choice may get as far as a plug-in or an audit
// line.
TEST_F(AccountActionsTest, IncompleteLocationsAndCancelledChoicesOpenNothing) {
    // Leaves a hole between stored addresses. Rows missing after address 9 are completed on
    // opening, but a hole like this one refuses the open.
    database_.Exec("delete from AccountConfig where EEPROM_Address = 3");
    main_->AccOpenActionExecute();
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_EQ(boxes_.Last().text, "No stored panel data for address 3 at 2");
    EXPECT_TRUE(tags_.empty());

    // With no account chosen the open ends quietly, and the state stays as the refused open left
    // it.
    chosen_.reset();
    main_->AccOpenActionExecute();
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_TRUE(AuditLines().empty());
}

// Another instance of the program saved the open account meanwhile: Save says so before it
// writes anything. No stores nothing; Yes stores this window's data over the other.
TEST_F(AccountActionsTest, SavingOverAChangeMadeElsewhereAsksAndNoStoresNothing) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // Plain SQL stands in for the other instance. Address 5 lies outside the three bytes changed
    // here, so both changes can be told apart afterwards.
    database_.Exec(
        "update AccountConfig set Data = '55' where Accounts_Seq = 7 and EEPROM_Address = 5");
    log_->currentImage = {9, 8, 7};
    boxes_.QueueAnswer(IDNO);
    main_->AccSaveActionExecute();
    EXPECT_FALSE(main_->Busy);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Warning");
    EXPECT_EQ(boxes_.Last().text.toStdString(),
              "The client account \"C-7 (Smith)\" was changed elsewhere (by another instance of "
              "the program) since it was opened here. Nothing has been saved yet.\n\nDo you want "
              "to save the data of this window over those changes?\n\nYes: the other changes "
              "are lost.\nNo: nothing is saved; close the account and open it again to see the "
              "stored data (the changes made in this window are then lost).");
    // The 55 is still there and the 9,8,7 of this window is not, so the question came before any
    // write.
    EXPECT_EQ(Locations(), "0,1,2,3,4,55,6,7,8,9");
    EXPECT_EQ(AuditLines(), std::vector<std::string>{"Opened account 7|C-7|Smith"});

    boxes_.Clear();
    boxes_.QueueAnswer(IDYES);
    main_->AccSaveActionExecute();
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
    // Address 5 is back to 5: Yes writes the whole image of this window and not just the bytes
    // changed in it.
    EXPECT_EQ(Locations(), "9,8,7,3,4,5,6,7,8,9");
    EXPECT_EQ(AuditLines().back(), "Saved panel config for 7|C-7|Smith");

    // What this window stored is no change made elsewhere.
    boxes_.Clear();
    // The save above must count as the new known state. Compared with the data as first opened,
    // the 9,8,7 would look like a foreign change and bring up the warning.
    log_->currentImage = {1, 2, 3};
    main_->AccSaveActionExecute();
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Locations(), "1,2,3,3,4,5,6,7,8,9");
}

// A restore in another instance replaced the database file under this one: Save says that the
// database must be reopened, not only that it is read-only.
TEST_F(AccountActionsTest, SavingAfterARestoreElsewhereSaysTheDatabaseMustBeReopened) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // The copy is made in the database's own folder, so the rename stays within one file system
    // and can replace the file in one step.
    const std::filesystem::path copy = database_.Folder() / "restored.db";
    std::filesystem::copy_file(database_.FilePath(), copy);
    // The name now leads to a new file, while a connection opened earlier still refers to the
    // former one. That is the state a restore elsewhere leaves behind.
    std::filesystem::rename(copy, database_.FilePath());
    log_->currentImage = {9, 8, 7};
    main_->AccSaveActionExecute();
    EXPECT_FALSE(main_->Busy);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error");
    EXPECT_EQ(boxes_.Last().text.toStdString(),
              "The client database was restored from a backup (by another instance of the "
              "program) after this window opened it, so the client account \"C-7 (Smith)\" "
              "could not be saved; nothing was stored.\n\nThe database must be reopened: close "
              "the program and start it again to work with the restored database.");
    EXPECT_EQ(Locations(), "0,1,2,3,4,5,6,7,8,9");
}

// Closing, opening and logging off all have to end the connection first. Without the right to do
// so they must leave the account, the plug-in and the connected state alone.
TEST_F(AccountActionsTest, ARefusedDisconnectionKeepsTheAccountOpen) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // The connection is only set in the state; no panel is involved.
    main_->AccountState().SessionState = kConnected;
    main_->AccountState().PanelConnected = true;
    // The user loses the right to disconnect.
    database_.Exec(
        "delete from UserGroups_UGPs where UGPs_Seq = (select Seq from "
        "UserGroupPermissions where Key = 'CONNECT_PANEL')");
    // Reads the group's rights again, because the SQL above changed the table and not the records
    // the session has already loaded.
    main_->Session()->Handlers().userGroupsUGPs.SelectByGroup(main_->CurrentUser.UserGroups_Seq);
    for (auto action : {&TfrmMain::AccCloseActionExecute, &TfrmMain::AccOpenActionExecute,
                        &TfrmMain::UsrLogOffActionExecute}) {
        boxes_.Clear();
        // Yes agrees to the disconnection, so what stops the action is the missing right and not
        // the answer.
        boxes_.QueueAnswer(IDYES);
        ((*main_).*action)();
        // The question comes first and the refusal second; the order is checked by index below.
        ASSERT_EQ(boxes_.Boxes().size(), 2u);
        EXPECT_EQ(boxes_.Boxes()[0].text, QLatin1String(kDisconnectQuestion));
        EXPECT_EQ(boxes_.Boxes()[1].text, QLatin1String(kAccessDeniedText));
        EXPECT_EQ(main_->AccountState().SessionState, kConnected);
        EXPECT_NE(main_->GuiWrapper, nullptr);
    }
    main_->AccountState().PanelConnected = false;  // nothing real to take down
}

// The account is opened while the rights are still there. After that each action must be refused
// on its own, even with an account already open.
TEST_F(AccountActionsTest, SaveAndEditAskForTheirKeys) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    database_.Exec(
        "delete from UserGroups_UGPs where UGPs_Seq in (select Seq from "
        "UserGroupPermissions where Key in ('O_CLIENTS', 'AM_CLIENTS', 'AMD_USERS', "
        "'AMD_PERMGROUPS'))");
    // The session holds its rights in memory, so they are loaded again after the deletion.
    main_->Session()->Handlers().userGroupsUGPs.SelectByGroup(main_->CurrentUser.UserGroups_Seq);
    bool edited = false;
    // Assigns and returns true in one step: the flag records a call, and the result would count as
    // an accepted edit.
    main_->RunEditAccount = [&edited](TfrmMain&, Account&) { return edited = true; };
    for (auto action : {&TfrmMain::AccSaveActionExecute, &TfrmMain::AccEditActionExecute,
                        &TfrmMain::UsrManagementActionExecute}) {
        boxes_.Clear();
        ((*main_).*action)();
        EXPECT_EQ(boxes_.Last().text, QLatin1String(kAccessDeniedText));
    }
    // The refusal came before the edit dialog was run, and not merely in addition to it.
    EXPECT_FALSE(edited);
    EXPECT_EQ(AuditLines(), std::vector<std::string>{"Opened account 7|C-7|Smith"});
}

TEST_F(AccountActionsTest, LogOffClosesTheAccountAndThreeFailedLoginsEndTheProgram) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // All three attempts are queued before the log-off, since the login dialogs run inside that
    // one call and the test gets no turn between them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        dialogs_.Expect([](QWidget* dialog) {
            ModalDialogDriver::SetLineEdit(dialog, "txtUsername", "admin");
            ModalDialogDriver::SetLineEdit(dialog, "txtPassword", "wrong");
            ModalDialogDriver::ClickButton(dialog, "btnLoginOk");
        });
    }
    boxes_.QueueAnswer(IDYES);
    main_->UsrLogOffActionExecute();
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_EQ(main_->GuiWrapper, nullptr);
    // After the third wrong password the window is hidden and marked as terminated, so there is no
    // further login to answer.
    EXPECT_FALSE(main_->isVisible());
    EXPECT_TRUE(main_->Terminated());
}

// Among other accounts, the chosen one opens with its own rows, and the open leaves no
// transaction behind on the window's connection.
TEST_F(AccountActionsTest, AnAccountChosenAmongManyOpensWithItsOwnRows) {
    // The neighbours' numbers lie on both sides of 7, so picking the first or the last account
    // would be noticed.
    for (const int seq : {6, 8}) {
        const std::string s = std::to_string(seq);
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, "
            "FirmwareDisplay) values (" +
            s + ", 1, 'C-" + s + "', 'Other', '2.80', '2.80')");
        // The neighbours hold 100 to 119 at addresses 0 to 19. None of these values occurs in
        // account 7, so a row taken from them stands out.
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < 19) insert "
            "into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) select " +
            s + ", a, 100 + a, 'D' from n");
    }
    answers_ = {{"SupportsDorvoControl", 1}};
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(main_->AccountState().OpenAccount.Seq, 7);
    EXPECT_EQ(Label("lblClientRef"), "C-7");
    EXPECT_EQ(Label("lblClientName"), "Smith");
    EXPECT_EQ(main_->AccountState().PanelDataLength, 6622);
    // Would be 109 if the row had come from one of the other accounts.
    EXPECT_EQ(main_->AccountState().PanelData.at(9), 9);
    EXPECT_EQ(main_->AccountState().Locations.size(), 6621u);
    // The default cards are created during the open and must be written for the chosen account
    // only.
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoCard where AccountsSeq <> 7"), 0);
    // SQLite answers non-zero while no transaction is open. One left behind could keep other users
    // of the database from writing.
    EXPECT_NE(sqlite3_get_autocommit(main_->Session()->Connection()), 0);
    EXPECT_EQ(AuditLines(), std::vector<std::string>{"Opened account 7|C-7|Smith"});
}

TEST_F(AccountActionsTest, OpenShowsTheClientListInClearAndOpensTheChosenAccount) {
    // Without the hook the action shows its real client window, which the step queued below then
    // operates.
    main_->ChooseClientAccount = nullptr;
    QStringList shown;
    dialogs_.Expect([&shown](QWidget* window) {
        auto* list = qobject_cast<TfrmClientManagement*>(window);
        ASSERT_NE(list, nullptr);
        const ClientGridModel& model = list->GridModel();
        // The fixture stored these texts scrambled, so reading C-7 and Smith here shows that the
        // list turns them back for display.
        for (int column : {0, 1}) {
            shown << model.data(model.index(0, column), Qt::DisplayRole).toString();
        }
        // The step selects no row itself; the list holds a single account, and that is the one
        // expected to open.
        ModalDialogDriver::ClickButton(window, "btnClientManagementOpen");
    });
    main_->AccOpenActionExecute();
    EXPECT_EQ(shown, (QStringList{"C-7", "Smith"}));
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(main_->AccountState().OpenAccount.Seq, 7);
}

}  // namespace
}  // namespace corvane::app
