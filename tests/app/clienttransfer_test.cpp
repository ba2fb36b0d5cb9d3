// Client exchange files end to end without widgets: export from one client database, import into
// another, crafted files, clashes and failures part-way through a run.
#include "app/clienttransfer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/clientexchangerules.h"
#include "app/exchangefile.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;
using testing::AppDatabase;
using testing::ExecOn;
using testing::QueryTextOn;

struct Connection {
    sqlite3* handle = nullptr;
    explicit Connection(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
    }
    ~Connection() { sqlite3_close(handle); }
};

// Adds one to `commits` at every commit on `connection`.
void CountCommits(sqlite3* connection, int& commits) {
    sqlite3_commit_hook(
        connection,
        [](void* count) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &commits);
}

// Three V90 accounts 11, 12 and 13 with locations, events, two levels, cards on those levels
// (one without a tag), doors and remotes; account 12's rows lie apart from 11's keys.
void AddSampleAccounts(const AppDatabase& database) {
    std::string script = "begin;";
    for (int seq : {11, 12, 13}) {
        const std::string s = std::to_string(seq);
        script +=
            ("insert into Accounts (Seq, Panels_Seq, Code, Name, Address1, Firmware, "
             "FirmwareDisplay, InstallerCode, DownloadCode, IMEINumber, Comments, CreateDate) "
             "select " +
             s + ", Seq, 'C-" + s + "', 'Client " + s + "', 'Street " + s +
             "', '2.80', '2.80', '1" + s + "', '2" + s + "', '35000000000" + s + "', 'note', '0" +
             std::to_string(seq - 10) + "/02/2026' from Panels where Name = 'V90';");
        script +=
            ("with recursive n(a) as (select 0 union all select a + 1 from n where a < 19) "
             "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) select " +
             s + ", a, (a * " + s + ") % 256, 'D' from n;");
        script +=
            ("insert into EventLog (Accounts_Seq, DateTime, EventDescription, EventType, "
             "EventCode, DoorInterface, DorvoCard) values (" +
             s + ", '01/02/2026 1:00:00 AM', 'Event " + s + "', 'PANEL', 47, 0, '0');");
        script +=
            ("insert into DorvoLevel (Seq, AccountsSeq, Name, Description, DoorSeq) "
             "values (" +
             std::to_string(seq * 100) + ", " + s + ", 'Staff " + s + "', 'd', '00000011'), (" +
             std::to_string(seq * 100 + 1) + ", " + s + ", 'Night " + s + "', 'e', '10000000');");
        script +=
            ("insert into DorvoCard (AccountsSeq, CardNo, TagID, DorvoSeq, UserCode) "
             "values (" +
             s + ", 1, 4660, " + std::to_string(seq * 100 + 1) + ", '12'), (" + s + ", 2, 4661, " +
             std::to_string(seq * 100) + ", ''), (" + s + ", 3, 0, 0, '');");
        script += ("insert into DorvoCardName (AccountsSeq, TagID, Name, Comments) values (" + s +
                   ", 4660, 'Ann', 'day'), (" + s + ", 4661, 'Bob', '');");
        script +=
            ("insert into DorvoDoor (AccountsSeq, DoorNo, Name, StrikeTime, AlarmTime, "
             "FireDoor) values (" +
             s + ", 1, 'Front', 10, 120, 1), (" + s + ", 2, 'Back', 5, 60, 0);");
        script +=
            ("insert into SkyraRemote (Accounts_Seq, Hub_No, Remote_Index, Remote_ID, "
             "Btn_01_Cmd) values (" +
             s + ", 0, 0, '0000ABCD', '001'), (" + s + ", 1, 3, '0000BEEF', '002');");
    }
    database.Exec(script + "commit;");
    // The protected texts are stored scrambled, as the program writes them.
    Connection connection(database.FilePath());
    database::CAccountHandler accounts(connection.handle);
    accounts.SelectAll();
    accounts.BeginTransaction();
    for (Account account : accounts.Records) {
        account.IsScrambled = 0;
        security::ScrambleAccount(account);
        ASSERT_TRUE(accounts.Update(account));
    }
    accounts.EndTransaction();
}

// Every row of one account as text, without the keys a copy assigns anew; a card names its level
// by the level's name.
std::string AccountDump(const fs::path& file, int64_t seq) {
    std::string dump;
    for (const ExchangeTable& table : ExchangeTables()) {
        const std::string name = table.name;
        if (name == "MetaData") {
            continue;
        }
        std::string columns;
        std::string key = "Seq";
        for (const char* column : table.columns) {
            const std::string c = column;
            if (c == "Accounts_Seq" || c == "AccountsSeq") {
                key = c;
            }
            if (c == "Seq" || c == "Accounts_Seq" || c == "AccountsSeq") {
                continue;
            }
            const std::string value =
                c == "DorvoSeq" ? "(select Name from DorvoLevel l where l.Seq = t.DorvoSeq)" : c;
            // The handlers store a missing text as an empty one.
            columns += (columns.empty() ? "" : "||','||") + ("quote(coalesce(" + value + ", ''))");
        }
        dump += name + ": " +
                QueryTextOn(file, "select group_concat(r, ' ; ') from (select " + columns +
                                      " as r from " + name + " t where " + key + " = " +
                                      std::to_string(seq) + " order by r)") +
                "\n";
    }
    return dump;
}

