// The client-file chooser, the import conflict dialog and the Export and Import Clients commands
// of the main window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/formclientimportconflict.h"
#include "app/formimportexportclients.h"
#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "common/windows/modalresult.h"
#include "database/accounthandler.h"
#include "database/qfieldtext.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;
using database::FieldQString;
using testkit::ModalDialogDriver;

// Fields not set here stay zero or empty, and the texts are in clear; a test that needs stored
// form scrambles the account itself. The second address line is filled so that the conflict dialog
// has an address to show.
Account MakeAccount(int64_t seq, const QString& code, const QString& name) {
    Account account{};
    account.Seq = seq;
    database::SetFieldQString(account.Code, code);
    database::SetFieldQString(account.Name, name);
    database::SetFieldQString(account.Firmware, QStringLiteral("2.80"));
    database::SetFieldQString(account.Address2, QStringLiteral("High Street"));
    return account;
}

// Reads the top-level rows from top to bottom as they stand, so comparing the result with a list
// checks the sort order as well as the contents.
QStringList Column(const QTreeWidget& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        texts << list.topLevelItem(row)->text(column);
    }
    return texts;
}

TEST(ClientImportConflictTest, KeepIsTheDefaultAndNewCodesAreChecked) {
    testkit::MessageBoxRecorder boxes;
    // The dialog is given a pointer to this list, so the list is declared before the dialog and
    // outlives it.
    const std::vector<Account> known = {MakeAccount(1, "Shop-1", "Old"),
                                        MakeAccount(2, "Shop-2", "Other")};
    TfrmClientImportConflict dialog(nullptr, known[0], MakeAccount(0, "Shop-1", "New"));
    dialog.ExistingAccounts = &known;
    EXPECT_TRUE(dialog.rdbKeep()->isChecked());
    EXPECT_FALSE(dialog.txtRef()->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel*>("lblNewName")->text(), "New");
    // The box shows five lines, of which MakeAccount fills the second: the leading break ends an
    // empty first line, and the three at the end leave lines three to five empty.
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("txtCurrAdd")->toPlainText(),
              "\nHigh Street\n\n\n");

    // Choosing Create is what opens the code field for typing; under Keep it was disabled.
    dialog.rdbCreate()->setChecked(true);
    EXPECT_TRUE(dialog.txtRef()->isEnabled());
    // The rows cover an empty code, a blank one, a clash, an overlong one and a good one. "
    // shop-2" clashes with "Shop-2" although it differs in letter case and has a leading space,
    // and 46 characters is one past the limit of 45. The accepted row has to stay last, because
    // the checks after the loop expect its text in the field.
    const struct {
        QString code;
        QString message;  // empty: accepted
    } cases[] = {
        {"", "Please enter a new Client Reference for this client."},
        {"  ", "Please enter a new Client Reference for this client."},
        {" shop-2",
         "The Reference Code entered already exists in the database, please enter a "
         "different reference code and try again."},
        {QString(46, u'x'),
         "The Reference Code entered is longer than 45 characters, please "
         "enter a shorter reference code and try again."},
        {" Shop-3 ", ""},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        // The result is reset before each row, so that mrOk can come only from this row's click
        // and a refusal is seen as an unchanged mrNone.
        dialog.setResult(windows::mrNone);
        dialog.txtRef()->setText(c.code);
        dialog.btnOKClick();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(dialog.result(), windows::mrOk);
        } else {
            EXPECT_EQ(boxes.Last().text, c.message) << c.code.toStdString();
            EXPECT_EQ(dialog.result(), windows::mrNone);
        }
    }
    EXPECT_EQ(dialog.Answer().choice, ConflictChoice::kCreate);
    // The answer carries the code as it was typed, with the spaces at both ends.
    EXPECT_EQ(dialog.Answer().newCode, " Shop-3 ");

    // A typed code stays when Keep is chosen again, and OK then closes at once.
    dialog.rdbKeep()->setChecked(true);
    EXPECT_FALSE(dialog.txtRef()->isEnabled());
    EXPECT_EQ(dialog.txtRef()->text(), " Shop-3 ");
    EXPECT_EQ(dialog.Answer().choice, ConflictChoice::kKeep);

    // The open client cannot be overwritten.
    dialog.rdbOverwrite()->setChecked(true);
    // Overwrite is chosen before it is forbidden, so this checks more than the greyed button: the
    // choice already made has to fall back to Keep.
    dialog.SetOverwriteAllowed(false);
    EXPECT_FALSE(dialog.rdbOverwrite()->isEnabled());
    EXPECT_EQ(dialog.Answer().choice, ConflictChoice::kKeep);
}

