// The account wizard's window over a generated client database, with fake plug-ins answering
// the capability questions and the real converter module.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QThread>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fieldlimits.h"
#include "app/formnewclientacc.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/clientdatabase.h"
#include "database/qfieldtext.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/app/fieldnotecheck.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using database::FieldQString;
using testing::FakeGUILayer;
using testing::FakePlugInLog;

// Exercises the account wizard's new, edit and identify paths against a generated database, with
// fake plug-ins and recorded message boxes. The wizard reaches its surroundings through the
// callbacks that Services() builds, and these read and write the fixture's fields, so a test
// steers it by setting the open account, the connection state or the plug-in answers. Shared
// helpers fill the first page, create an account, read it back in plain form, and dump the client
// tables as text, so that a refused or unchanged edit can be shown to write nothing. Message box
// answers and dialog answers must be queued before the click that needs them.
class NewClientAccountTest : public ::testing::Test {
protected:
    // Relies on database_ being declared before connection_: the file must exist before it is
    // opened, and the connection closes before the database object goes.
    NewClientAccountTest() : connection_(database::ClientDatabase::Open(database_.FilePath())) {}

    // The callbacks capture the fixture and read its fields when they are called, so a test may
    // change the open account or the capabilities while a wizard is alive.
    NewClientAccountServices Services() {
        NewClientAccountServices services;
        services.connection = connection_.Handle();
        services.databasePath = database_.FilePath().string();
        services.logAction = [this](const QString& line) { lines_.push_back(line.toStdString()); };
        services.createPlugin = [this](const std::string& tag) {
            tags_.push_back(tag);
            auto log = std::make_shared<FakePlugInLog>();
            // The answers are copied when the plug-in is created. A later change to capabilities_
            // reaches the next plug-in, not one that is already loaded.
            log->answers = capabilities_;
            return std::make_unique<FakeGUILayer>(log);
        };
        services.openAccountSeq = [this] { return openSeq_; };
        services.openAccountConnected = [this] { return connected_; };
        // Also forgets the open account, so a later edit in the same test sees it as closed.
        services.closeOpenAccount = [this] {
            ++closed_;
            openSeq_ = 0;
        };
        // A fixed day lets the stored creation date be compared exactly.
        services.today = [] { return QStringLiteral("17/12/2026"); };
        return services;
    }

    static void Choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        // Without this check a missing entry would give index -1 and silently clear the selection.
        // The assertion leaves the helper only, and the test runs on.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }

    // Fills the first page for a V90 account of `version` with the direct link.
    static void FillDetails(TfrmNewClientAccount& wizard, const QString& code,
                            const QString& version, const QString& panel = "V90") {
        wizard.txtCode->setText(code);
        wizard.txtName->setText(QStringLiteral("Client ") + code);
        wizard.txtAddress[0]->setText(QStringLiteral("1 High Street"));
        wizard.txtInstallerCode->setText(QStringLiteral("123456"));
        wizard.txtDownloadCode->setText(QStringLiteral("1234"));
        Choose(wizard.cbxPanelType, panel);
        // Fills the firmware choices for the panel, so it must run before one is picked.
        wizard.cbxPanelTypeChange();
        Choose(wizard.cbxFirmware, version);
        // Loads the plug-in for this panel and version and builds the connection list from its
        // answers. V90 with 2.80 asks for the tag V90280.
        wizard.cbxFirmwareChange();
        Choose(wizard.cbxHardware, QStringLiteral("1.00"));
        Choose(wizard.cbxDefaultConnection, QLatin1String(kDirectConnection));
        wizard.UpdateConnectionMarks();
    }

    // Creates an account through both pages with the first listed template; its Seq.
    int64_t CreateThroughWizard(const QString& code, const QString& version,
                                const QString& panel = "V90") {
        TfrmNewClientAccount wizard(nullptr, Services());
        FillDetails(wizard, code, version, panel);
        wizard.btnNewClientAccountNextCreateClick();
        // EXPECT is used here because the ASSERT macros cannot leave a function that returns a
        // value. A failed step is recorded and the helper carries on.
        EXPECT_EQ(wizard.pgcNewClientAccount->currentWidget(), wizard.tabClientTemplate);
        EXPECT_GT(wizard.lvwTemplates->count(), 0);
        wizard.lvwTemplates->setCurrentRow(0);
        wizard.btnCreateClick();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        return wizard.CreatedSeq();
    }

    // Reads the row back through the handler and removes the scrambling, so tests can compare
    // plain text. An unknown number records a failure and gives an empty account.
    Account StoredPlain(int64_t seq) {
        database::CAccountHandler accounts(connection_.Handle());
        accounts.SelectAll();
        // The loop takes a copy, so unscrambling does not touch the handler's own records.
        for (Account account : accounts.Records) {
            if (account.Seq == seq) {
                security::UnscrambleAccount(account);
                return account;
            }
        }
        ADD_FAILURE() << "no account " << seq;
        return {};
    }