// The key of the account whose code (in clear) is `code`; 0 for none.
int64_t SeqOfCode(const fs::path& file, const std::u16string& code) {
    Connection connection(file);
    database::CAccountHandler accounts(connection.handle);
    accounts.SelectAll();
    for (Account account : accounts.Records) {
        security::UnscrambleAccount(account);
        if (FieldQString(account.Code) == QString::fromStdU16String(code)) {
            return account.Seq;
        }
    }
    return 0;
}

// The file's accounts in clear, by code.
std::vector<Account> InCodeOrder(const ExchangeFile& file) {
    std::vector<Account> accounts = ReadExchangeAccounts(file);
    std::sort(accounts.begin(), accounts.end(), [](const Account& a, const Account& b) {
        return FieldQString(a.Code) < FieldQString(b.Code);
    });
    return accounts;
}

std::string TableCounts(const fs::path& file) {
    std::string counts;
    for (const char* table : {"Accounts", "AccountConfig", "EventLog", "DorvoCard", "DorvoCardName",
                              "DorvoDoor", "DorvoLevel", "SkyraRemote", "UsersAccounts"}) {
        counts += QueryTextOn(file, std::string("select count(*) from ") + table) + " ";
    }
    return counts;
}

class ClientTransferTest : public ::testing::Test {
protected:
    ClientTransferTest() {
        testing::CopyExchangeTemplateTo(Template());
        AddSampleAccounts(source_);
    }

    fs::path Template() const { return source_.Folder() / "ciedb.dat"; }
    fs::path ExchangePath() const { return source_.Folder() / "clients.csf"; }

    ClientTransferOutcome Export(const std::vector<int64_t>& seqs) {
        ExchangeFileWriter writer(Template(), ExchangePath());
        Connection connection(source_.FilePath());
        const ClientTransferOutcome outcome =
            ExportClients(connection.handle, writer.Handle(), seqs, {});
        writer.Commit();
        return outcome;
    }

    // Imports the file's accounts in the order of their codes.
    ClientTransferOutcome Import(const ConflictResolver& resolve = {}, int64_t openSeq = 0) {
        const ExchangeFile file = ExchangeFile::OpenForReading(ExchangePath());
        Connection connection(target_.FilePath());
        return ImportClients(connection.handle, file, InCodeOrder(file), openSeq, resolve, {});
    }

    AppDatabase source_;
    AppDatabase target_;
};

TEST_F(ClientTransferTest, ExportThenImportCarriesEveryRowWithCardsOnTheirLevels) {
    // Account 13 first: the file keeps the order asked for and its keys differ from the source's.
    const ClientTransferOutcome exported = Export({13, 11, 12});
    EXPECT_EQ(exported.copied, 3);
    EXPECT_TRUE(exported.failures.empty());

    const ExchangeFile file = ExchangeFile::OpenForReading(ExchangePath());
    EXPECT_TRUE(file.HoldsScrambledTexts());
    const std::vector<Account> listed = InCodeOrder(file);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(FieldQString(listed[0].Code), "C-11");
    EXPECT_EQ(FieldQString(listed[0].Name), "Client 11");
    EXPECT_EQ(FieldQString(listed[0].IMEINumber), "3500000000011");
    // The file holds the protected texts as the client database does: scrambled.
    EXPECT_EQ(QueryTextOn(ExchangePath(), "select count(*) from Accounts where Code like 'C-%'"),
              "0");

    target_.Exec("delete from Accounts");
    // Keys already taken in the target, so every row is re-keyed.
    target_.Exec("insert into DorvoLevel (Seq, AccountsSeq, Name) values (1100, 999, 'Other')");
    const ClientTransferOutcome imported = Import();
    EXPECT_EQ(imported.copied, 3);
    EXPECT_TRUE(imported.failures.empty());
    for (const std::u16string code : {u"C-11", u"C-12", u"C-13"}) {
        const int64_t from = SeqOfCode(source_.FilePath(), code);
        const int64_t to = SeqOfCode(target_.FilePath(), code);
        ASSERT_NE(to, 0);
        EXPECT_EQ(AccountDump(target_.FilePath(), to), AccountDump(source_.FilePath(), from));
    }
    // The five protected texts arrive in clear once unscrambled, the IMEI included.
    Connection connection(target_.FilePath());
    database::CAccountHandler accounts(connection.handle);
    accounts.SelectAll();
    Account first{};
    for (Account account : accounts.Records) {
        security::UnscrambleAccount(account);
        if (FieldQString(account.Code) == "C-11") {
            first = account;
        }
    }
    EXPECT_EQ(FieldQString(first.InstallerCode), "111");
    EXPECT_EQ(FieldQString(first.DownloadCode), "211");
    EXPECT_EQ(FieldQString(first.IMEINumber), "3500000000011");
}