TEST(ClientImportConflictTest, OnlyOkEndsTheDialog) {
    TfrmClientImportConflict dialog(nullptr, MakeAccount(1, "A", "a"), MakeAccount(0, "A", "b"));
    dialog.show();
    // The call goes through the QDialog base, where reject is public and virtual, so it reaches
    // the dialog's own handling whatever access the derived class gives it. A plain QDialog would
    // hide itself here, which is why still being visible proves that the request was ignored.
    static_cast<QDialog&>(dialog).reject();  // Escape and the close box
    EXPECT_TRUE(dialog.isVisible());
    dialog.grab().save("/tmp/i41-conflict.png");
}

// Gives the chooser a real client file on disk with three clients, and stands in for the file
// picker and the printer with callbacks that record what they were asked. Tests change the file
// through SQL and open it again through the chooser.
class ClientFileChooserTest : public ::testing::Test {
protected:
    ClientFileChooserTest() {
        // The client rows go into a copy of the template, which already has the tables of an
        // exchange file.
        testing::CopyExchangeTemplateTo(file_);
        // Codes scrambled as the program writes them, since the file has a MetaData row.
        for (const auto& [seq, code, name, date] :
             std::vector<std::tuple<int, QString, QString, QString>>{
                 {3, "B-1", "zulu", "02/01/2026"},
                 {5, "a-2", "Alpha", "01/02/2026"},
                 {9, "C-3", "mike", "15/12/2025"}}) {
            Account account = MakeAccount(seq, code, name);
            database::SetFieldQString(account.CreateDate, date);
            security::ScrambleAccount(account);
            // Code and name are taken back from the scrambled account, while the date is written
            // in clear from the loop variable.
            testing::ExecOn(file_, "insert into Accounts (Seq, Code, Name, CreateDate) values (" +
                                       std::to_string(seq) + ", '" +
                                       FieldQString(account.Code).toStdString() + "', '" +
                                       FieldQString(account.Name).toStdString() + "', '" +
                                       date.toStdString() + "')");
        }
    }

    // A widget can be neither copied nor moved. Returning it works because the chooser is
    // constructed directly in the caller's variable, so this must stay a single return of a new
    // object.
    TfrmImportExportClients MakeChooser() {
        return TfrmImportExportClients(
            nullptr,
            [this](const QString& title, const QString&, QTreeWidget& list) {
                // The title and the row count are joined, so one string shows both that printing
                // was reached and how many rows it was given: three rows end the text with "3".
                printed_ = title + QString::number(list.topLevelItemCount());
            },
            [this](QWidget*, bool save) {
                // Records whether the picker was opened for saving or for opening, then answers
                // with the current path.
                saves_.push_back(save);
                return picked_;
            });
    }

    // The order matters: the file path is built from the folder and the picked path from the file,
    // and members are initialised in the order they are declared.
    testing::AppDatabase folder_;
    fs::path file_ = folder_.Folder() / "clients.csf";
    QString picked_ = QString::fromStdString(file_.string());
    std::vector<bool> saves_;
    QString printed_;
    testkit::MessageBoxRecorder boxes_;
};

