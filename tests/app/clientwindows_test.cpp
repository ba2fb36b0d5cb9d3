// The client list, template and user management windows, driven through their controls on a
// generated database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/audittrail.h"
#include "app/formclientmanagement.h"
#include "app/formmain.h"
#include "app/formnewclientacc.h"
#include "app/formusermanagement.h"
#include "app/templatestore.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/clock.h"
#include "common/security/basicencrypt.h"
#include "common/windows/modalresult.h"
#include "database/clientdatabase.h"
#include "database/qfieldtext.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

// Finds the button by object name below the window and clicks it as a user would, running its
// handlers before returning. A wrong name fails the test, but the assertion leaves just this
// helper, so the caller goes on. QPushButton::click() does nothing on a disabled button, so
// callers must check the effect.
void Click(QWidget* window, const char* name) {
    QPushButton* button = window->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// Reads the column through the model's display role, top to bottom, so the result has the current
// sort and filter applied. An empty filter result is not an empty list: the model then still gives
// one row with blank text.
QStringList ColumnTexts(const TfrmClientManagement& list, int column) {
    QStringList texts;
    const ClientGridModel& model = list.GridModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        texts << model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    return texts;
}

// A database with client accounts stored as the program stores them, and the hooks of the list.
class ClientListWindowTest : public ::testing::Test {
protected:
    // Inserts one account and returns its new Seq. Code and name may repeat between calls, so the
    // Seq is what tells accounts apart afterwards.
    int64_t Add(const char16_t* code, const char16_t* name, int locations) {
        Account account{};
        database::SetFieldQString(account.Code, QString::fromUtf16(code));
        database::SetFieldQString(account.Name, QString::fromUtf16(name));
        database::SetFieldQString(account.Firmware, QStringLiteral("2.80"));
        database::SetFieldQString(account.FirmwareDisplay, QStringLiteral("2.80"));
        account.Panels_Seq = 1;
        // Scrambling has to follow the field assignments and precede Insert; otherwise the row
        // would hold plain text where the list expects the stored form.
        security::ScrambleAccount(account);
        database::CAccountHandler accounts(connection_.Handle());
        const int64_t seq = accounts.Insert(account);
        // Locations get consecutive addresses from 0: with 3 the rows are 0, 1 and 2, each holding
        // '1'. With 0 no row is written, which gives an account that cannot be opened for lack of
        // panel data.
        for (int address = 0; address < locations; ++address) {
            database_.Exec(
                "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
                "values (" +
                std::to_string(seq) + ", " + std::to_string(address) + ", '1', 'D')");
        }
        return seq;
    }

    // Builds hooks that record into the fixture instead of opening other windows. They capture
    // this, so a list using them must be gone before the fixture is. denied_ is looked up at the
    // moment of the call, which lets a test change permissions while the window is open.
    ClientListHooks Hooks() {
        ClientListHooks hooks;
        hooks.permission = [this](const char* key) {
            return denied_.contains(key) ? database::PermissionAnswer::kDenied
                                         : database::PermissionAnswer::kGranted;
        };
        hooks.audit = [this](const QString& line) { audit_ << line; };
        // Keeps the Seq of the account handed over and returns false without changing it, so the
        // database stays as it was.
        hooks.editAccount = [this](QWidget*, const Account& account) {
            edited_.push_back(account.Seq);
            return false;
        };
        // The title and the number of grid rows are joined with a colon, so a single string shows
        // both: one account gives a text ending in ":1".
        hooks.print = [this](const QTableWidget& grid, const QString& title) {
            printed_ << title + ":" + QString::number(grid.rowCount());
        };
        return hooks;
    }

    // Makes the row of the account with that Seq current.
    static void SelectSeq(TfrmClientManagement& list, int64_t seq) {
        // A grid row is not a position in the account list once sorting or filtering applies, so
        // StorePosition translates it before the Seq is compared. The loop runs to ShownCount
        // rather than rowCount because the blank row of an empty result stands for no account.
        for (int row = 0; row < list.GridModel().ShownCount(); ++row) {
            if (list.List().At(list.GridModel().StorePosition(row)).seq == seq) {
                list.strgrdAccounts()->setCurrentIndex(list.GridModel().index(row, 0));
                return;
            }
        }
        ADD_FAILURE() << "no row for " << seq;
    }

    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    // Initialised from database_, so it must stay declared after it. Members are destroyed in
    // reverse order, which also closes this connection before the database object goes away.
    database::ClientDatabase connection_ = database::ClientDatabase::Open(database_.FilePath());
    testkit::MessageBoxRecorder boxes_;
    QStringList denied_;
    QStringList audit_;
    QStringList printed_;
    std::vector<int64_t> edited_;
};

TEST_F(ClientListWindowTest, OpenEditAndDeleteActOnTheChosenRowWhenCodesRepeat) {
    // The two accounts share a code but differ in name and in number of locations, 3 against 5, so
    // acting on the wrong one shows up in the checks below.
    const int64_t first = Add(u"DUP", u"First", 3);
    const int64_t second = Add(u"DUP", u"Second", 5);
    {
        TfrmClientManagement list(connection_.Handle(), Hooks());
        EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"DUP", "DUP"}));
        // Both rows are chosen in turn, so code that looked the account up by its code would
        // return the same one twice and fail. After the first pass result() may already be mrOk;
        // the Seq in the loaded records is what proves the second open.
        for (int64_t chosen : {second, first}) {
            SelectSeq(list, chosen);
            EXPECT_EQ(list.GetSelectedAccount().Seq, chosen);
            Click(&list, "btnClientManagementEdit");
            Click(&list, "btnClientManagementOpen");
            EXPECT_EQ(list.result(), windows::mrOk);
            // Must be fatal, because front() on an empty vector is undefined.
            ASSERT_FALSE(list.accountConfigHandler().Records.empty());
            EXPECT_EQ(list.accountConfigHandler().Records.front().Accounts_Seq, chosen);
        }
        EXPECT_EQ(edited_, (std::vector<int64_t>{second, first}));
    }
    TfrmClientManagement list(connection_.Handle(), Hooks());
    SelectSeq(list, second);
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click handler runs. Answering No must leave both accounts in place.
    boxes_.QueueAnswer(IDNO);
    Click(&list, "btnClientManagementDelete");
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts"), 2);
    SelectSeq(list, second);
    boxes_.QueueAnswer(IDYES);
    Click(&list, "btnClientManagementDelete");
    EXPECT_EQ(boxes_.Last().text, kDeleteClientQuestion);
    EXPECT_EQ(boxes_.Last().caption, "Question");
    EXPECT_EQ(database_.QueryInt("select group_concat(Seq) from Accounts"), first);
    // The 3 rows are the locations Add wrote for the first account, so the delete did not reach
    // the other account with the same code.
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = " +
                                 std::to_string(first)),
              3);
    // Exact comparison with a one-entry list: the refused delete, and the edits and opens of the
    // earlier window, must add no audit line. The code and name appear in plain text although the
    // row is stored scrambled.
    EXPECT_EQ(audit_, QStringList{QStringLiteral("Deleted account %1|DUP|Second").arg(second)});
    EXPECT_EQ(ColumnTexts(list, 1), QStringList{"First"});
}