    // Every row of the client tables the wizard writes, as text.
    std::string Snapshot() {
        std::string all;
        for (const char* table : {"Accounts", "AccountConfig", "DorvoCard", "ActionLog"}) {
            sqlite3_stmt* statement = nullptr;
            // The fixed order makes two dumps of unchanged tables equal as strings.
            const std::string sql = std::string("select * from ") + table + " order by Seq";
            sqlite3_prepare_v2(connection_.Handle(), sql.c_str(), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    const auto* text = sqlite3_column_text(statement, c);
                    // A null column gets its own mark, so a change from null to an empty text
                    // shows up as a difference.
                    all += text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
                    all += '|';
                }
                all += '\n';
            }
            sqlite3_finalize(statement);
        }
        return all;
    }

    // The texts come in the order in which the boxes were shown, so a test can check the sequence
    // of questions.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes_.Boxes()) {
            texts.push_back(box.text.toStdString());
        }
        return texts;
    }

    // Sends one key press per character, so the field's key filters and length limits act as they
    // do for a user; setText would not send these events. The key code is 0 and only the text is
    // set, so keys such as Delete need an event of their own.
    static void Type(QWidget* edit, const QString& keys) {
        for (const QChar key : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(edit, &press);
        }
    }

    testing::AppDatabase database_;
    database::ClientDatabase connection_;
    testkit::MessageBoxRecorder boxes_;
    // The default plug-in offers three kinds of connection. Tests replace or extend this map
    // before the wizard loads a plug-in.
    std::map<std::string, int> capabilities_{{"SupportsModemConnection", 1},
                                             {"SupportsDirectConnection", 1},
                                             {"SupportsNUBOConnection", 1},
                                             {"SupportsDorvoControl", 1}};
    std::vector<std::string> tags_;
    std::vector<std::string> lines_;
    // Zero stands for no open account.
    int64_t openSeq_ = 0;
    bool connected_ = false;
    int closed_ = 0;
};

