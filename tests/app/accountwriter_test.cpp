// The account wizard's writes against a generated client database and the real converter
// module: new accounts from every system template, firmware conversions both ways, and refusals
// that leave the database as it was.
#include "app/accountwriter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/accountbuffers.h"
#include "binding/mgrwrapper.h"
#include "common/security/basicencrypt.h"
#include "database/clientdatabase.h"
#include "database/fieldtext.h"
#include "database/qfieldtext.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

using database::FieldQString;

// Creates and updates accounts in a generated client database and compares what is stored with the
// system templates, the converter's own output or the state before. The fixture opens one
// connection, hangs the record handlers on it and passes them in a write context, together with a
// callback that collects audit lines and one that counts and runs firmware conversions. A test
// creates its account first, since an update needs the key the creation returned. Stored locations
// are compared as maps from address to byte, and refused writes by a text snapshot of the client
// tables taken before and after.
struct SystemTemplate {
    int64_t seq;
    int64_t panelSeq;
    std::string panelName;
    std::string version;
};

// Each test gets its own fixture, and with it an empty list of audit lines and a conversion count
// of zero. Tests may swap the converter callback in the context to imitate a failure.
class AccountWriterTest : public ::testing::Test {
protected:
    // The connection needs the database's file path and the handlers need the connection's handle,
    // so the order in which the members are declared decides whether this works.
    AccountWriterTest()
        : connection_(database::ClientDatabase::Open(database_.FilePath())),
          accounts_(connection_.Handle()),
          locations_(connection_.Handle()),
          templates_(connection_.Handle()),
          templateData_(connection_.Handle()),
          cards_(connection_.Handle()) {
        // The context holds plain pointers to the fixture's handlers, and its callbacks capture
        // the fixture itself, so it must not be used after the fixture is gone.
        context_ = {connection_.Handle(),
                    &accounts_,
                    &locations_,
                    &templates_,
                    &templateData_,
                    &cards_,
                    [this](const QString& line) { lines_.push_back(line.toStdString()); },
                    [this](float from, float to, const uint8_t* source, uint8_t* destination,
                           const char* panelName) {
                        // Counted before the converter runs, so a conversion that is refused
                        // counts too. The M360 test relies on that.
                        ++conversions_;
                        return RealConversion(from, to, source, destination, panelName);
                    }};
    }

    // Runs the real converter and returns its result, 0 for success. The write context reaches it
    // through the counting callback; the conversion test calls it directly to obtain the expected
    // bytes, which leaves the count alone.
    int32_t RealConversion(float from, float to, const uint8_t* source, uint8_t* destination,
                           const char* panelName) {
        // Kept in a named string because the host structure stores just the pointer to its
        // characters, which must stay valid until the conversion returns.
        const std::string path = database_.FilePath().string();
        const ConverterHost host{path.c_str(), nullptr, nullptr};
        MGRWrapper::CMGRWrapper converter;
        return converter.UpgradeDowngrade(from, to, source, destination, panelName, &host);
    }