TEST_F(ClientFileChooserTest, ListsAFileInClearSortsAndKeepsEachRowsAccount) {
    TfrmImportExportClients chooser(
        nullptr,
        [this](const QString& title, const QString&, QTreeWidget& list) {
            printed_ = title + QString::number(list.topLevelItemCount());
        },
        [this](QWidget*, bool) { return picked_; });
    chooser.ShowMode(true);
    EXPECT_EQ(chooser.windowTitle(), "Import Clients");
    EXPECT_TRUE(chooser.txtClientStorageFile()->isReadOnly());
    // Printing with no file listed gives a message.
    chooser.PrintListActionExecute();
    EXPECT_EQ(boxes_.Last().text, "there are no client accounts to print");

    chooser.btnOpenFileDialogClick();
    ASSERT_NE(chooser.File(), nullptr);
    QTreeWidget& list = *chooser.lvwClients();
    // Only the number of rows is checked here, since no column has been chosen to sort by yet.
    EXPECT_EQ(Column(list, 0).size(), 3);
    chooser.lvwClientsColumnClick(1);  // by name, ascending, letter case aside
    EXPECT_EQ(Column(list, 1), QStringList({"Alpha", "mike", "zulu"}));
    // Column 3 holds the account keys. They have to move together with the names, or a ticked row
    // would stand for another client.
    EXPECT_EQ(Column(list, 3), QStringList({"5", "9", "3"}));
    chooser.lvwClientsColumnClick(2);  // by date
    EXPECT_EQ(Column(list, 0), QStringList({"C-3", "B-1", "a-2"}));
    // A second click on the same column turns the order round, while the first click on another
    // column, as above, sorts ascending.
    chooser.lvwClientsColumnClick(2);
    EXPECT_FALSE(chooser.SortAscending());
    EXPECT_EQ(Column(list, 0), QStringList({"a-2", "B-1", "C-3"}));

    chooser.btnInExImportClick();
    EXPECT_EQ(boxes_.Last().text, "You have not selected any clients to import.");
    // The rows now stand as a-2, B-1, C-3 with the keys 5, 3, 9. Ticking the first and the last
    // and then inverting leaves B-1, hence the single key 3 below.
    list.topLevelItem(0)->setCheckState(0, Qt::Checked);
    list.topLevelItem(2)->setCheckState(0, Qt::Checked);
    chooser.CheckAllInvertActionExecute();
    EXPECT_EQ(chooser.TickedSeqs(), std::vector<int64_t>({3}));
    chooser.CheckAllActionExecute();
    // The accounts come in the order shown, not in file order: the first is a-2 with the key 5,
    // although key 3 was inserted first. The code is in clear again although the file holds it
    // scrambled.
    const std::vector<Account> ticked = chooser.TickedAccounts();
    ASSERT_EQ(ticked.size(), 3u);
    EXPECT_EQ(FieldQString(ticked[0].Code), "a-2");
    EXPECT_EQ(ticked[0].Seq, 5);
    chooser.PrintListActionExecute();
    EXPECT_EQ(printed_, "Exporting Client Listing3");
    chooser.btnInExImportClick();
    EXPECT_EQ(chooser.result(), windows::mrOk);
    chooser.resize(chooser.sizeHint());
    chooser.grab().save("/tmp/i41-chooser.png");
}