TEST_F(ClientTransferTest, ExportWritesAFreshFileAndSkipsAnAccountWithoutLocations) {
    source_.Exec("delete from AccountConfig where Accounts_Seq = 12");
    ExecOn(ExchangePath(), "create table Stale (x)");
    const ClientTransferOutcome outcome = Export({11, 12, 13});
    EXPECT_EQ(outcome.copied, 2);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].client, "C-12 (Client 12)");
    EXPECT_EQ(QueryTextOn(ExchangePath(), "select count(*) from Accounts"), "2");
    EXPECT_EQ(
        QueryTextOn(ExchangePath(), "select count(*) from sqlite_master where name = 'Stale'"),
        "0");
    // Nothing of the failed account remains, and every row names an account of the file.
    EXPECT_EQ(QueryTextOn(ExchangePath(),
                          "select count(*) from DorvoDoor where AccountsSeq not "
                          "in (select Seq from Accounts)"),
              "0");
    EXPECT_EQ(QueryTextOn(ExchangePath(), "select count(*) from DorvoDoor"), "4");
    EXPECT_EQ(ExportAuditText(outcome.copied, "x.csf"), "Exported 2 accounts to x.csf.");
}

TEST_F(ClientTransferTest, AFailedExportLeavesTheTargetAsItWas) {
    EXPECT_THROW(ExchangeFileWriter(Template(), source_.Folder() / "missing" / "x.csf"),
                 ExchangeFileError);
    EXPECT_THROW(ExchangeFileWriter(source_.Folder() / "none.dat", ExchangePath()),
                 ExchangeFileError);
    // A template that is not an empty exchange file is refused.
    ExecOn(Template(), "insert into Accounts (Code) values ('x')");
    EXPECT_THROW(ExchangeFileWriter(Template(), ExchangePath()), ExchangeFileError);
    {
        ExecOn(ExchangePath(), "create table Kept (x)");
        testing::CopyExchangeTemplateTo(Template());
        ExchangeFileWriter uncommitted(Template(), ExchangePath());
    }
    EXPECT_EQ(QueryTextOn(ExchangePath(), "select count(*) from sqlite_master where name = 'Kept'"),
              "1");
    EXPECT_FALSE(fs::exists(fs::path(ExchangePath()).concat(".partial")));
}