    // Reads the templates through the connection under test, ordered by key. Name and version must
    // not be NULL in the database: SQLite would return a null pointer, from which a std::string
    // cannot be built.
    std::vector<SystemTemplate> SystemTemplates() {
        std::vector<SystemTemplate> found;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection_.Handle(),
                           "select t.Seq, t.Panels_Seq, p.Name, t.FirmwareVersion from Templates t "
                           "join Panels p on p.Seq = t.Panels_Seq where t.IsSystem = 1 order by "
                           "t.Seq",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            found.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                             reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                             reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))});
        }
        // An unfinalized statement would keep the connection from closing properly.
        sqlite3_finalize(statement);
        return found;
    }

    SystemTemplate Find(const std::string& panel, const std::string& version) {
        for (const SystemTemplate& entry : SystemTemplates()) {
            if (entry.panelName == panel && entry.version == version) {
                return entry;
            }
        }
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns one. This marks the test as failed, and the empty entry with key 0 lets it run
        // on.
        ADD_FAILURE() << "no system template " << panel << " " << version;
        return {};
    }

    static Account PlainAccount(const SystemTemplate& entry, const std::string& code) {
        // Zeroed first, so the key is 0 and the fields not set below are empty. The record holds
        // plain text, as the wizard hands it over.
        Account account{};
        database::CopyToField16(account.Code, code);
        database::CopyToField16(account.Name, "Client " + code);
        database::CopyToField16(account.InstallerCode, "123456");
        database::CopyToField16(account.DownloadCode, "1234");
        database::CopyToField16(account.Firmware, entry.version);
        database::CopyToField16(account.FirmwareDisplay, entry.version);
        database::CopyToField16(account.CreateDate, "17/12/2026");
        account.Panels_Seq = entry.panelSeq;
        return account;
    }

    // The image a set of rows stores, by address.
    static std::map<int32_t, uint8_t> Image(const std::vector<AccountConfig>& rows) {
        // Keyed by address, so two images compare equal whatever order their rows came in. If two
        // rows shared an address, the later one would count.
        std::map<int32_t, uint8_t> image;
        for (const AccountConfig& row : rows) {
            image[row.EEPROM_Address] = LocationByte(row);
        }
        return image;
    }

    std::map<int32_t, uint8_t> StoredImage(int64_t account) {
        // This reloads the shared location handler: rows a test read from it earlier are replaced.
        locations_.SelectByAccount(account);
        return Image(locations_.Records);
    }

    // Every row of the client tables an account write touches, as text.
    std::string Snapshot() {
        // The rows are read through the connection that does the writing, so changes left behind
        // in a transaction that is still open would show up as well as committed ones.
        std::string all;
        for (const char* table : {"Accounts", "AccountConfig", "DorvoCard", "ActionLog"}) {
            sqlite3_stmt* statement = nullptr;
            // A table name cannot be bound as a parameter, so it is joined into the text. Sorting
            // by key keeps two snapshots comparable.
            const std::string sql = std::string("select * from ") + table + " order by Seq";
            sqlite3_prepare_v2(connection_.Handle(), sql.c_str(), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    const auto* text = sqlite3_column_text(statement, c);
                    // A NULL gets a text of its own so that a column changed from NULL to an empty
                    // text is noticed. The bar and the line break keep neighbouring values from
                    // running together.
                    all += text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
                    all += '|';
                }
                all += '\n';
            }
            sqlite3_finalize(statement);
        }
        return all;
    }

    // It has to run on the connection under test, because a temporary trigger is seen by no other.
    // A failed ASSERT leaves just this helper; the calling test goes on, marked as failed.
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(connection_.Handle(), sql.c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sql;
    }

    // The image addresses of the installer and download codes (and the V family's code length).
    static std::set<int32_t> CodePlaces(const std::string& panel) {
        // The installer code is at 136 to 139 and the download code at 604 to 607, one digit to an
        // address.
        if (panel == "M360") {
            return {136, 137, 138, 139, 604, 605, 606, 607};
        }
        if (panel == "M350" || panel == "M355") {
            return {136, 137, 138, 139, 256, 257, 258, 259};
        }
        // A panel name not matched above is taken as one of the V family. 1271 holds the number of
        // installer digits, 1275 to 1277 the installer code and 1278 and 1279 the download code.
        return {1271, 1275, 1276, 1277, 1278, 1279};
    }

    // A stored V90 2.70 account whose locations hold values of their own.
    Account ProgrammedAccount(const std::string& version, const std::string& panel = "V90") {
        const SystemTemplate entry = Find(panel, version);
        Account account = PlainAccount(entry, "P-" + version);
        account.Seq = CreateAccount(context_, account, entry.seq, panel, false);
        // Gives the locations a pattern that differs from the template: address 10 gets 10 * 7 + 3
        // = 73. As 7 and 256 share no factor, 256 consecutive addresses get 256 different values,
        // so a byte moved to a nearby address is noticed. The cast stores the number as text, the
        // form the column holds.
        Exec(
            "update AccountConfig set Data = cast((EEPROM_Address * 7 + 3) % 256 as text) where "
            "Accounts_Seq = " +
            std::to_string(account.Seq));
        // The creation wrote audit lines of its own. They are dropped so that a test sees just
        // those of its update.
        lines_.clear();
        return account;
    }

    // Members are built from top to bottom and destroyed in reverse, so the database must stay
    // first and the connection ahead of the handlers that use its handle.
    testing::AppDatabase database_;
    database::ClientDatabase connection_;
    database::CAccountHandler accounts_;
    database::CAccountConfigHandler locations_;
    database::CTemplateHandler templates_;
    database::CTemplateDataHandler templateData_;
    database::CDorvoCardHandler cards_;
    AccountWriteContext context_;
    std::vector<std::string> lines_;
    int conversions_ = 0;
};