TEST_F(NewClientAccountTest, NewAccountThroughBothPages) {
    TfrmNewClientAccount wizard(nullptr, Services());
    EXPECT_EQ(wizard.windowTitle(), QLatin1String(kWizardTitle));
    EXPECT_FALSE(wizard.cbxFirmware->isEnabled());
    // The window is not shown yet, so visibility is asked relative to the wizard; isVisible would
    // be false for this button in either case.
    EXPECT_FALSE(wizard.BitBtn1->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.BitBtn1->isEnabled());
    FillDetails(wizard, QStringLiteral("C-1"), QStringLiteral("2.80"));
    // One entry shows that the plug-in was loaded once, by the firmware handler, and not again by
    // the later steps.
    EXPECT_EQ(tags_, std::vector<std::string>{"V90280"});
    // Modem, direct and NUBO, one for each connection the fake plug-in supports.
    EXPECT_EQ(wizard.cbxDefaultConnection->count(), 3);
    wizard.dtpInstallDate->setDate(QDate(2025, 4, 3));

    wizard.btnNewClientAccountNextCreateClick();
    EXPECT_EQ(wizard.windowTitle(), QLatin1String(kWizardStep2Title));
    ASSERT_EQ(wizard.pgcNewClientAccount->currentWidget(), wizard.tabClientTemplate);
    // Create without a template is refused and writes nothing.
    const std::string before = Snapshot();
    wizard.btnCreateClick();
    EXPECT_EQ(boxes_.Last().text, QLatin1String(kNoTemplateText));
    EXPECT_EQ(boxes_.Last().caption, QLatin1String(kNoTemplateCaption));
    EXPECT_EQ(Snapshot(), before);

    wizard.resize(wizard.sizeHint());
    wizard.show();
    // Lets the layout and the first paint happen before the window is grabbed.
    QApplication::processEvents();
    wizard.grab().save(QStringLiteral("/tmp/i39-wizard-templates.png"));
    // Goes back to the first page. The entries must survive the round trip, since the stored
    // values are checked below without filling the page again.
    wizard.sBitBtn1Click();
    EXPECT_EQ(wizard.windowTitle(), QLatin1String(kWizardTitle));
    wizard.grab().save(QStringLiteral("/tmp/i39-wizard-details.png"));
    wizard.btnNewClientAccountNextCreateClick();

    ASSERT_GT(wizard.lvwTemplates->count(), 0);
    wizard.lvwTemplates->setCurrentRow(0);
    wizard.btnCreateClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    const int64_t seq = wizard.CreatedSeq();
    const Account stored = StoredPlain(seq);
    EXPECT_EQ(FieldQString(stored.Code), QStringLiteral("C-1"));
    EXPECT_EQ(FieldQString(stored.Address1), QStringLiteral("1 High Street"));
    EXPECT_EQ(FieldQString(stored.Firmware), QStringLiteral("2.80"));
    // Dates are stored day first: 3 April 2025 becomes 03/04/2025.
    EXPECT_EQ(FieldQString(stored.InstallDate), QStringLiteral("03/04/2025"));
    // Comes from the today callback, not from the system clock.
    EXPECT_EQ(FieldQString(stored.CreateDate), QStringLiteral("17/12/2026"));
    // Direct is the second entry of the connection list, at position 1.
    EXPECT_EQ(stored.DefaultConn, 1);
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = " +
                                 std::to_string(seq)),
              6621);
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoCard where AccountsSeq = " +
                                 std::to_string(seq)),
              128);
    // One line each for the account, its panel configuration and its cards.
    EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(NewClientAccountTest, RefusedNextLeavesTheFirstPage) {
    CreateThroughWizard(QStringLiteral("Taken"), QStringLiteral("2.80"));
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Taken", "Someone", "The Account Ref field entered already exists."},
        {"New", "\xe9\xab\x98\xec\x95\x88",
         "The Client Name field holds a character that cannot be stored. Please use other "
         "characters."},
    };
    for (const Case& c : cases) {
        TfrmNewClientAccount wizard(nullptr, Services());
        // Sets a name derived from the code, so the case's own name has to be written after it.
        FillDetails(wizard, QString::fromUtf8(c.code), QStringLiteral("2.80"));
        wizard.txtName->setText(QString::fromUtf8(c.name));
        // Taken for each case, just before the click, so the refusal is compared with the state it
        // started from.
        const std::string before = Snapshot();
        wizard.btnNewClientAccountNextCreateClick();
        EXPECT_EQ(boxes_.Last().text, QLatin1String(c.message));
        EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Error"));
        EXPECT_EQ(wizard.pgcNewClientAccount->currentWidget(), wizard.tabClientDetails);
        EXPECT_EQ(Snapshot(), before);
    }
    // The same code in other letters is another code.
    TfrmNewClientAccount wizard(nullptr, Services());
    FillDetails(wizard, QStringLiteral("taken"), QStringLiteral("2.80"));
    wizard.btnNewClientAccountNextCreateClick();
    EXPECT_EQ(wizard.pgcNewClientAccount->currentWidget(), wizard.tabClientTemplate);
}

// A version whose module this build lacks is named plainly, and the wizard lets the user choose
// again instead of leaving a half-made choice.
TEST_F(NewClientAccountTest, AVersionWithoutAModuleIsNamedAndTheChoiceGoesBack) {
    NewClientAccountServices services = Services();
    std::vector<std::string> asked;
    // The list of asked tags is declared before the wizard because this function keeps a reference
    // to it.
    services.moduleBuilt = [&asked](const std::string& tag) {
        asked.push_back(tag);
        // Reports one module as absent and the others as built, so the second choice in this test
        // can succeed.
        return tag != "V20260";
    };
    TfrmNewClientAccount wizard(nullptr, services);
    Choose(wizard.cbxPanelType, QStringLiteral("V20s"));
    wizard.cbxPanelTypeChange();
    Choose(wizard.cbxFirmware, QStringLiteral("2.60"));
    wizard.cbxFirmwareChange();
    // The tag drops the s and the dot: V20s with 2.60 gives V20260. The question comes once,
    // before a plug-in is created.
    EXPECT_EQ(asked, std::vector<std::string>{"V20260"});
    EXPECT_TRUE(tags_.empty()) << "nothing is loaded";
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().text, ModuleNotBuiltText(QStringLiteral("V20s"), QStringLiteral("2.60"),
                                                     QStringLiteral("GUIV20260.so")));
    // The firmware choice is taken back and the connection list stays empty, so the refused
    // version cannot be used by going on.
    EXPECT_EQ(wizard.cbxFirmware->currentIndex(), -1);
    EXPECT_EQ(wizard.cbxDefaultConnection->count(), 0);

    FillDetails(wizard, QStringLiteral("R-2"), QStringLiteral("2.80"));
    wizard.btnNewClientAccountNextCreateClick();
    EXPECT_EQ(wizard.pgcNewClientAccount->currentWidget(), wizard.tabClientTemplate);
    // A single tag over the whole test: the refused version never reached the plug-in factory.
    EXPECT_EQ(tags_, std::vector<std::string>{"V90280"});
}