// An export the disk cannot hold (the file is bounded to its template's pages here) fails as a
// whole when the engine could not undo its writes, and neither the partial file nor its journal
// stays beside the target.
TEST_F(ClientTransferTest, AnExportTheDiskCannotHoldLeavesNothingBehind) {
    // Rows enough for each account to need pages the template does not have.
    source_.Exec(
        "with recursive n(a) as (select 1 union all select a + 1 from n where a < 100) insert into "
        "EventLog (Accounts_Seq, DateTime, EventDescription, EventType) select Seq, '01/02/2026', "
        "printf('%.200c', 'e'), 'PANEL' from n, Accounts");
    const fs::path partial = fs::path(ExchangePath()).concat(".partial");
    {
        ExchangeFileWriter writer(Template(), ExchangePath());
        // The journal is kept as a rollback on a full disk can leave it; the bound cannot go below
        // the pages the file has.
        ASSERT_EQ(sqlite3_exec(writer.Handle(),
                               "PRAGMA journal_mode = PERSIST; PRAGMA max_page_count = 1", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        Connection connection(source_.FilePath());
        const ClientTransferOutcome outcome =
            ExportClients(connection.handle, writer.Handle(), {11, 12, 13}, {});
        EXPECT_EQ(outcome.copied, 0);
        EXPECT_EQ(outcome.failures.size(), 3u);
        EXPECT_TRUE(fs::exists(fs::path(partial).concat("-journal")));
        EXPECT_THROW(writer.Commit(), ExchangeFileError);
    }
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(fs::exists(fs::path(partial).concat("-journal")));
    EXPECT_FALSE(fs::exists(ExchangePath()));
}

// A file changed after the export, and what the import must make of it.
struct CraftedFile {
    const char* name;
    const char* sql;
    bool opens;  // false: refused when opened; true: the account is refused on import
};

class CraftedFileTest : public ClientTransferTest,
                        public ::testing::WithParamInterface<CraftedFile> {};

TEST_P(CraftedFileTest, IsRefusedWithoutAChangeToTheDatabase) {
    Export({11});
    ExecOn(ExchangePath(), GetParam().sql);
    const std::string before = TableCounts(target_.FilePath());
    if (!GetParam().opens) {
        EXPECT_THROW(ExchangeFile::OpenForReading(ExchangePath()), ExchangeFileError);
    } else {
        const ClientTransferOutcome outcome = Import();
        EXPECT_EQ(outcome.copied, 0);
        EXPECT_EQ(outcome.failures.size(), 1u);
    }
    EXPECT_EQ(TableCounts(target_.FilePath()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CraftedFileTest,
    ::testing::Values(
        CraftedFile{"HugeAddress",
                    "update AccountConfig set EEPROM_Address = 2000000000 where EEPROM_Address = "
                    "19",
                    true},
        CraftedFile{"AddressGap", "delete from AccountConfig where EEPROM_Address = 5", true},
        CraftedFile{"NoLocations", "delete from AccountConfig", true},
        CraftedFile{"DataNoByte", "update AccountConfig set Data = '300' where EEPROM_Address = 1",
                    true},
        CraftedFile{"ForeignPanel", "update Accounts set Panels_Seq = 9999", true},
        CraftedFile{"FirmwareWithSlash", "update Accounts set Firmware = '../x/2.80'", true},
        CraftedFile{"FirmwareOfAnotherModel", "update Accounts set Firmware = '1.04'", true},
        CraftedFile{"TwoCardsInOneSlot", "update DorvoCard set CardNo = 1", true},
        // Texts in clear (no MetaData row) the scrambler cannot keep.
        CraftedFile{"UnscramblableName",
                    "delete from MetaData; update Accounts set Name = 'Shop ' || char(32768)",
                    true},
        CraftedFile{"UnscramblableInstallerCode",
                    "delete from MetaData; update Accounts set InstallerCode = char(128512)", true},
        CraftedFile{"GeneratedColumn",
                    "alter table Accounts add column Huge as (printf('%.*c', 1000000000, 'x'))",
                    false},
        CraftedFile{"GeneratedColumnInAnyOrderTable",
                    "alter table EventLog add column Other as (Seq + 1)", false},
        CraftedFile{"UnknownColumnInAnyOrderTable", "alter table DorvoCard add column Other",
                    false},
        CraftedFile{"ExpressionIndex", "create index Lower on Accounts (lower(Code))", false},
        CraftedFile{"PartialIndex", "create index Some on Accounts (Code) where Seq > 0", false},
        CraftedFile{"Trigger",
                    "create trigger t after insert on MetaData begin delete from Accounts; end",
                    false},
        CraftedFile{"View", "create view v as select * from Accounts", false},
        CraftedFile{"ExtraTable", "create table Other (x)", false},
        CraftedFile{"MissingTable", "drop table SkyraRemote", false},
        CraftedFile{"ColumnsOutOfOrder",
                    "drop table DorvoLevel; create table DorvoLevel (Seq INTEGER PRIMARY KEY, "
                    "Name, AccountsSeq, Description, DoorSeq)",
                    false}),
    [](const ::testing::TestParamInfo<CraftedFile>& info) { return std::string(info.param.name); });

TEST_F(ClientTransferTest, OverlongTextsAreCutToTheirFields) {
    Export({11});
    ExecOn(ExchangePath(),
           "delete from MetaData; update Accounts set Code = 'LONG', Name = "
           "printf('%.500c', 'n'), Comments = printf('%.900c', 'c')");
    EXPECT_EQ(Import().copied, 1);
    Connection connection(target_.FilePath());
    database::CAccountHandler accounts(connection.handle);
    accounts.SelectAll();
    const auto stored =
        std::find_if(accounts.Records.begin(), accounts.Records.end(), [](Account a) {
            security::UnscrambleAccount(a);
            return FieldQString(a.Code) == "LONG";
        });
    ASSERT_NE(stored, accounts.Records.end());
    EXPECT_EQ(FieldQString(stored->Name).size(), 100);
    EXPECT_EQ(FieldQString(stored->Comments).size(), 255);
}

TEST_F(ClientTransferTest, ClashesAreKeptOverwrittenOrRenamed) {
    Export({11, 12, 13});
    // The target's clients: " c-11 " clashes with C-11 (case and blanks aside), C-12 clashes, C-13
    // is open.
    target_.Exec("delete from Accounts");
    AddSampleAccounts(target_);
    Connection connection(target_.FilePath());
    database::CAccountHandler accounts(connection.handle);
    accounts.SelectAll();
    for (Account account : accounts.Records) {
        security::UnscrambleAccount(account);
        if (account.Seq == 11) {
            std::u16string code = u" c-11 ";
            std::fill(std::begin(account.Code), std::end(account.Code), u'\0');
            std::copy(code.begin(), code.end(), account.Code);
            security::ScrambleAccount(account);
            ASSERT_TRUE(accounts.Update(account));
        }
    }
    std::map<QString, std::pair<QString, bool>> asked;  // by incoming code
    const ClientTransferOutcome outcome = Import(
        [&asked](const Account& existing, const Account& incoming, const std::vector<Account>&,
                 bool overwriteAllowed) {
            asked[FieldQString(incoming.Code)] = {FieldQString(existing.Code), overwriteAllowed};
            if (FieldQString(incoming.Code) == "C-11") {
                return ConflictAnswer{ConflictChoice::kKeep, {}};
            }
            if (FieldQString(incoming.Code) == "C-12") {
                return ConflictAnswer{ConflictChoice::kOverwrite, {}};
            }
            return ConflictAnswer{ConflictChoice::kOverwrite, {}};
        },
        13);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked["C-11"], std::pair(QStringLiteral(" c-11 "), true));
    EXPECT_EQ(asked["C-13"], std::pair(QStringLiteral("C-13"), false));
    EXPECT_EQ(outcome.skipped, 1);
    EXPECT_EQ(outcome.copied, 1);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].reason, "The existing client is open and cannot be overwritten.");
    // The overwritten client is gone with every row of it; its successor has a new key.
    for (const char* table : {"AccountConfig", "EventLog", "SkyraRemote"}) {
        EXPECT_EQ(target_.QueryInt(std::string("select count(*) from ") + table +
                                   " where Accounts_Seq = 12"),
                  0);
    }
    for (const char* table : {"DorvoCard", "DorvoCardName", "DorvoDoor", "DorvoLevel"}) {
        EXPECT_EQ(target_.QueryInt(std::string("select count(*) from ") + table +
                                   " where AccountsSeq = 12"),
                  0);
    }
    const int64_t successor = SeqOfCode(target_.FilePath(), u"C-12");
    EXPECT_GT(successor, 13);
    EXPECT_EQ(AccountDump(target_.FilePath(), successor), AccountDump(source_.FilePath(), 12));
    EXPECT_EQ(target_.QueryInt("select count(*) from Accounts"), 3);
}

TEST_F(ClientTransferTest, CreateStoresTheNewCodeAndLaterImportsClashWithIt) {
    Export({11, 11, 12});
    target_.Exec("delete from Accounts");
    AddSampleAccounts(target_);
    target_.Exec("delete from Accounts where Seq = 12");
    // The file is asked for account 11 twice: the second meets the first's new code too.
    const ExchangeFile file = ExchangeFile::OpenForReading(ExchangePath());
    std::vector<Account> incoming = InCodeOrder(file);
    incoming.push_back(incoming.front());
    int asked = 0;
    std::vector<QString> codes = {QStringLiteral(" NEW-1 "), QStringLiteral("new-1"),
                                  QStringLiteral("NEW-2")};
    Connection connection(target_.FilePath());
    const ClientTransferOutcome outcome = ImportClients(
        connection.handle, file, incoming, 0,
        [&](const Account&, const Account&, const std::vector<Account>& known, bool) {
            // A code the run has already stored counts as existing.
            const QString code = codes.at(size_t(asked++));
            if (CheckNewClientCode(code, known) == NewCodeCheck::kExists) {
                return ConflictAnswer{ConflictChoice::kCreate, codes.at(size_t(asked++))};
            }
            return ConflictAnswer{ConflictChoice::kCreate, code};
        },
        {});
    EXPECT_EQ(outcome.copied, 3);  // C-11 as NEW-1, C-12 under its own code, C-11 as NEW-2
    EXPECT_NE(SeqOfCode(target_.FilePath(), u"NEW-1"), 0);
    EXPECT_NE(SeqOfCode(target_.FilePath(), u"NEW-2"), 0);
    EXPECT_NE(SeqOfCode(target_.FilePath(), u"C-12"), 0);
}

TEST_F(ClientTransferTest, AFailurePartWayKeepsEarlierAccountsAndTheExistingClient) {
    Export({11, 12, 13});
    target_.Exec("delete from Accounts");
    target_.Exec("insert into Accounts (Seq, Panels_Seq, Code) values (50, 1, 'old')");
    Connection before(target_.FilePath());
    database::CAccountHandler accounts(before.handle);
    accounts.SelectAll();
    Account existing = accounts.Records.at(0);
    existing.IsScrambled = 0;
    std::fill(std::begin(existing.Code), std::end(existing.Code), u'\0');
    std::u16string code = u"C-12";
    std::copy(code.begin(), code.end(), existing.Code);
    security::ScrambleAccount(existing);
    ASSERT_TRUE(accounts.Update(existing));
    target_.Exec(
        "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) values "
        "(50, 0, '1', 'D')");
    // The database refuses the second account's last door, after its account row, locations,
    // levels and cards went in.
    ExecOn(ExchangePath(),
           "update DorvoDoor set Name = 'Broken' where DoorNo = 2 and AccountsSeq "
           "= (select Seq from Accounts where Address1 = 'Street 12')");
    target_.Exec(
        "create trigger refuse before insert on DorvoDoor when new.Name = 'Broken' "
        "begin select raise(abort, 'refused'); end");
    const ClientTransferOutcome outcome =
        Import([](const Account&, const Account&, const std::vector<Account>&, bool) {
            return ConflictAnswer{ConflictChoice::kOverwrite, {}};
        });
    EXPECT_EQ(outcome.copied, 2);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].client, "C-12 (Client 12)");
    EXPECT_NE(outcome.failures[0].reason.indexOf("refused"), -1);
    // The accounts before and after the failed one are imported whole.
    EXPECT_EQ(AccountDump(target_.FilePath(), SeqOfCode(target_.FilePath(), u"C-11")),
              AccountDump(source_.FilePath(), 11));
    EXPECT_EQ(AccountDump(target_.FilePath(), SeqOfCode(target_.FilePath(), u"C-13")),
              AccountDump(source_.FilePath(), 13));
    // The client the failed account was to replace is still there with its row.
    EXPECT_EQ(SeqOfCode(target_.FilePath(), u"C-12"), 50);
    EXPECT_EQ(target_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = 50"), 1);
    EXPECT_EQ(target_.QueryInt("select count(*) from AccountConfig"), 41);
    EXPECT_EQ(target_.QueryInt("select count(*) from DorvoLevel"), 4);
    // Every transaction was closed: a later write is committed at once.
    EXPECT_EQ(sqlite3_get_autocommit(before.handle), 1);
}