TEST_F(AccountWriterTest, EverySystemTemplateMakesAnAccountThatOpensAsItsImage) {
    const std::vector<SystemTemplate> all = SystemTemplates();
    ASSERT_GE(all.size(), 6u);
    int n = 0;
    int64_t firstSeq = 0;
    for (const SystemTemplate& entry : all) {
        // A code of its own for each account, T1, T2 and so on, as they are all stored in the same
        // database.
        const std::string code = "T" + std::to_string(++n);
        const int64_t seq =
            CreateAccount(context_, PlainAccount(entry, code), entry.seq, entry.panelName, false);
        ASSERT_GT(seq, 0);
        firstSeq = firstSeq == 0 ? seq : firstSeq;

        // Read again after the creation, which works with the same handler, so that the rows are
        // those of this template.
        templateData_.SelectByTemplate(entry.seq);
        std::map<int32_t, uint8_t> expected;
        for (const TemplateData& row : templateData_.Records) {
            // An M350 template holds the byte as a character, the others as a decimal number: a
            // byte of 65 is the text "A" in the first and "65" in the others.
            expected[row.Number] =
                entry.panelName == "M350" ? uint8_t(row.Data[0]) : uint8_t(std::stoi(row.Data));
        }
        locations_.SelectByAccount(seq);
        // The type stored with a location must agree with that form, H for the M350's characters
        // and D for decimal numbers.
        const char type = entry.panelName == "M350" ? 'H' : 'D';
        for (const AccountConfig& row : locations_.Records) {
            ASSERT_EQ(row.Type[0], type) << entry.panelName;
        }
        // What opening the account builds: one byte per address, the spare byte behind.
        const PanelImage image = BuildPanelImage(locations_.Records);
        // The sizes can agree only if the addresses run from 0 without a gap; the one added is the
        // spare byte.
        ASSERT_EQ(image.length, int32_t(expected.size()) + 1) << entry.panelName << entry.version;
        // The account's own codes stand at the code places (below).
        const std::set<int32_t> codes = CodePlaces(entry.panelName);
        for (const auto& [address, value] : expected) {
            // The template's bytes at these addresses give way to the codes of the account, so
            // they are left out here and checked in the next test.
            if (!codes.contains(address)) {
                ASSERT_EQ(image.bytes[std::size_t(address)], value)
                    << entry.panelName << " " << entry.version << " @" << address;
            }
        }
    }
    // Two lines for each account. With true as the last argument of the creation a third one,
    // about the cards, is added.
    EXPECT_EQ(lines_.size(), 2 * all.size());
    EXPECT_EQ(lines_[0], "Created account [" + std::to_string(firstSeq) + "|T1|Client T1]");
}