TEST_F(ClientListWindowTest, EachActionAsksForItsKeyAndPrintingNeedsTheOpenKey) {
    const int64_t seq = Add(u"C-1", u"Carol", 0);
    // Three keys are denied and four buttons are tried, so printing has to be refused through one
    // of the same keys.
    denied_ = {"O_CLIENTS", "D_CLIENTS", "AM_CLIENTS"};
    TfrmClientManagement list(connection_.Handle(), Hooks());
    for (const char* button : {"btnClientManagementOpen", "btnPrintClients",
                               "btnClientManagementDelete", "btnClientManagementEdit"}) {
        SCOPED_TRACE(button);
        // Without this the message of the previous button would still be the last one and could
        // satisfy the check for a button that showed nothing.
        boxes_.Clear();
        Click(&list, button);
        EXPECT_EQ(boxes_.Last().text, "Access denied.");
    }
    // The refusal has to come before the hooks are called and before the row is touched, not
    // merely be reported alongside the action.
    EXPECT_TRUE(printed_.isEmpty());
    EXPECT_TRUE(edited_.empty());
    EXPECT_EQ(
        database_.QueryInt("select count(*) from Accounts where Seq = " + std::to_string(seq)), 1);

    // The window is kept open on purpose for what follows: the permission hook reads denied_ at
    // each click, so the same buttons now pass.
    denied_.clear();
    Click(&list, "btnPrintClients");
    EXPECT_EQ(printed_, QStringList{"Corvane 2 Client Accounts Report:1"});
    boxes_.Clear();
    Click(&list, "btnClientManagementOpen");  // no stored locations
    EXPECT_EQ(boxes_.Last().text, kNoPanelDataText);
    EXPECT_EQ(boxes_.Last().flags, MB_ICONWARNING);
    // A failed open must not leave the window with the result that callers take as an account
    // being chosen.
    EXPECT_NE(list.result(), windows::mrOk);
}