// An import commits its accounts together rather than one flush per account, never holds the
// database while the user answers a clash, and counts nothing as imported that the engine undid:
// a trigger that rolls the whole transaction back takes the batch's earlier account with it.
TEST_F(ClientTransferTest, AccountsAreCommittedTogetherAndNothingUndoneCountsAsImported) {
    Export({11, 12, 13});
    target_.Exec("delete from Accounts");
    Account existing{};
    existing.Seq = 50;
    existing.Panels_Seq = 1;
    database::SetFieldQString(existing.Code, QStringLiteral("C-12"));
    security::ScrambleAccount(existing);
    target_.Exec("insert into Accounts (Seq, Panels_Seq, Code) values (50, 1, '" +
                 FieldQString(existing.Code).toStdString() + "')");
    target_.Exec(
        "create trigger undo before insert on DorvoDoor when new.Name = 'Broken' begin select "
        "raise(rollback, 'undone'); end");
    ExecOn(ExchangePath(),
           "update DorvoDoor set Name = 'Broken' where DoorNo = 2 and AccountsSeq = (select Seq "
           "from Accounts where Address1 = 'Street 13')");

    const ExchangeFile file = ExchangeFile::OpenForReading(ExchangePath());
    Connection connection(target_.FilePath());
    int commits = 0;
    CountCommits(connection.handle, commits);
    bool freeWhileAsked = false;
    const ClientTransferOutcome outcome =
        ImportClients(connection.handle, file, InCodeOrder(file), 0,
                      [&](const Account&, const Account&, const std::vector<Account>&, bool) {
                          freeWhileAsked = sqlite3_get_autocommit(connection.handle) != 0;
                          return ConflictAnswer{ConflictChoice::kOverwrite, {}};
                      },
                      {});
    EXPECT_TRUE(freeWhileAsked);
    // C-11 went in with the commit before the question; C-12 and C-13 shared the next batch,
    // which the engine undid.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(outcome.copied, 1);
    ASSERT_EQ(outcome.failures.size(), 2u);
    EXPECT_EQ(outcome.failures[0].client, "C-12 (Client 12)");
    EXPECT_EQ(outcome.failures[1].client, "C-13 (Client 13)");
    EXPECT_NE(outcome.failures[1].reason.indexOf("undone"), -1);
    EXPECT_EQ(target_.QueryInt("select count(*) from Accounts"), 2);
    EXPECT_EQ(SeqOfCode(target_.FilePath(), u"C-12"), 50);
    EXPECT_EQ(AccountDump(target_.FilePath(), SeqOfCode(target_.FilePath(), u"C-11")),
              AccountDump(source_.FilePath(), 11));
    EXPECT_EQ(sqlite3_get_autocommit(connection.handle), 1);
}