// A name longer than its field is not cut without a word: the edit takes what the field holds
// and says so in a note that covers no other box, so the next click goes where it is aimed.
TEST_F(NewClientAccountTest, TextBeyondAFieldIsRefusedWithAWord) {
    TfrmNewClientAccount wizard(nullptr, Services());
    wizard.show();
    wizard.activateWindow();
    QCoreApplication::processEvents();
    // Focus and notes depend on an active window, so the test stops here if the platform did not
    // activate it.
    ASSERT_EQ(QApplication::activeWindow(), &wizard);
    wizard.txtName->setFocus();
    // Exactly 99 characters fit without a note. The next one is refused and brings it up.
    Type(wizard.txtName, QString(99, QLatin1Char('n')));
    EXPECT_EQ(testing::ShownNote(FieldFullText(99)), nullptr);
    Type(wizard.txtName, QStringLiteral("x"));
    EXPECT_EQ(wizard.txtName->text(), QString(99, QLatin1Char('n')));
    testing::ExpectNoteClearOf(FieldFullText(99), wizard.txtName, wizard.txtAddress[0]);
    EXPECT_EQ(wizard.focusWidget(), wizard.txtAddress[0]);
    // Typed into whichever widget has the focus, not into a named one, to show that the keys land
    // in the address line.
    Type(wizard.focusWidget(), QStringLiteral("1 Road"));
    EXPECT_EQ(wizard.txtAddress[0]->text(), QStringLiteral("1 Road"));
    EXPECT_EQ(testing::ShownNote(FieldFullText(99)), nullptr) << "the note goes with the focus";
}

// Each text field filled beyond its room keeps what its column stores, no more and no less.
TEST_F(NewClientAccountTest, EveryTextFieldTakesWhatItsColumnStores) {
    TfrmNewClientAccount wizard(nullptr, Services());
    FillDetails(wizard, QStringLiteral("C-1"), QStringLiteral("2.80"));
    struct Field {
        QLineEdit* edit;
        // Points into the local account below. That account is later assigned in place, so the
        // address stays valid and then shows the stored text.
        const char16_t* column;
        bool overfilled = true;  // the V90's download code has 4 digits, which it keeps
    };
    Account stored{};
    // Builds the table anew at each call, once for filling the fields and once for comparing them.
    // The edits and columns are referenced, not copied.
    const auto fields = [&wizard, &stored] {
        return std::vector<Field>{
            {wizard.txtCode, stored.Code},
            {wizard.txtName, stored.Name},
            {wizard.txtAddress[0], stored.Address1},
            {wizard.txtAddress[4], stored.Address5},
            {wizard.txtTelephone, stored.Telephone},
            {wizard.txtEMail, stored.EMail},
            {wizard.txtFacsimile, stored.Facsimile},
            {wizard.txtGPSCoords, stored.GPSCoords},
            {wizard.cbxSerial, stored.Serial},
            {wizard.txtInstallerCode, stored.InstallerCode},
            {wizard.txtDownloadCode, stored.DownloadCode, false},
            {wizard.txtPanelTelNo, stored.PanelTelNo},
            {wizard.txtNUBOIMEINo, stored.IMEINumber},
        };
    };
    for (const Field& field : fields()) {
        if (field.overfilled) {
            field.edit->clear();
            // 300 digits exceed the limits, and 7 is a character that the telephone and IMEI
            // filters let through as well.
            Type(field.edit, QString(300, QLatin1Char('7')));
        }
    }
    wizard.btnNewClientAccountNextCreateClick();
    ASSERT_EQ(wizard.pgcNewClientAccount->currentWidget(), wizard.tabClientTemplate);
    wizard.lvwTemplates->setCurrentRow(0);
    wizard.btnCreateClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    stored = StoredPlain(wizard.CreatedSeq());
    for (const Field& field : fields()) {
        SCOPED_TRACE(field.edit->objectName().toStdString());
        if (field.overfilled) {
            // The expected length is looked up by the widget's object name, so the name and the
            // limit table must stay in step.
            EXPECT_EQ(field.edit->text().size(),
                      LimitOf(kAccountFieldLimits, field.edit->objectName().toStdString()));
        }
        // Reads up to the terminating zero, so the column must have kept room for one beside the
        // text.
        EXPECT_EQ(QString::fromUtf16(field.column), field.edit->text());
    }
}