TEST_F(ClientListWindowTest, SortButtonsGiveTheOrderTheirCaptionsSay) {
    // Inserted as b, a, c, which is neither ascending nor descending, so an unsorted list cannot
    // match either expected order. The names mix upper and lower case for the name sort further
    // down.
    Add(u"b", u"Bob", 1);
    Add(u"a", u"alice", 1);
    Add(u"c", u"Carl", 1);
    TfrmClientManagement list(connection_.Handle(), Hooks());
    EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"c", "b", "a"}));  // as opened: largest first
    EXPECT_FALSE(list.strgrdAccounts()->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(list.findChild<QPushButton*>("btnClientManagementSortUp")->text(), "Asc..");
    Click(&list, "btnClientManagementSortUp");
    EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"a", "b", "c"}));
    Click(&list, "btnClientManagementSortDown");
    EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"c", "b", "a"}));

    // A header click orders by that column, largest first, and makes it the filter attribute;
    // a second click turns the order.
    list.strgrdAccountsFixedCellClick(1);
    EXPECT_EQ(list.cbxClientFilterType()->currentIndex(), 1);
    // The order ignores case. By character code "alice" would come first when sorting largest
    // first, because 'a' (97) is above 'C' (67); here it is last.
    EXPECT_EQ(ColumnTexts(list, 1), (QStringList{"Carl", "Bob", "alice"}));
    EXPECT_EQ(list.strgrdAccounts()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    list.strgrdAccountsFixedCellClick(1);
    EXPECT_EQ(ColumnTexts(list, 1), (QStringList{"alice", "Bob", "Carl"}));
    EXPECT_EQ(list.strgrdAccounts()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // The filter works on column 1, which the header click selected. It matches anywhere in the
    // text and ignores case: "L" is found in "alice" and "Carl" but not in "Bob", and the
    // ascending order is kept.
    list.txtClientFilterValue()->setText("L");
    EXPECT_EQ(ColumnTexts(list, 1), (QStringList{"alice", "Carl"}));
    EXPECT_EQ(list.stbClientAccountsInfo()->currentMessage(), "2 items");
    list.txtClientFilterValue()->setText("zzz");
    // With no match the grid shows one blank row, while the status text counts 0. Open and the
    // grid itself are disabled so that this row cannot be used as an account.
    EXPECT_EQ(ColumnTexts(list, 1), QStringList{""});
    EXPECT_EQ(list.stbClientAccountsInfo()->currentMessage(), "0 items");
    EXPECT_FALSE(list.findChild<QPushButton*>("btnClientManagementOpen")->isEnabled());
    EXPECT_FALSE(list.strgrdAccounts()->isEnabled());
}

// The template and user windows behind the main window's actions, with a fake plug-in.
class MainWindowWindowsTest : public ::testing::Test {
protected:
    // Prepares the rows, clock and environment first, then builds the main window and logs in. The
    // later steps need the session that the login creates.
    MainWindowWindowsTest() {
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, "
            "FirmwareDisplay) values (7, 1, 'C-7', 'Smith', '2.80', '2.80')");
        // Writes addresses 0 to 9 with the address itself as data, so a byte read from the wrong
        // place is visible in the image.
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < "
            "9) insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
            "select 7, a, a, 'D' from n");
        // Noon on a fixed day in local time; the creation date of a saved template is checked
        // against it.
        clock_.SetWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(
            QDateTime(QDate(2026, 12, 17), QTime(12, 0)).toMSecsSinceEpoch())));
        environment_.databasePath = database_.FilePath();
        environment_.clock = &clock_;
        main_ = std::make_unique<TfrmMain>(environment_);
        // The login dialog is modal, so its handler must be queued before LoginUser blocks on it.
        testing::ExpectAdminLogin(dialogs_);
        // A non-fatal check, since GoogleTest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(main_->LoginUser());
        // The protected texts are stored scrambled, as the program writes them.
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        accounts.SelectAll();
        Account account = accounts.Records.at(0);
        // The row was inserted as plain text, so it is marked as not scrambled before
        // ScrambleAccount converts it and Update writes it back.
        account.IsScrambled = 0;
        security::ScrambleAccount(account);
        accounts.Update(account);
        // Runs when the program asks for a plug-in, so log_ is null until then, and a further
        // plug-in would replace it. Sharing the log with the fake lets a test read or set it from
        // outside.
        main_->CreatePlugin = [this](const std::string&) {
            log_ = std::make_shared<testing::FakePlugInLog>();
            return std::make_unique<testing::FakeGUILayer>(log_);
        };
    }

    // Takes the permission away from every group by deleting its links, then reloads the session's
    // records for the current user's group. Without the reload the session would go on with the
    // links it had read before. Needs a logged-in user.
    void Deny(const char* key) {
        database_.Exec(
            "delete from UserGroups_UGPs where UGPs_Seq in (select Seq from "
            "UserGroupPermissions where Key = '" +
            std::string(key) + "')");
        main_->Session()->Handlers().userGroupsUGPs.SelectByGroup(
            main_->CurrentUser.UserGroups_Seq);
    }

    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    platform::ManualClock clock_;
    AppEnvironment environment_ = DefaultEnvironment();
    // Declared after the database, clock and environment it works with, so it is destroyed before
    // them; the environment holds a pointer to clock_.
    std::unique_ptr<TfrmMain> main_;
    std::shared_ptr<testing::FakePlugInLog> log_;
};