// However many rows an account has, the import holds a piece of one table at a time, and an
// account that fails part-way through its pieces leaves nothing of it; the accounts around it
// arrive whole.
TEST_F(ClientTransferTest, AnAccountIsReadAPieceAtATimeAndAFailurePartWayLeavesNothingOfIt) {
    source_.Exec(
        "with recursive n(a) as (select 1 union all select a + 1 from n where a < 6) insert into "
        "EventLog (Accounts_Seq, DateTime, EventDescription, EventType, EventCode, DoorInterface, "
        "DorvoCard) select 12, '01/02/2026', 'Event 12 #' || a, 'PANEL', 47, 0, '0' from n");
    Export({11, 12, 13});
    target_.Exec("delete from Accounts");
    // The fifth of account 12's seven events, in its third piece of two.
    target_.Exec(
        "create trigger refuse before insert on EventLog when new.EventDescription = 'Event 12 "
        "#4' begin select raise(abort, 'refused'); end");
    TransferLimits limits;
    limits.rowsPerPiece = 2;
    std::map<std::string, std::vector<size_t>> pieces;
    limits.pieceRead = [&pieces](const char* table, size_t rows) { pieces[table].push_back(rows); };
    const ExchangeFile file = ExchangeFile::OpenForReading(ExchangePath());
    Connection connection(target_.FilePath());
    const ClientTransferOutcome outcome =
        ImportClients(connection.handle, file, InCodeOrder(file), 0, {}, {}, limits);
    EXPECT_EQ(outcome.copied, 2);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].client, "C-12 (Client 12)");
    EXPECT_NE(outcome.failures[0].reason.indexOf("refused"), -1);
    // Locations (20 each) and events went in pieces of two: account 11's one event, account 12's
    // first three pieces up to the refused row, account 13's one event.
    EXPECT_EQ(pieces["AccountConfig"], std::vector<size_t>(30, 2));
    EXPECT_EQ(pieces["EventLog"], std::vector<size_t>({1, 2, 2, 2, 1}));
    for (const auto& [table, sizes] : pieces) {
        EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 2u) << table;
    }
    EXPECT_EQ(SeqOfCode(target_.FilePath(), u"C-12"), 0);
    EXPECT_EQ(target_.QueryInt("select count(*) from EventLog where EventDescription like "
                               "'Event 12%'"),
              0);
    EXPECT_EQ(target_.QueryInt("select count(*) from AccountConfig"), 40);
    EXPECT_EQ(AccountDump(target_.FilePath(), SeqOfCode(target_.FilePath(), u"C-11")),
              AccountDump(source_.FilePath(), 11));
    EXPECT_EQ(AccountDump(target_.FilePath(), SeqOfCode(target_.FilePath(), u"C-13")),
              AccountDump(source_.FilePath(), 13));
}