TEST_F(NewClientAccountTest, EditWithoutChangesLeavesEveryColumnAndRow) {
    // An account number beyond 32 bits.
    database_.Exec("insert into sqlite_sequence (name, seq) values ('Accounts', 5000000000)");
    const int64_t seq = CreateThroughWizard(QStringLiteral("E-1"), QStringLiteral("2.80"));
    ASSERT_GT(seq, 5000000000);
    const std::string key = std::to_string(seq);
    // Columns the wizard does not show, and a date stored in an older form.
    database_.Exec(
        "update Accounts set Comments = 'note', Mobile = '0777', IPAddress = "
        "'10.0.0.1', PrimaryContact = 4, PanelVersion = '2.80.1', CreateDate = "
        "'01/02/2020', InstallDate = '    /  /  ' where Seq = " +
        key);
    // The account counts as open, so an unneeded close would show in closed_.
    openSeq_ = seq;
    const std::string before = Snapshot();
    // Drops the lines from the creation, which leaves the edit's line alone in the list.
    lines_.clear();

    TfrmNewClientAccount wizard(nullptr, Services());
    wizard.LoadAccount(StoredPlain(seq));
    // The account is loaded first and the mode set afterwards, the order that the edit tests here
    // share.
    wizard.SetMode(TfrmNewClientAccount::Mode::kEdit);
    // The code, panel type, hardware and install date are fixed in an edit, while the firmware
    // stays open to change.
    EXPECT_FALSE(wizard.txtCode->isEnabled());
    EXPECT_FALSE(wizard.cbxPanelType->isEnabled());
    EXPECT_FALSE(wizard.cbxHardware->isEnabled());
    EXPECT_FALSE(wizard.dtpInstallDate->isEnabled());
    EXPECT_TRUE(wizard.cbxFirmware->isEnabled());
    EXPECT_EQ(wizard.cbxDefaultConnection->currentText(), QLatin1String(kDirectConnection));
    wizard.btnNewClientAccountNextCreateClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted) << BoxTexts().size();
    // The line goes to the fixture through the log callback, so it does not disturb the table
    // comparison below.
    EXPECT_EQ(lines_, std::vector<std::string>{"Updated account " + key + "|E-1|Client E-1"});
    // This covers the hidden columns and the blank date made of spaces and slashes, which must not
    // be rewritten as an empty text.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(closed_, 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Texts as long as their columns hold, longer than the wizard lets one type (an exchange file
// brings them), are shown whole and stored back unchanged; typing still adds nothing to them.
TEST_F(NewClientAccountTest, EditKeepsStoredTextsLongerThanTheFields) {
    const int64_t seq = CreateThroughWizard(QStringLiteral("L-1"), QStringLiteral("2.80"));
    Account account = StoredPlain(seq);
    // The name is one character longer than the 99 that typing allows. The code and the IMEI
    // number are 45 characters long.
    const QString code(45, QLatin1Char('c'));
    const QString name(100, QLatin1Char('n'));
    const QString imei(45, QLatin1Char('9'));
    database::SetFieldQString(account.Code, code);
    database::SetFieldQString(account.Name, name);
    database::SetFieldQString(account.IMEINumber, imei);
    // The table holds scrambled fields, and StoredPlain unscrambles what it reads, so the plain
    // values must be scrambled before they are written.
    security::ScrambleAccount(account);
    database::CAccountHandler accounts(connection_.Handle());
    ASSERT_TRUE(accounts.Update(account));
    const std::string before = Snapshot();

    TfrmNewClientAccount wizard(nullptr, Services());
    wizard.LoadAccount(StoredPlain(seq));
    wizard.SetMode(TfrmNewClientAccount::Mode::kEdit);
    wizard.show();
    EXPECT_EQ(wizard.txtName->text(), name);
    wizard.txtName->setFocus();
    Type(wizard.txtName, QStringLiteral("x"));
    EXPECT_EQ(wizard.txtName->text(), name);
    // The note names 100, not 99: for a stored text that is longer, the limit follows the length
    // that was loaded.
    EXPECT_NE(testing::ShownNote(FieldFullText(100)), nullptr);
    wizard.btnNewClientAccountNextCreateClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted) << BoxTexts().size();
    const Account stored = StoredPlain(seq);
    EXPECT_EQ(FieldQString(stored.Code), code);
    EXPECT_EQ(FieldQString(stored.Name), name);
    EXPECT_EQ(FieldQString(stored.IMEINumber), imei);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(NewClientAccountTest, FirmwareChangeOfTheOpenAccountAsksAndConverts) {
    const int64_t seq = CreateThroughWizard(QStringLiteral("F-1"), QStringLiteral("2.80"));
    openSeq_ = seq;
    const std::string key = std::to_string(seq);
    // Each call opens a new wizard on the account as it is stored now, so the steps build on one
    // another's results. The caller queues the answers beforehand.
    const auto editTo = [this, seq](const char* version) {
        TfrmNewClientAccount wizard(nullptr, Services());
        wizard.LoadAccount(StoredPlain(seq));
        wizard.SetMode(TfrmNewClientAccount::Mode::kEdit);
        Choose(wizard.cbxFirmware, QString::fromLatin1(version));
        wizard.cbxFirmwareChange();
        wizard.btnNewClientAccountNextCreateClick();
        return wizard.result();
    };

    // Connected: the downgrade question, then the refusal; nothing written or closed.
    connected_ = true;
    std::string before = Snapshot();
    // One answer suffices: the downgrade question takes it, and the second box is a message about
    // the connection.
    boxes_.QueueAnswer(IDYES);
    EXPECT_NE(editTo("2.70"), QDialog::Accepted);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kDowngradeQuestion, kConnectedFirmwareText}));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(closed_, 0);

    // Offline: both questions, in order; No to the close question writes nothing.
    connected_ = false;
    boxes_.Clear();
    // Answers are used in the order they were queued: Yes to the downgrade, No to closing the
    // account.
    boxes_.QueueAnswer(IDYES);
    boxes_.QueueAnswer(IDNO);
    EXPECT_NE(editTo("2.70"), QDialog::Accepted);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{kDowngradeQuestion, kCloseForFirmwareQuestion}));
    // Still the snapshot from the connected case, so both refusals together left the tables as
    // they were.
    EXPECT_EQ(Snapshot(), before);

    boxes_.Clear();
    boxes_.QueueAnswer(IDYES);
    boxes_.QueueAnswer(IDYES);
    ASSERT_EQ(editTo("2.70"), QDialog::Accepted);
    // The close callback also set openSeq_ to 0, which is why the upgrade below meets an account
    // that is not open.
    EXPECT_EQ(closed_, 1);
    // The conversion removes 126 rows, from 6621 to 6495. The upgrade below brings the number back
    // to 6621.
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = " + key),
              6495);
    EXPECT_EQ(database_.QueryText("select Firmware from Accounts where Seq = " + key), "2.70");

    // An upgrade of an account that is not open asks nothing.
    boxes_.Clear();
    ASSERT_EQ(editTo("2.80"), QDialog::Accepted);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = " + key),
              6621);
}