TEST_F(MainWindowWindowsTest, TheClientListsEditRunsTheWizardOnTheChosenAccount) {
    dialogs_.Expect([this](QWidget* window) {
        auto* list = qobject_cast<TfrmClientManagement*>(window);
        ASSERT_NE(list, nullptr);
        // Queued from inside the outer handler, because the wizard opens during the Edit click
        // below and that click does not return until the wizard is closed.
        dialogs_.Expect([](QWidget* wizard) {
            EXPECT_NE(qobject_cast<TfrmNewClientAccount*>(wizard), nullptr);
            ModalDialogDriver::Reject(wizard);
        });
        Click(window, "btnClientManagementEdit");
        Click(window, "btnClientManagementDone");
    });
    main_->AccOpenActionExecute();
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    // Shows that both dialogs really appeared; a handler left over would mean its checks had not
    // run.
    EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
}

// The list's Open reads the chosen account's locations; the open takes them from the list and
// reads them no second time.
TEST_F(MainWindowWindowsTest, AnAccountOpenedFromTheListIsReadOnce) {
    database_.Exec(
        "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, FirmwareDisplay) values "
        "(8, 1, 'C-8', 'Jones', '2.80', '2.80')");
    // Account 8 holds 200 at address 0 where account 7 holds 0, so loading the wrong account
    // changes the first byte of the image.
    database_.Exec(
        "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) values "
        "(8, 0, 200, 'D')");
    int locationReads = 0;
    // SQLite calls back as a statement starts to run. The callback is a plain C function pointer,
    // so the lambda can capture nothing and gets the counter through the context pointer.
    sqlite3_trace_v2(
        main_->Session()->Connection(), SQLITE_TRACE_STMT,
        [](unsigned, void* reads, void* statement, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            // sqlite3_sql may return null. The search is case-sensitive and looks for reads, so an
            // insert into AccountConfig is not counted.
            if (sql != nullptr &&
                std::string_view(sql).find("FROM AccountConfig") != std::string_view::npos) {
                ++*static_cast<int*>(reads);
            }
            return 0;
        },
        &locationReads);
    dialogs_.Expect([](QWidget* window) {
        auto* list = qobject_cast<TfrmClientManagement*>(window);
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GridModel().ShownCount(); ++row) {
            // A missing row is not reported here; the check on the open account's Seq below would
            // catch it.
            if (list->List().At(list->GridModel().StorePosition(row)).seq == 7) {
                list->strgrdAccounts()->setCurrentIndex(list->GridModel().index(row, 0));
            }
        }
        Click(window, "btnClientManagementOpen");
    });
    main_->Action("AccOpenAction")->trigger();
    // The trace points at a local variable while the connection lives on in the fixture, so it is
    // removed before the assertions, which may return early.
    sqlite3_trace_v2(main_->Session()->Connection(), 0, nullptr, nullptr);
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(main_->AccountState().OpenAccount.Seq, 7);
    const std::vector<uint8_t>& image = main_->AccountState().PanelData;
    // Guards the iterator arithmetic in the next check, which needs at least ten bytes.
    ASSERT_GE(image.size(), 10u);
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 10),
              (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(locationReads, 1);
}