// An import lets go of the database between its batches, so another instance's write waits for
// a batch rather than for the whole run: here each account is a batch, and another connection
// that does not wait at all writes before every account.
TEST_F(ClientTransferTest, AnotherInstanceCanWriteBetweenTheBatchesOfAnImport) {
    Export({11, 12, 13});
    target_.Exec("delete from Accounts");
    const ExchangeFile file = ExchangeFile::OpenForReading(ExchangePath());
    Connection connection(target_.FilePath());
    Connection other(target_.FilePath());
    int commits = 0;
    CountCommits(connection.handle, commits);
    std::vector<int> written;
    TransferLimits limits;
    limits.rowsPerBatch = 1;
    const ClientTransferOutcome outcome = ImportClients(
        connection.handle, file, InCodeOrder(file), 0, {},
        [&](int32_t, int32_t, const QString&) {
            written.push_back(sqlite3_exec(other.handle,
                                           "BEGIN IMMEDIATE; insert into ActionLog (Description) "
                                           "values ('other instance'); COMMIT",
                                           nullptr, nullptr, nullptr));
            sqlite3_exec(other.handle, "ROLLBACK", nullptr, nullptr, nullptr);
        },
        limits);
    EXPECT_EQ(outcome.copied, 3);
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(written, std::vector<int>(3, SQLITE_OK));
    EXPECT_EQ(target_.QueryInt("select count(*) from ActionLog where Description = 'other "
                               "instance'"),
              3);
}

// An export commits its accounts together rather than one flush per account. An account that
// fails part-way is undone alone, and the file holds what commits of each account would have left;
// when the engine refuses the commit nothing counts as exported.
TEST_F(ClientTransferTest, ExportCommitsItsAccountsTogether) {
    // Account 12's event is a row longer than the file takes below; its account row and
    // locations are written before it.
    source_.Exec(
        "update EventLog set DateTime = printf('%.249c', 'd'), EventDescription = "
        "printf('%.249c', 'e'), Reserve1 = "
        "printf('%.249c', '1'), Reserve2 = printf('%.249c', '2'), Reserve3 = printf('%.249c', "
        "'3') where Accounts_Seq = 12");
    struct Commits {
        int count = 0;
        int refuse = 0;  // the hook's answer: not 0 turns the commit into a rollback
    };
    const auto exportTo = [this](Commits& commits) {
        ExchangeFileWriter writer(Template(), ExchangePath());
        sqlite3_limit(writer.Handle(), SQLITE_LIMIT_LENGTH, 1100);
        sqlite3_commit_hook(
            writer.Handle(),
            [](void* data) {
                auto* seen = static_cast<Commits*>(data);
                ++seen->count;
                return seen->refuse;
            },
            &commits);
        Connection connection(source_.FilePath());
        const ClientTransferOutcome outcome =
            ExportClients(connection.handle, writer.Handle(), {11, 12, 13}, {});
        writer.Commit();
        return outcome;
    };

    Commits commits;
    ClientTransferOutcome outcome = exportTo(commits);
    EXPECT_EQ(commits.count, 1);
    EXPECT_EQ(outcome.copied, 2);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].client, "C-12 (Client 12)");
    EXPECT_EQ(QueryTextOn(ExchangePath(),
                          "select group_concat(Seq) from (select Seq from Accounts order by Seq)"),
              "1,2");
    EXPECT_EQ(AccountDump(ExchangePath(), 1), AccountDump(source_.FilePath(), 11));
    EXPECT_EQ(AccountDump(ExchangePath(), 2), AccountDump(source_.FilePath(), 13));
    EXPECT_EQ(QueryTextOn(ExchangePath(), "select count(*) from DorvoDoor"), "4");

    commits = {0, 1};
    outcome = exportTo(commits);
    EXPECT_EQ(commits.count, 1);
    EXPECT_EQ(outcome.copied, 0);
    ASSERT_EQ(outcome.failures.size(), 3u);
    EXPECT_EQ(outcome.failures[0].client, "C-12 (Client 12)");
    EXPECT_EQ(outcome.failures[1].client, "C-11 (Client 11)");
    EXPECT_EQ(outcome.failures[2].client, "C-13 (Client 13)");
    EXPECT_EQ(QueryTextOn(ExchangePath(), "select count(*) from Accounts"), "0");
}