TEST_F(NewClientAccountTest, TheChosenTemplateIsCopiedEvenWhenNamesRepeat) {
    // A second template of the system template's name for the same panel and version.
    const std::string system = database_.QueryText(
        "select Seq from Templates where IsSystem = 1 and FirmwareVersion = '2.80' and "
        "Panels_Seq = (select Seq from Panels where Name = 'V90')");
    database_.Exec(
        "insert into Templates (Panels_Seq, TemplateName, FirmwareVersion, "
        "DateCreated, Comment, Description, IsSystem) select Panels_Seq, "
        "TemplateName, FirmwareVersion, DateCreated, 'user comment', 'user copy', 0 "
        "from Templates where Seq = " +
        system);
    // Must follow the insert above, because max(Seq) picks the template just added. Its data is 77
    // throughout, which makes it easy to tell from the system template.
    database_.Exec(
        "insert into TemplateData (Templates_Seq, Number, Data) select (select "
        "max(Seq) from Templates), Number, '77' from TemplateData where "
        "Templates_Seq = " +
        system);
    TfrmNewClientAccount wizard(nullptr, Services());
    FillDetails(wizard, QStringLiteral("T-1"), QStringLiteral("2.80"));
    wizard.btnNewClientAccountNextCreateClick();
    ASSERT_EQ(wizard.lvwTemplates->count(), 2);
    EXPECT_EQ(wizard.lvwTemplates->item(0)->text(), wizard.lvwTemplates->item(1)->text());
    // Both entries show the same text, so the position is what tells them apart. The description
    // then confirms that row 1 is the user's copy.
    wizard.lvwTemplates->setCurrentRow(1);
    EXPECT_EQ(wizard.txtTemplateDescription->toPlainText(), QStringLiteral("user copy"));
    wizard.btnCreateClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    // The template's values everywhere but at the account's own codes (1271-1279).
    const std::string rows =
        "from AccountConfig where Accounts_Seq = " + std::to_string(wizard.CreatedSeq());
    // A single distinct value means that no row outside the codes came from the system template.
    EXPECT_EQ(database_.QueryText("select group_concat(distinct Data) " + rows +
                                  " and EEPROM_Address not between 1271 and 1279"),
              "77");
    // Inside the code range the account's own value replaces the template's: 18 here, not 77.
    EXPECT_EQ(database_.QueryText("select Data " + rows + " and EEPROM_Address = 1275"), "18");
}