TEST_F(MainWindowWindowsTest, ATemplateIsSavedFromTheOpenAccountListedAndRemoved) {
    // Answers the choice of account directly, so no client list window opens and no dialog handler
    // is needed for it.
    main_->ChooseClientAccount = [](TfrmMain&) { return std::optional<int64_t>(7); };
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // Possible just after the open, which creates the plug-in and with it log_. These three bytes
    // replace the start of the account's image: 0,1,2,3... becomes 9,8,7,3... in the saved
    // template.
    log_->currentImage = {9, 8, 7};
    // Taken after the account is open, so the lines compared later come from the saving alone.
    const int64_t auditStart = database_.LastAuditSeq();
    // The same name is saved twice. The first attempt succeeds and the second has to be refused
    // with the name-taken message, leaving one template and one audit line.
    for (const char* name : {"Shop", "Shop"}) {
        dialogs_.Expect([name](QWidget* dialog) {
            ModalDialogDriver::SetLineEdit(dialog, "txtName", name);
            ModalDialogDriver::SetLineEdit(dialog, "txtDescription", "Small shop");
            dialog->findChild<QPlainTextEdit*>("mmoComment")->setPlainText("Two doors");
            ModalDialogDriver::ClickButton(dialog, "btnSaveTemplateSave");
        });
        main_->Action("TemplateSaveAction")->trigger();
    }
    EXPECT_EQ(boxes_.Last().text, kTemplateNameTakenText);
    EXPECT_EQ(database_.QueryText("select DateCreated || '|' || Description || '|' || Comment "
                                  "from Templates where TemplateName = 'Shop'"),
              "17/12/2026|Small shop|Two doors");
    // The inner select sorts the rows before group_concat joins them, and Number < 10 limits the
    // text to the bytes whose values are known.
    EXPECT_EQ(database_.QueryText("select group_concat(Data) from (select Data from TemplateData "
                                  "where Templates_Seq = (select Seq from Templates where "
                                  "TemplateName = 'Shop') and Number < 10 order by Number)"),
              "9,8,7,3,4,5,6,7,8,9");
    // The account's ten rows opened as its model's whole image.
    EXPECT_EQ(database_.QueryInt("select count(*) from TemplateData where Templates_Seq = (select "
                                 "Seq from Templates where TemplateName = 'Shop')"),
              6621);
    EXPECT_EQ(database_.AuditLinesAfter(auditStart),
              std::vector<std::string>{"Saved template Shop from account 7|C-7|Smith"});

    // The list shows descriptions; Edit and Remove want the template key.
    Deny("A_TEMPLATES");
    dialogs_.Expect([this](QWidget* window) {
        auto* list = window->findChild<QTreeWidget*>("lvwTemplates");
        auto* system = window->findChild<QCheckBox*>("chkSystemTemplates");
        EXPECT_TRUE(system->isChecked());
        // The box starts checked; clearing it leaves the one template just saved, which is
        // therefore not listed as a system template.
        system->click();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), "Small shop");
        list->setCurrentItem(list->topLevelItem(0));
        Click(window, "btnMaintainTemplatesRemove");
        EXPECT_EQ(boxes_.Last().text, "Access denied.");
        ModalDialogDriver::Reject(window);
    });
    main_->Action("TemplateMaintAction")->trigger();
    EXPECT_EQ(database_.QueryInt("select count(*) from Templates where TemplateName = 'Shop'"), 1);
}