TEST_F(ClientFileChooserTest, AFileThatIsNoExchangeFileListsNothing) {
    TfrmImportExportClients chooser = MakeChooser();
    chooser.ShowMode(true);
    // There is nothing to tick before a file is listed, so the command starts disabled.
    EXPECT_FALSE(chooser.findChild<QAction*>("CheckAllAction")->isEnabled());
    // The good file is opened first, so that the refusal below has a list, an open file and an
    // enabled command to take away.
    chooser.btnOpenFileDialogClick();
    ASSERT_EQ(chooser.lvwClients()->topLevelItemCount(), 3);
    EXPECT_TRUE(chooser.findChild<QAction*>("CheckAllAction")->isEnabled());
    // One view is enough to have the file refused, even though its tables and rows are unchanged.
    testing::ExecOn(file_, "create view Sneaky as select 1");
    chooser.btnOpenFileDialogClick();
    EXPECT_EQ(chooser.File(), nullptr);
    EXPECT_EQ(chooser.lvwClients()->topLevelItemCount(), 0);
    EXPECT_FALSE(chooser.findChild<QAction*>("CheckAllAction")->isEnabled());
    EXPECT_EQ(boxes_.Last().caption, "Error opening file.");
    EXPECT_TRUE(boxes_.Last().text.startsWith(kOpenClientFileError));
    // The chosen path stays in the box after the refusal, so the user can see which file the
    // message is about.
    EXPECT_EQ(chooser.txtClientStorageFile()->text(), picked_);
    // An empty list has its own message, distinct from the one for a list with no row ticked.
    chooser.btnInExImportClick();
    EXPECT_EQ(boxes_.Last().text, "There are no clients available to import.");

    // Export mode only takes the name; the list is the caller's.
    chooser.ShowMode(false);
    EXPECT_EQ(chooser.windowTitle(), "Export Clients");
    // The import button is greyed in export mode, but the handler called below runs all the same,
    // because a direct call does not pass through the button. It then asks for a place to save to.
    EXPECT_FALSE(chooser.btnInExImport()->isEnabled());
    // The path of the refused file would otherwise count as the chosen location.
    chooser.txtClientStorageFile()->clear();
    chooser.btnInExImportClick();
    EXPECT_EQ(boxes_.Last().text, "Please choose a location to save the client storage file to.");
    chooser.btnOpenFileDialogClick();
    // The two opens in import mode asked for a file to read and the one in export mode for a file
    // to write. The click with the empty path did not open the picker.
    EXPECT_EQ(saves_, std::vector<bool>({false, false, true}));
    EXPECT_EQ(chooser.lvwClients()->topLevelItemCount(), 0);
    chooser.AddClient(MakeAccount(4, "E-1", "Export client"));
    chooser.resize(chooser.sizeHint());
    chooser.grab().save("/tmp/i41-chooser-export.png");
}

// A file whose schema holds more than a client storage file ever has is refused from the count
// of its entries, before the engine has spent long reading them: just past the bound, and far
// past it, where the reading itself is stopped.
TEST_F(ClientFileChooserTest, AFileWithManyIndexesIsRefusedBeforeItsSchemaIsRead) {
    // The indexes are spread over these tables in turn: index 0 goes on Accounts, 1 on
    // AccountConfig, and 6 on Accounts again.
    const std::vector<std::string> tables = {"Accounts",  "AccountConfig", "EventLog",
                                             "DorvoCard", "DorvoDoor",     "SkyraRemote"};
    TfrmImportExportClients chooser = MakeChooser();
    chooser.ShowMode(true);
    // Kept outside the loop because the file is not restored between rounds. With the bound of 500
    // that the message names, the first round makes 500 indexes, which the file's own tables push
    // past the bound, and the second adds 1500 to reach 2000. Starting again from 0 would repeat
    // index names and fail.
    int64_t made = 0;
    for (const int64_t indexes : {kMaxExchangeSchemaObjects, 4 * kMaxExchangeSchemaObjects}) {
        // One transaction around the whole batch spares SQLite a commit for every index.
        std::string sql = "begin;";
        for (; made < indexes; ++made) {
            sql += "create index Many" + std::to_string(made) + " on " +
                   tables[size_t(made) % tables.size()] + " (Seq);";
        }
        testing::ExecOn(file_, sql + "commit;");
        boxes_.Clear();
        chooser.btnOpenFileDialogClick();
        EXPECT_EQ(chooser.File(), nullptr) << indexes;
        EXPECT_EQ(chooser.lvwClients()->topLevelItemCount(), 0);
        // One refusal gives one box, and the boxes were cleared at the start of the round, so this
        // one belongs to the current file.
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Last().caption, "Error opening file.");
        EXPECT_TRUE(boxes_.Last().text.endsWith(
            "It holds more than 500 tables and indexes, which a client storage file never has."))
            << boxes_.Last().text.toStdString();
    }
}