TEST_F(NewClientAccountTest, BackwardCompatibleCodeOnlyForTheM350) {
    // The function is called at once, so the first wizard is gone before the stored account is
    // read and a second wizard opens.
    const int64_t seq = [&] {
        TfrmNewClientAccount wizard(nullptr, Services());
        FillDetails(wizard, QStringLiteral("M-1"), QStringLiteral("1.04"), QStringLiteral("M350"));
        EXPECT_TRUE(wizard.chkBackwardCompatibleDwnloadCode->isEnabled());
        wizard.chkBackwardCompatibleDwnloadCode->setChecked(true);
        wizard.btnNewClientAccountNextCreateClick();
        wizard.lvwTemplates->setCurrentRow(0);
        wizard.btnCreateClick();
        return wizard.CreatedSeq();
    }();
    ASSERT_GT(seq, 0);
    const Account stored = StoredPlain(seq);
    // With the box ticked the download code is stored reversed: 1234 becomes 4321.
    EXPECT_EQ(FieldQString(stored.DownloadCode), QStringLiteral("4321"));
    EXPECT_EQ(stored.isBackwardCompatible, 1);
    EXPECT_EQ(database_.QueryText("select distinct Type from AccountConfig where Accounts_Seq = " +
                                  std::to_string(seq)),
              "H");

    TfrmNewClientAccount wizard(nullptr, Services());
    wizard.LoadAccount(stored);
    // Loading turns the stored 4321 round again, so the user sees the code as it was typed.
    EXPECT_EQ(wizard.txtDownloadCode->text(), QStringLiteral("1234"));
    EXPECT_TRUE(wizard.chkBackwardCompatibleDwnloadCode->isChecked());
    Choose(wizard.cbxPanelType, QStringLiteral("V90"));
    wizard.cbxPanelTypeChange();
    // Changing to another panel type clears the tick as well as disabling the box, so a hidden
    // setting cannot reach the V90 account.
    EXPECT_FALSE(wizard.chkBackwardCompatibleDwnloadCode->isChecked());
    EXPECT_FALSE(wizard.chkBackwardCompatibleDwnloadCode->isEnabled());
}

TEST_F(NewClientAccountTest, KeysDateAndConnectionMarks) {
    TfrmNewClientAccount wizard(nullptr, Services());
    // Shown because the isVisible checks further down are false for children of a hidden window.
    wizard.show();
    Type(wizard.txtTelephone, QStringLiteral("12a-3#"));
    // The letter and the hyphen are dropped, while digits and # stay.
    EXPECT_EQ(wizard.txtTelephone->text(), QStringLiteral("123#"));
    Type(wizard.txtNUBOIMEINo, QStringLiteral("abcg1*"));
    // The letters a to c are raised to capitals and g is dropped. The digit and the star pass.
    EXPECT_EQ(wizard.txtNUBOIMEINo->text(), QStringLiteral("ABC1*"));

    EXPECT_FALSE(wizard.dtpInstallDate->IsSet());
    EXPECT_EQ(wizard.dtpInstallDate->DateText(), QString());
    Type(wizard.dtpInstallDate, QStringLiteral("12"));
    // Typed digits do not set a date by themselves; the field stays empty until a date is chosen.
    EXPECT_FALSE(wizard.dtpInstallDate->IsSet());
    wizard.dtpInstallDate->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(wizard.dtpInstallDate->DateText(), QStringLiteral("29/02/2024"));
    // Sent with a real key code, since Type sends 0 there. Delete takes the date back to unset.
    QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(wizard.dtpInstallDate, &remove);
    EXPECT_EQ(wizard.dtpInstallDate->DateText(), QString());

    FillDetails(wizard, QStringLiteral("K-1"), QStringLiteral("2.80"));
    // The first flag is the mark at the telephone number, the second the mark at the IMEI number.
    // A direct link needs neither.
    const std::pair<const char*, std::pair<bool, bool>> marks[] = {
        {kModemConnection, {true, false}},
        {kDirectConnection, {false, false}},
        {kNuboConnection, {false, true}},
    };
    for (const auto& [connection, visible] : marks) {
        Choose(wizard.cbxDefaultConnection, QLatin1String(connection));
        wizard.UpdateConnectionMarks();
        EXPECT_EQ(wizard.lblReqPhoneNumber->isVisible(), visible.first) << connection;
        EXPECT_EQ(wizard.lblReqNUBOIMEI->isVisible(), visible.second) << connection;
    }
    // A plug-in with direct and cloud links only: the position carries over.
    capabilities_ = {{"SupportsDirectConnection", 1}, {"SupportsNUBODirectConnection", 1}};
    Choose(wizard.cbxDefaultConnection, QLatin1String(kDirectConnection));
    wizard.cbxFirmwareChange();
    // Direct stood at position 1 of three entries. The new list has direct at 0 and the cloud link
    // at 1, so the kept position now selects the cloud link.
    EXPECT_EQ(wizard.cbxDefaultConnection->currentText(), QLatin1String(kNuboConnection));
    // Without a modem link the panel's telephone number has no use, so its field is closed.
    EXPECT_FALSE(wizard.txtPanelTelNo->isEnabled());
}