// A new account's image holds the codes typed in the wizard where and as its model's users page
// keeps them, not its template's, so that a send keeps the panel's codes; an edit that changes
// them changes the image alike, and one that does not leaves the image as it is.
TEST_F(AccountWriterTest, TheAccountsImageHoldsItsOwnCodes) {
    struct Codes {
        const char* panel;
        const char* version;
        const char* installer;
        bool backward;
        std::map<int32_t, uint8_t> image;
        std::pair<int32_t, uint8_t> edited;  // a byte of the download code 5678 typed in an edit
    };
    // V models pack two digits into a byte, 123456 as 0x12, 0x34, 0x56, with the digit count
    // ahead. The M360 keeps one digit per address: download code 4321 lies pairwise swapped as 3,
    // 4, 1, 2 from 604 on, or fully reversed as 1, 2, 3, 4 for a backward compatible account. The
    // M350 stores characters, so A is 'A', where the M355 stores the value 10. The last member
    // gives one byte expected once the code is 5678.
    const Codes cases[] = {
        {"V90",
         "2.80",
         "123456",
         false,
         {{1271, 6}, {1275, 0x12}, {1276, 0x34}, {1277, 0x56}, {1278, 0x43}, {1279, 0x21}},
         {1278, 0x56}},
        {"V20s",
         "2.60",
         "1234",
         false,
         {{1271, 4}, {1275, 0x12}, {1276, 0x34}, {1278, 0x43}, {1279, 0x21}},
         {1279, 0x78}},
        {"M360",
         "1.00",
         "5678",
         false,
         {{136, 5}, {139, 8}, {605, 4}, {604, 3}, {607, 2}, {606, 1}},
         {605, 5}},
        {"M360",
         "1.00",
         "5678",
         true,
         {{136, 5}, {139, 8}, {607, 4}, {606, 3}, {605, 2}, {604, 1}},
         {607, 5}},
        {"M350",
         "1.04",
         "5A7F",
         false,
         {{136, '5'}, {137, 'A'}, {256, '4'}, {259, '1'}},
         {256, '5'}},
        {"M350",
         "1.04",
         "5A7F",
         true,
         {{136, '5'}, {137, 'A'}, {256, '1'}, {259, '4'}},
         {259, '5'}},
        {"M355", "1.02", "5A7F", false, {{136, 5}, {137, 10}, {256, 4}, {259, 1}}, {256, 5}},
    };
    int n = 0;
    for (const Codes& c : cases) {
        const std::string what = std::string(c.panel) + (c.backward ? " backward" : "");
        const SystemTemplate entry = Find(c.panel, c.version);
        Account account = PlainAccount(entry, "K" + std::to_string(++n));
        database::CopyToField16(account.InstallerCode, c.installer);
        // Typed 4321; a backward-compatible account holds it reversed.
        database::CopyToField16(account.DownloadCode, c.backward ? "1234" : "4321");
        // The flag and the reversed text belong together: reversed 1234 with the flag stands for
        // the same typed 4321 as the plain text without it.
        account.isBackwardCompatible = c.backward ? 1 : 0;
        // The key is kept in the record because the updates below find the stored account by it.
        account.Seq = CreateAccount(context_, account, entry.seq, c.panel, false);
        const std::map<int32_t, uint8_t> created = StoredImage(account.Seq);
        for (const auto& [address, value] : c.image) {
            // Looking up with at() throws for an address that was not stored, where the index
            // operator would quietly supply 0. The casts make a failure print numbers instead of
            // characters.
            EXPECT_EQ(int(created.at(address)), int(value)) << what << " @" << address;
        }

        // An edit of the name keeps the image; one of the codes puts the new ones in.
        database::CopyToField16(account.Name, "Renamed");
        // The third argument is the version stored so far. It equals the one in the record, so no
        // conversion takes place and just the name differs.
        UpdateAccount(context_, account, FieldQString(account.Firmware), c.panel);
        EXPECT_EQ(StoredImage(account.Seq), created) << what;
        // Both texts stand for a typed 5678, in the form this account keeps its download code.
        database::CopyToField16(account.DownloadCode, c.backward ? "8765" : "5678");
        UpdateAccount(context_, account, FieldQString(account.Firmware), c.panel);
        EXPECT_EQ(int(StoredImage(account.Seq).at(c.edited.first)), int(c.edited.second)) << what;
    }
}

TEST_F(AccountWriterTest, NewAccountIsStoredScrambledWithCardsAndItsAuditLines) {
    const SystemTemplate entry = Find("V90", "2.80");
    // The true asks for the access cards too, which adds the third audit line and the 128 card
    // rows checked below.
    const int64_t seq = CreateAccount(context_, PlainAccount(entry, "C-1"), entry.seq, "V90", true);
    const std::string n = std::to_string(seq);
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          "Created account [" + n + "|C-1|Client C-1]",
                          "Created Panel Config data for account [" + n + "|C-1|Client C-1].",
                          "Created initial dorvo cards for account [" + n + "|C-1|Client C-1]."}));
    EXPECT_EQ(cards_.SelectByAccount(seq), 128);
    accounts_.SelectAll();
    ASSERT_EQ(accounts_.Records.size(), 1u);
    // A copy, because unscrambling changes the record in place and the handler's row should stay
    // as it was read.
    Account stored = accounts_.Records[0];
    // Without this check the test would also pass if the code had been stored in plain text, as
    // long as unscrambling left it readable.
    EXPECT_NE(FieldQString(stored.Code), QStringLiteral("C-1"));
    security::UnscrambleAccount(stored);
    EXPECT_EQ(FieldQString(stored.Code), QStringLiteral("C-1"));
    EXPECT_EQ(FieldQString(stored.InstallerCode), QStringLiteral("123456"));
}