// One table of the file redefined with its own columns and a long run of UNIQUE constraints: the
// engine's parse of such a statement grows with the square of their number, so the file is refused
// once the statement passes what a genuine one needs, before its schema is checked. The genuine
// file lists its clients as before.
TEST_F(ClientFileChooserTest, AFileWithAnOverlongTableDefinitionIsRefused) {
    // The genuine file is set aside before the table is redefined, to be put back for the second
    // half of the test.
    const fs::path original = folder_.Folder() / "original.csf";
    fs::copy_file(file_, original);
    std::string constraints;
    // Each round adds about 190 characters, so the hundred constraints bring the statement to some
    // 19,000. Their number stays far below the 500 entries of the test above, so it is the length
    // that gets the file refused. The number in the name keeps the constraint names distinct.
    for (int i = 0; i < 100; ++i) {
        constraints += ", constraint Padding" + std::to_string(i) + std::string(150, 'x') +
                       " unique (Seq, TagID)";
    }
    // SQLite cannot add a constraint to an existing table, so the table is dropped and created
    // again.
    testing::ExecOn(file_,
                    "drop table DorvoCardName; create table DorvoCardName (Seq INTEGER PRIMARY "
                    "KEY AUTOINCREMENT, AccountsSeq INTEGER NOT NULL, TagID INTEGER NOT NULL, "
                    "Name TEXT, Comments TEXT" +
                        constraints + ")");
    TfrmImportExportClients chooser = MakeChooser();
    chooser.ShowMode(true);
    chooser.btnOpenFileDialogClick();
    EXPECT_EQ(chooser.File(), nullptr);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error opening file.");
    EXPECT_TRUE(boxes_.Last().text.endsWith("Its tables are too complex to be checked."))
        << boxes_.Last().text.toStdString();

    // Without overwrite_existing the copy would fail, because the target exists. The same chooser
    // then opens the restored file, which shows that a refusal does not stop it from taking a good
    // one.
    fs::copy_file(original, file_, fs::copy_options::overwrite_existing);
    chooser.btnOpenFileDialogClick();
    ASSERT_NE(chooser.File(), nullptr);
    EXPECT_EQ(chooser.lvwClients()->topLevelItemCount(), 3);
}

// The engine reads no value longer than 1 MiB from a file it did not make: a file holding one is
// refused when it is listed, with the table and the client whose row it is.
TEST_F(ClientFileChooserTest, AFileWithAnOversizedValueSaysWhereItIs) {
    const fs::path original = folder_.Folder() / "original.csf";
    fs::copy_file(file_, original);
    // 1,100,000 is just above 1 MiB, which is 1,048,576. A client is named by code and name where
    // both can be read. In the second row the code itself is the long value, so the key is given
    // instead. The third row puts a small value before the long one, so the check must look past a
    // client's first event. MetaData rows belong to no client, and its message names the table
    // alone.
    const struct {
        const char* sql;
        const char* problem;
    } cases[] = {
        {"update Accounts set Comments = printf('%.*c', 1100000, 'x') where Seq = 5",
         "The table \"Accounts\" holds a value longer than 1 MiB, in a row of the client "
         "\"a-2 (Alpha)\"."},
        {"update Accounts set Code = printf('%.*c', 1100000, 'x') where Seq = 3",
         "The table \"Accounts\" holds a value longer than 1 MiB, in a row of the client with "
         "the key 3."},
        {"insert into EventLog (Accounts_Seq, EventDescription) values (9, 'small'), (9, "
         "printf('%.*c', 1100000, 'e'))",
         "The table \"EventLog\" holds a value longer than 1 MiB, in a row of the client "
         "\"C-3 (mike)\"."},
        {"update MetaData set Version = zeroblob(1100000)",
         "The table \"MetaData\" holds a value longer than 1 MiB."},
    };
    TfrmImportExportClients chooser = MakeChooser();
    chooser.ShowMode(true);
    for (const auto& c : cases) {
        // Every case starts again from the genuine file, so the long value of the case before
        // cannot be the one reported.
        fs::copy_file(original, file_, fs::copy_options::overwrite_existing);
        testing::ExecOn(file_, c.sql);
        boxes_.Clear();
        chooser.btnOpenFileDialogClick();
        EXPECT_EQ(chooser.File(), nullptr) << c.sql;
        EXPECT_EQ(chooser.lvwClients()->topLevelItemCount(), 0);
        ASSERT_EQ(boxes_.Boxes().size(), 1u) << c.sql;
        EXPECT_EQ(boxes_.Last().caption, "Error opening file.");
        // The box holds the general text, an empty line and then the particular problem.
        EXPECT_EQ(
            boxes_.Last().text.toStdString(),
            QStringLiteral("%1\r\n\r\n%2").arg(kOpenClientFileError, c.problem).toStdString());
    }
}