// The plug-ins' windows belong to the GUI thread: whatever the scan answered, the worker has
// every plug-in it loaded closed there and deleted there (its module's windows go with it).
TEST_F(NewClientAccountTest, IdentificationClosesAndDeletesThePlugInsOnTheGuiThread) {
    testkit::TempSettingsScope settings;
    testkit::ModalDialogDriver dialogs;
    platform::ManualClock clock;
    const auto onGuiThread = [] { return QThread::currentThread() == qApp->thread(); };
    // Runs the same identification for three scan answers, because the worker leaves by a
    // different path after 1 than after -1 or 2.
    for (const int scan : {-1, 1, 2}) {
        SCOPED_TRACE(scan);
        std::vector<std::string> offGuiThread;
        // Declared inside the loop, so the counts start at 0 for each scan answer, and before the
        // wizard, because the hooks below refer to them.
        int closed = 0;
        int deleted = 0;
        NewClientAccountServices services = Services();
        services.clock = &clock;
        // Replaces the fixture's factory to attach hooks that count closings and deletions and
        // note those made on another thread.
        services.createPlugin = [&](const std::string&) {
            auto log = std::make_shared<FakePlugInLog>();
            log->answers = {{"ScanForPanel", scan}};
            log->onCloseGUI = [&] {
                ++closed;
                if (!onGuiThread()) {
                    offGuiThread.emplace_back("CloseGUI");
                }
            };
            log->onDeleted = [&] {
                ++deleted;
                if (!onGuiThread()) {
                    offGuiThread.emplace_back("delete");
                }
            };
            return std::make_unique<FakeGUILayer>(log);
        };
        TfrmNewClientAccount wizard(nullptr, services);
        // The device opens but no panel is behind it; the scan result comes from the fake plug-in.
        testing::ExpectDirectConnection(dialogs, QStringLiteral("/dev/null"));
        wizard.btnNewClientAccountIdentifyPanelClick();
        EXPECT_EQ(offGuiThread, std::vector<std::string>{});
        // The scanning module, and after a refusal each candidate as well.
        EXPECT_EQ(closed, scan == 1 ? 3 : 1);
        // Checked while the wizard is still alive, so the plug-ins must be gone when the click
        // returns and not merely when the wizard is destroyed.
        EXPECT_EQ(deleted, closed);
        boxes_.Clear();
    }
}

TEST_F(NewClientAccountTest, IdentificationMessagesComeOnTheGuiThread) {
    testkit::TempSettingsScope settings;
    testkit::ModalDialogDriver dialogs;
    platform::ManualClock clock;
    // A panel that does not answer: the worker's box, then the wizard's.
    capabilities_["ScanForPanel"] = 2;
    NewClientAccountServices services = Services();
    services.clock = &clock;
    TfrmNewClientAccount wizard(nullptr, services);
    testing::ExpectDirectConnection(dialogs, QStringLiteral("/dev/null"));
    wizard.btnNewClientAccountIdentifyPanelClick();
    const auto shown = boxes_.Boxes();
    // Stops the test before the two entries are indexed.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Communication Error"));
    EXPECT_EQ(shown[1].text, QLatin1String(kIdentifyFailedText));
    for (const auto& box : shown) {
        // The first message arises in the worker, so it has to be handed over to the GUI thread
        // before it is shown.
        EXPECT_TRUE(box.onGuiThread);
    }
    EXPECT_EQ(wizard.cbxPanelType->currentIndex(), -1);

    // A modem link without a telephone number starts nothing.
    boxes_.Clear();
    // Emptied so that the last check can tell whether this second attempt loaded a plug-in.
    tags_.clear();
    // The dialog is driven by hand to choose the modem link. The wizard's telephone field was
    // never filled, and that is what stops the attempt.
    dialogs.Expect([](QWidget* dialog) {
        auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
        kinds->setCurrentIndex(kinds->findText(QLatin1String(kModemConnection)));
        dialog->findChild<QComboBox*>("cbxPortList")->setEditText(QStringLiteral("/dev/null"));
        testkit::ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
    });
    wizard.btnNewClientAccountIdentifyPanelClick();
    EXPECT_EQ(boxes_.Last().text, QLatin1String(kIdentifyTelephoneText));
    EXPECT_TRUE(tags_.empty());
}

}  // namespace
}  // namespace corvane::app