TEST_F(AccountWriterTest, FirmwareChangesConvertTheStoredRowsBothWays) {
    struct Change {
        const char* panel;
        const char* from;
        const char* to;
        std::size_t locations;
    };
    // The number of rows follows the version: going from 2.70 to 2.80 must add locations, going
    // back must remove them, 6621 against 6495. The M355 keeps its 260 both ways, so there just
    // the values can change.
    const Change changes[] = {
        {"V90", "2.70", "2.80", 6621},
        {"V90", "2.80", "2.70", 6495},
        {"M355", "1.00", "1.02", 260},
        {"M355", "1.02", "1.00", 260},
    };
    for (const Change& c : changes) {
        const std::string what = std::string(c.panel) + " " + c.from + " to " + c.to;
        Account account = ProgrammedAccount(c.from, c.panel);
        const std::map<int32_t, uint8_t> before = StoredImage(account.Seq);
        // The converter's own result for the stored image.
        std::vector<uint8_t> source(kConversionImageSize, 0), expected(kConversionImageSize, 0);
        // Addresses without a stored row stay 0 in the converter's input, whose size is fixed.
        for (const auto& [address, value] : before) {
            source[std::size_t(address)] = value;
        }
        // The expected bytes come from the converter itself, so the test judges how the account
        // writer feeds it and stores its result, not whether the conversion is right.
        ASSERT_EQ(RealConversion(std::stof(c.from), std::stof(c.to), source.data(), expected.data(),
                                 c.panel),
                  0)
            << what;

        database::CopyToField16(account.Firmware, c.to);
        database::CopyToField16(account.FirmwareDisplay, c.to);
        // The record already carries the new version, so the old one has to be passed separately;
        // the two together decide the conversion.
        UpdateAccount(context_, account, QString::fromLatin1(c.from), c.panel);

        const std::map<int32_t, uint8_t> after = StoredImage(account.Seq);
        ASSERT_EQ(after.size(), c.locations) << what;
        for (const auto& [address, value] : after) {
            // The code places are compared as well: the codes in the record did not change, so the
            // update must not write them over the converted bytes.
            ASSERT_EQ(value, expected[std::size_t(address)]) << what << " @" << address;
        }
        EXPECT_EQ(lines_,
                  std::vector<std::string>{"Updated account " + std::to_string(account.Seq) +
                                           "|P-" + c.from + "|Client P-" + c.from})
            << what;
        EXPECT_EQ(database_.QueryText("select Firmware from Accounts where Seq = " +
                                      std::to_string(account.Seq)),
                  c.to);
        lines_.clear();
    }
}

TEST_F(AccountWriterTest, RefusedWritesLeaveTheDatabaseAsItWas) {
    Account account = ProgrammedAccount("2.70");
    struct Case {
        const char* what;
        const char* firmware;
        // A std::function, because some of these lambdas capture the fixture, which a plain
        // function pointer cannot hold.
        std::function<void()> arrange;
    };
    // The cases fail at different stages: during the conversion, by a result other than 0 or by an
    // exception; while looking for the new version's template or reading the version as a number;
    // and at the account row itself, where the trigger aborts the statement.
    const Case cases[] = {
        {"converter fails", "2.80",
         [this] {
             context_.convert = [](float, float, const uint8_t*, uint8_t*, const char*) {
                 return -1;
             };
         }},
        {"converter module missing", "2.80",
         [this] {
             context_.convert = [](float, float, const uint8_t*, uint8_t*, const char*) -> int32_t {
                 throw std::runtime_error("Failed to load MGRV90.DLL");
             };
         }},
        {"no system template for the version", "2.90", [] {}},
        {"not a version", "two", [] {}},
        {"the row update fails", "2.80",
         [this] {
             Exec(
                 "create temp trigger refuse before update on Accounts begin select "
                 "raise(abort, 'refused'); end");
         }},
    };
    for (const Case& c : cases) {
        const std::string before = Snapshot();
        const auto convert = context_.convert;
        c.arrange();
        // Each case changes a copy, so the record keeps describing what is stored for the cases
        // that follow.
        Account changed = account;
        database::CopyToField16(changed.Firmware, c.firmware);
        // The name changes along with the version, so an account row written before the failure
        // would show in the snapshot.
        database::CopyToField16(changed.Name, "Renamed");
        EXPECT_ANY_THROW(UpdateAccount(context_, changed, QStringLiteral("2.70"), "V90")) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_TRUE(lines_.empty()) << c.what;
        context_.convert = convert;
        // Only the last case creates the trigger, hence the "if exists". It is dropped here so
        // that it cannot outlast its case.
        sqlite3_exec(connection_.Handle(), "drop trigger if exists refuse", nullptr, nullptr,
                     nullptr);
    }
}