// Runs the main window's own commands on a database with two clients, answering its modal dialogs
// from a queue. Export and import use the same file, so importing what was just exported makes
// both clients clash with themselves.
class ClientExchangeActionsTest : public ::testing::Test {
protected:
    ClientExchangeActionsTest() {
        // The panel key is looked up by name in the insert itself. Each client also gets two
        // configuration rows, which is where the totals of 4 in the tests come from.
        for (int seq : {7, 8}) {
            const std::string s = std::to_string(seq);
            database_.Exec(
                "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, "
                "FirmwareDisplay) select " +
                s + ", Seq, 'C-" + s + "', 'Client " + s +
                "', '2.80', '2.80' from Panels where Name = 'V90'");
            database_.Exec(
                "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
                "values (" +
                s + ", 0, '1', 'D'), (" + s + ", 1, '2', 'D')");
        }
        // The export takes its template from the database's folder under this name; removing it
        // later brings up the message about the missing file.
        testing::CopyExchangeTemplateTo(database_.Folder() / "ciedb.dat");
        environment_.databasePath = database_.FilePath();
        // The callback reads the path when it is called, so a test can point it at another file
        // after the window is built.
        environment_.chooseFile = [this](QWidget*, FileChoice) { return exchange_; };
        main_ = std::make_unique<TfrmMain>(environment_);
        // The login answer has to be queued first, because LoginUser blocks in its dialog until
        // something answers it.
        testing::ExpectAdminLogin(dialogs_);
        EXPECT_TRUE(main_->LoginUser());
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        accounts.SelectAll();
        // The rows were inserted in clear by SQL. Each is taken as a copy, marked as not
        // scrambled, scrambled and written back, so that the commands find codes and names in
        // their stored form.
        for (Account account : accounts.Records) {
            account.IsScrambled = 0;
            security::ScrambleAccount(account);
            accounts.Update(account);
        }
        // Boxes and audit lines from the start and the login are left behind here, so the tests
        // see just what their own commands add.
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
    }

    // Queues the chooser's answer: pick the file, tick every client, press the mode's button.
    void ExpectChooser(const char* button) {
        // A handler runs once its dialog is open, so it must be queued before the command is
        // triggered. The button's name is kept as a pointer, which is fine for the string literals
        // passed here.
        dialogs_.Expect([button](QWidget* dialog) {
            auto* chooser = qobject_cast<TfrmImportExportClients*>(dialog);
            chooser->btnOpenFileDialogClick();
            chooser->CheckAllActionExecute();
            ModalDialogDriver::ClickButton(dialog, button);
        });
    }
    // Answers one conflict dialog; a test queues one for each clash it expects, in the order they
    // come up.
    void ExpectConflict(const char* option) {
        dialogs_.Expect([option](QWidget* dialog) {
            dialog->findChild<QRadioButton*>(option)->setChecked(true);
            ModalDialogDriver::ClickButton(dialog, "btnOK");
        });
    }

    // Members are destroyed in reverse order, so the window goes first, while the dialog driver,
    // the message recorder, the database and the settings it ran with still exist.
    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    QString exchange_ = QString::fromStdString((database_.Folder() / "out.csf").string());
    std::unique_ptr<TfrmMain> main_;
    int64_t auditStart_ = 0;
};