TEST(ClientExchangeRulesTest, NewCodesIgnoreCaseAndBlanksAndFitTheField) {
    Account existing{};
    const std::u16string code = u"Shop-1";
    std::copy(code.begin(), code.end(), existing.Code);
    const std::vector<Account> known = {existing};
    const struct {
        QString code;
        NewCodeCheck expected;
    } cases[] = {
        {"", NewCodeCheck::kEmpty},
        {"   ", NewCodeCheck::kEmpty},
        {" shop-1 ", NewCodeCheck::kExists},
        {"Shop-2", NewCodeCheck::kAccepted},
        {QString(45, u'x'), NewCodeCheck::kAccepted},
        {QString(46, u'x'), NewCodeCheck::kTooLong},
        {" " + QString(45, u'x') + " ", NewCodeCheck::kAccepted},
        {QString::fromUtf16(u"Shop-\u7FFF"), NewCodeCheck::kAccepted},
        // The scrambler keeps 15 bits of a unit: these would come back changed.
        {QString::fromUtf16(u"Shop-\u8000"), NewCodeCheck::kUnstorable},
        {QString::fromUtf16(u"\U0001F600"), NewCodeCheck::kUnstorable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckNewClientCode(c.code, known), c.expected) << c.code.toStdString();
    }
    EXPECT_EQ(CheckNewClientCode("Shop-1", {}), NewCodeCheck::kAccepted);
    EXPECT_EQ(NewCodeMessage(NewCodeCheck::kExists).caption, "Reference Code already exists");
}

// However many accounts fail, the report names the first few and points to the whole list.
TEST(ClientTransferReportTest, TheReportIsBoundedAndTheListIsWhole) {
    ClientTransferOutcome outcome;
    for (int i = 0; i < 20000; ++i) {
        outcome.failures.push_back({QStringLiteral("C-%1").arg(i), QStringLiteral("Bad.")});
    }
    const QString report = FailureReport(outcome, false, QStringLiteral("/x/ImportFailures.txt"));
    const QStringList lines = report.split(u'\n');
    EXPECT_EQ(lines.size(), qsizetype(kReportedFailures) + 4);
    EXPECT_EQ(lines.front(), "20000 clients were not imported:");
    EXPECT_EQ(lines[2], "C-0: Bad.");
    EXPECT_EQ(lines.back(),
              "... and 19980 more. The whole list is in the file \"/x/ImportFailures.txt\".");
    EXPECT_TRUE(FailureReport(outcome, true, {}).endsWith("... and 19980 more."));
    EXPECT_EQ(FailureList(outcome, false).count(u'\n'), 20001);

    outcome.failures.resize(2);
    EXPECT_EQ(FailureReport(outcome, true, {}),
              "2 clients were not exported:\n\nC-0: Bad.\nC-1: Bad.");
}

TEST(ClientExchangeRulesTest, ChooserButtonAndSortRules) {
    EXPECT_EQ(CheckChooser("", 3, 1), ChooserVerdict::kNoFile);
    EXPECT_EQ(CheckChooser("a.csf", 3, 1), ChooserVerdict::kAccept);
    EXPECT_EQ(CheckChooser("a.csf", 3, 0), ChooserVerdict::kNoneTicked);
    EXPECT_EQ(CheckChooser("a.csf", 0, 0), ChooserVerdict::kEmptyList);
    EXPECT_EQ(ChooserMessage(ChooserVerdict::kEmptyList, false).text,
              "There are no clients available to import.");
    EXPECT_EQ(ChooserMessage(ChooserVerdict::kNoFile, true).text,
              "Please choose a location to save the client storage file to.");

    const ChooserRow early{"b", "Zed", "02/01/2026"};
    const ChooserRow late{"A", "zed", "01/02/2026"};
    const ChooserRow blank{"", "", "someday"};
    EXPECT_GT(CompareClientRows(early, late, 0), 0);  // letter case aside
    EXPECT_EQ(CompareClientRows(early, late, 1), 0);
    EXPECT_LT(CompareClientRows(early, late, 2), 0);  // as dates, not as text
    EXPECT_LT(CompareClientRows(blank, late, 0), 0);  // empty first
    EXPECT_GT(CompareClientRows(blank, late, 3), 0);  // not a date: as text
    EXPECT_EQ(CompareClientRows(early, late, 4), 0);
}

}  // namespace
}  // namespace corvane::app