// The M360's versions share numbers with the M355's: the converter refuses the model instead of
// running the M355's chain over the M360's image, and the stored account stays as it was.
TEST_F(AccountWriterTest, AModelTheConverterDoesNotConvertKeepsItsStoredValues) {
    Account account = ProgrammedAccount("1.00", "M360");
    const SystemTemplate m360 = Find("M360", "1.00");
    // Without a system template for 1.02 the change would be refused for that reason, and the
    // converter would never be asked.
    Exec("insert into Templates (Panels_Seq, TemplateName, FirmwareVersion, IsSystem) values (" +
         std::to_string(m360.panelSeq) + ", 'M360 1.02', '1.02', 1)");
    // The template added just before has the highest key, which is how its rows are attached to
    // it. They are copies of the 1.00 rows.
    Exec(
        "insert into TemplateData (Templates_Seq, Number, Data) select (select max(Seq) from "
        "Templates), Number, Data from TemplateData where Templates_Seq = " +
        std::to_string(m360.seq));
    const std::string before = Snapshot();
    database::CopyToField16(account.Firmware, "1.02");
    // Caught by hand because the wording is checked: the user must learn the model, both versions
    // and that nothing was changed. An exception of another type would leave the test and fail it.
    try {
        UpdateAccount(context_, account, QStringLiteral("1.00"), "M360");
        FAIL() << "the firmware change went on";
    } catch (const AccountWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The firmware converter does not convert the panel data of the M360, so its "
                  "firmware version cannot be changed from 1.00 to 1.02. The account has not "
                  "been changed.");
    }
    // One call shows that the refusal came from the converter and not from a check ahead of it.
    EXPECT_EQ(conversions_, 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(AccountWriterTest, VersionsOfTheSameNumberKeepTheStoredRows) {
    Account account = ProgrammedAccount("2.70");
    const std::map<int32_t, uint8_t> before = StoredImage(account.Seq);
    // 2.7 and 2.70 are different texts but the same number, so the rows need no conversion. The
    // text in the account row still changes to what was entered.
    database::CopyToField16(account.Firmware, "2.7");
    UpdateAccount(context_, account, QStringLiteral("2.70"), "V90");
    EXPECT_EQ(conversions_, 0);
    EXPECT_EQ(StoredImage(account.Seq), before);
    EXPECT_EQ(database_.QueryText("select Firmware from Accounts where Seq = " +
                                  std::to_string(account.Seq)),
              "2.7");
}

TEST_F(AccountWriterTest, AFailedNewAccountLeavesNoRowsBehind) {
    const SystemTemplate entry = Find("V90", "2.80");
    const std::string before = Snapshot();
    // The account row goes in, a location fails halfway: nothing of the account stays.
    Exec(
        "create temp trigger refuse before insert on AccountConfig when new.EEPROM_Address = "
        "3000 begin select raise(abort, 'refused'); end");
    // The failure inside SQLite has to reach the caller as the writer's own error type, not as a
    // raw database error.
    EXPECT_THROW(CreateAccount(context_, PlainAccount(entry, "X"), entry.seq, "V90", true),
                 AccountWriteError);
    EXPECT_EQ(Snapshot(), before);
    // The next trigger has the same name and could not be created while this one exists.
    Exec("drop trigger refuse");
    Exec(
        "create temp trigger refuse before insert on Accounts begin select raise(abort, "
        "'refused'); end");
    // Here the very first row is refused. The code X can be used again because the failed attempt
    // before left no account with it.
    EXPECT_THROW(CreateAccount(context_, PlainAccount(entry, "X"), entry.seq, "V90", true),
                 AccountWriteError);
    EXPECT_EQ(Snapshot(), before);
    // An audit line for an account that was rolled back would record something that never took
    // place, so neither attempt may write one.
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace corvane::app