TEST_F(ClientExchangeActionsTest, ExportThenImportWithKeepAndOverwrite) {
    ExpectChooser("btnInExExport");
    main_->Action("AccExportAction")->trigger();
    EXPECT_TRUE(boxes_.Boxes().empty());
    // Two clients with two configuration rows each.
    EXPECT_EQ(testing::QueryTextOn(fs::path(exchange_.toStdString()),
                                   "select count(*) from AccountConfig"),
              "4");

    // Both incoming clients clash: the first (by stored code) is kept, the second overwrites.
    ExpectChooser("btnInExImport");
    ExpectConflict("rdbKeep");
    ExpectConflict("rdbOverwrite");
    main_->Action("AccImportAction")->trigger();
    EXPECT_TRUE(boxes_.Boxes().empty());
    // An empty queue proves that both conflicts were really put to the user.
    EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts"), 2);
    // Overwriting removes the existing client and adds the incoming one under a new key, so one of
    // the two old keys is gone while the number of clients stays at 2.
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts where Seq in (7, 8)"), 1);
    // Still 4: the replaced client's rows went with it and were not left beside the new ones.
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig"), 4);
    EXPECT_EQ(
        database_.AuditLinesAfter(auditStart_),
        std::vector<std::string>({"Exported 2 accounts to " + exchange_.toStdString() + ".",
                                  "Imported 1 accounts from " + exchange_.toStdString() + "."}));
    EXPECT_FALSE(main_->Busy);
}

TEST_F(ClientExchangeActionsTest, TheOpenAccountIsNeverOverwritten) {
    // These two hooks open client 8 without the selection window or a real plug-in module.
    main_->ChooseClientAccount = [](TfrmMain&) { return std::optional<int64_t>(8); };
    main_->CreatePlugin = [](const std::string&) {
        return std::make_unique<testing::FakeGUILayer>(std::make_shared<testing::FakePlugInLog>());
    };
    main_->AccOpenActionExecute();
    ASSERT_TRUE(main_->AccountState().Holds(8));
    ExpectChooser("btnInExExport");
    main_->Action("AccExportAction")->trigger();

    std::vector<bool> overwriteOffered;
    ExpectChooser("btnInExImport");
    // Clashes come in the order of the stored, scrambled codes, so the test does not assume which
    // client is asked about first. It collects both flags and sorts them, false before true.
    for (int clash = 0; clash < 2; ++clash) {
        dialogs_.Expect([&overwriteOffered](QWidget* dialog) {
            auto* overwrite = dialog->findChild<QRadioButton*>("rdbOverwrite");
            overwriteOffered.push_back(overwrite->isEnabled());
            // setChecked works on a disabled button too, so Overwrite is asked for in both
            // dialogs. For client 8 the import itself then has to refuse, which the message below
            // shows.
            overwrite->setChecked(true);
            ModalDialogDriver::ClickButton(dialog, "btnOK");
        });
    }
    boxes_.Clear();
    main_->Action("AccImportAction")->trigger();
    std::sort(overwriteOffered.begin(), overwriteOffered.end());
    EXPECT_EQ(overwriteOffered, std::vector<bool>({false, true}));
    // Client 7 was replaced; the open client 8 is still there under its own key.
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts where Seq = 7"), 0);
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts where Seq = 8"), 1);
    // The open client keeps its two configuration rows as well as its account row.
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = 8"), 2);
    EXPECT_EQ(boxes_.Last().caption, "Error importing client.");
    EXPECT_NE(boxes_.Last().text.indexOf("C-8 (Client 8): The existing client is open"), -1);
    EXPECT_TRUE(main_->AccountState().Holds(8));
}

TEST_F(ClientExchangeActionsTest, ExportRefusesTheProgramsOwnFilesAndAMissingTemplate) {
    // The chosen target is now the program's own database. The client count below shows that the
    // refusal came before anything was written over it.
    exchange_ = QString::fromStdString(database_.FilePath().string());
    ExpectChooser("btnInExExport");
    main_->Action("AccExportAction")->trigger();
    EXPECT_EQ(boxes_.Last().caption, "Error exporting clients.");
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts"), 2);

    fs::remove(database_.Folder() / "ciedb.dat");
    // No chooser is queued this time, since the missing template is to be reported before one
    // opens.
    main_->Action("AccExportAction")->trigger();
    EXPECT_EQ(boxes_.Last().text, "The file \"ciedb.dat\" is missing.");
    // Neither refused export leaves an audit line.
    EXPECT_TRUE(database_.AuditLinesAfter(auditStart_).empty());
}

}  // namespace
}  // namespace corvane::app