TEST_F(MainWindowWindowsTest, UserWindowsGuardAdminAndWritePermissionsAtOnce) {
    dialogs_.Expect([this](QWidget* window) {
        auto* users = window->findChild<QTreeWidget*>("lvwUsers");
        auto* remove = window->findChild<QPushButton*>("btnUserManagementRemove");
        ASSERT_GE(users->topLevelItemCount(), 1);
        EXPECT_EQ(users->currentItem()->text(0), "admin");
        EXPECT_FALSE(remove->isEnabled());

        // Editing admin: name and group fixed, both password boxes empty keep the password.
        const std::string before =
            database_.QueryText("select Password from Users where Name = 'admin'");
        dialogs_.Expect([](QWidget* dialog) {
            EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtNewUserName")->isEnabled());
            EXPECT_FALSE(dialog->findChild<QComboBox*>("cbxNewUserGroup")->isEnabled());
            ModalDialogDriver::SetLineEdit(dialog, "txtNewUserFullName", "Chief");
            ModalDialogDriver::ClickButton(dialog, "btnNewUserOK");
        });
        Click(window, "btnUserManagementEdit");
        // SQLite yields 1 for a true comparison, so "Chief|1" means the full name changed and the
        // password did not.
        EXPECT_EQ(database_.QueryText("select FullName || '|' || (Password = '" + before +
                                      "') from Users where Name = 'admin'"),
                  "Chief|1");

        // A new group: its boxes write links at once; System Admin's boxes are read-only.
        dialogs_.Expect([](QWidget* dialog) {
            ModalDialogDriver::SetLineEdit(dialog, "txtUserGroupName", "Operators");
            ModalDialogDriver::ClickButton(dialog, "btnUserGroupOK");
        });
        Click(window, "btnPermissionGroupNew");
        auto* groups = window->findChild<QTreeWidget*>("lvwGroups");
        auto* system = window->findChild<QTreeWidget*>("lvwSysPerm");
        // System Admin is there from the start and Operators was just added; both lookups by name
        // below take front(), which needs a match.
        ASSERT_EQ(groups->topLevelItemCount(), 2);
        groups->setCurrentItem(groups->findItems("System Admin", Qt::MatchExactly).front());
        EXPECT_FALSE(system->isEnabled());
        EXPECT_EQ(system->topLevelItem(0)->checkState(0), Qt::Checked);
        groups->setCurrentItem(groups->findItems("Operators", Qt::MatchExactly).front());
        ASSERT_TRUE(system->isEnabled());
        EXPECT_EQ(system->topLevelItem(0)->checkState(0), Qt::Unchecked);
        // Changing the check state from code emits the same item signal as a user's click. The
        // link is counted while the window is still open, so it cannot depend on closing it.
        system->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(database_.QueryInt("select count(*) from UserGroups_UGPs l join UserGroups g on "
                                     "g.Seq = l.UserGroups_Seq where g.Name = 'Operators'"),
                  1);
        ModalDialogDriver::Reject(window);
    });
    const int64_t auditStart = database_.LastAuditSeq();
    main_->Action("UsrManagementAction")->trigger();
    // The lines follow the order of the actions. Filling the boxes when another group is selected
    // must not count as granting, or there would be more than one "Granted permission" line.
    EXPECT_EQ(
        database_.AuditLinesAfter(auditStart),
        (std::vector<std::string>{"Updated user admin", "Created user group Operators",
                                  "Granted permission CONNECT_PANEL to user group Operators"}));
}

TEST_F(MainWindowWindowsTest, AGroupManagerGetsTheGroupPagesOnly) {
    // Removes the one key for users and leaves the group's other links, so the window still opens,
    // with page 0 disabled and page 1 visible.
    Deny("AMD_USERS");
    dialogs_.Expect([](QWidget* window) {
        auto* pages = window->findChild<QTabWidget*>("pgcUserManagement");
        ASSERT_NE(qobject_cast<TfrmUserGroupManagement*>(window), nullptr);
        EXPECT_FALSE(pages->isTabEnabled(0));
        EXPECT_TRUE(pages->isTabVisible(1));
        EXPECT_NE(window->findChild<QPushButton*>("btnPrintUserGroups"), nullptr);
        ModalDialogDriver::Reject(window);
    });
    main_->Action("UsrManagementAction")->trigger();
}

}  // namespace
}  // namespace corvane::app
