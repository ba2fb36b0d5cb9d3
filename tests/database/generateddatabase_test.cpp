// The generated database and exchange template: shipped schema, reference rows, first login.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/security/basicencrypt.h"
#include "common/security/passwords.h"
#include "database/metadatahandler.h"
#include "database/panelhandler.h"
#include "database/permissionchecker.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TempFolder;
using testing::TestDatabase;

// Returns the column names of a table in their declared order. table_info gives one row per column
// with the name in result column 1. An unknown table gives no rows and so an empty list, which
// then fails the caller's comparison.
std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    // The table name is joined into the text, so it must be a plain name from the tests' own
    // lists.
    const std::string sql = "PRAGMA table_info(" + table + ")";
    // ASSERT works just in functions that return void, so a failure is recorded and the function
    // goes on. The statement is then null: stepping it returns an error, which ends the loop, and
    // finalizing it does nothing.
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    sqlite3_finalize(statement);
    return names;
}

// Runs a query that yields one number and returns it.
int64_t Count(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    // -1 stands for a query that gave no row. No count can be negative, so a failed query cannot
    // pass for an empty table.
    int64_t count = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return count;
}

// The column orders the readers rely on when they select every column.
const std::map<std::string, std::vector<std::string>>& ShippedColumns() {
    // Built on the first call and shared by the tests for the main database and the exchange
    // template. The order inside each list matters, as readers take values by position. Templates
    // is the one table here whose Seq is not the first column.
    static const std::map<std::string, std::vector<std::string>> columns = {
        {"Accounts",
         {"Seq",
          "Panels_Seq",
          "Code",
          "Name",
          "Address1",
          "Address2",
          "Address3",
          "Address4",
          "Address5",
          "GPSCoords",
          "Telephone",
          "Facsimile",
          "Mobile",
          "EMail",
          "PrimaryContact",
          "Firmware",
          "Hardware",
          "Serial",
          "InstallDate",
          "InstallerCode",
          "DownloadCode",
          "PanelTelNo",
          "IPAddress",
          "DefaultConn",
          "Comments",
          "CreateDate",
          "PanelVersion",
          "FirmwareDisplay",
          "isBackwardCompatible",
          "IMEINumber"}},
        {"AccountConfig", {"Seq", "Accounts_Seq", "EEPROM_Address", "Data", "Type"}},
        {"ActionLog", {"Seq", "Description", "Users_Seq", "Occured", "Type"}},
        {"DorvoCard", {"Seq", "AccountsSeq", "CardNo", "TagID", "DorvoSeq", "UserCode"}},
        {"DorvoCardName", {"Seq", "AccountsSeq", "TagID", "Name", "Comments"}},
        {"DorvoDoor",
         {"Seq", "AccountsSeq", "DoorNo", "Name", "Partition", "Zone", "NodeNumber", "StrikeTime",
          "AlarmTime", "DoorSwitch", "DisableBeep", "ArmedDeny", "AccessReader", "ArmReader",
          "FireDoor", "OfflineAccess", "LeftOpenBeep", "ForcedOpenAlarm"}},
        {"DorvoLevel", {"Seq", "AccountsSeq", "Name", "Description", "DoorSeq"}},
        {"EventLog",
         {"Seq", "Accounts_Seq", "DateTime", "EventDescription", "Reserve1", "Reserve2", "Reserve3",
          "EventType", "EventCode", "DoorInterface", "DorvoCard"}},
        {"MetaData", {"Seq", "Version"}},
        {"PanelConfig",
         {"Seq", "Panels_Seq", "Number", "Type", "EEPROM_Address", "EEPROM_BitOffset",
          "EEPROM_BitCount", "PanelVersion"}},
        {"Panels", {"Seq", "Name", "Library", "Firmware", "Hardware", "FirmwareDisplay"}},
        {"SkyraRemote",
         {"Seq",          "Accounts_Seq", "Hub_No",       "Remote_Index", "Remote_ID",
          "Remote_PN",    "User_Code",    "Btn_01_Cmd",   "Btn_01_Param", "Btn_02_Cmd",
          "Btn_02_Param", "Btn_03_Cmd",   "Btn_03_Param", "Btn_04_Cmd",   "Btn_04_Param",
          "Btn_05_Cmd",   "Btn_05_Param", "Btn_06_Cmd",   "Btn_06_Param", "Btn_07_Cmd",
          "Btn_07_Param", "Btn_08_Cmd",   "Btn_08_Param"}},
        {"TemplateData", {"Seq", "Templates_Seq", "Number", "Data"}},
        {"Templates",
         {"Comment", "Seq", "Panels_Seq", "TemplateName", "FirmwareVersion", "DateCreated",
          "IsSystem", "Description"}},
        {"UsersAccounts", {"Seq", "Users_Seq", "Accounts_Seq"}},
        {"UserGroupPermissions", {"Seq", "Key", "Description", "Type", "Weight"}},
        {"UserGroups", {"Seq", "Name", "Description"}},
        {"UserGroups_UGPs", {"Seq", "UserGroups_Seq", "UGPs_Seq"}},
        {"Users", {"Seq", "UserGroups_Seq", "Name", "Password", "FullName", "EMail", "Comment"}},
    };
    return columns;
}

TEST(GeneratedDatabase, HoldsEveryTableInItsShippedColumnOrder) {
    TestDatabase db;
    // The name filter leaves out SQLite's own tables, such as the one it creates for
    // AUTOINCREMENT. The 19 equals the number of lists in ShippedColumns, so a table added to the
    // schema has to be added there as well.
    EXPECT_EQ(Count(db.Handle(),
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                    "name NOT LIKE 'sqlite_%'"),
              19);
    for (const auto& [table, columns] : ShippedColumns()) {
        EXPECT_EQ(Columns(db.Handle(), table), columns) << table;
        // Seq is the row key, never reused after a delete.
        const std::string sql = "SELECT count(*) FROM sqlite_master WHERE name = '" + table +
                                "' AND sql LIKE '%Seq INTEGER PRIMARY KEY AUTOINCREMENT%'";
        // sqlite_master keeps the text of the CREATE statement, so this looks for the wording
        // itself. Other spacing in the schema source would fail the check even with the same
        // meaning.
        EXPECT_EQ(Count(db.Handle(), sql), 1) << table;
    }
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "PRAGMA encoding", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "UTF-8");
    sqlite3_finalize(statement);
}

// The three records reuse names that the generated database already holds. Insert has to return 0
// for them, which shows that the unique rules are part of the schema.
TEST(GeneratedDatabase, UniqueNamesAndKeysAreEnforced) {
    TestDatabase db;
    CUserGroupPermissionHandler keys(db.Handle());
    UserGroupPermission key{};
    std::strcpy(key.Key, "CONNECT_PANEL");
    EXPECT_EQ(keys.Insert(key), 0);
    EXPECT_NE(std::string(keys.LastError).find("UNIQUE"), std::string::npos) << keys.LastError;

    CUserGroupsHandler groups(db.Handle());
    UserGroup group{};
    std::strcpy(group.Name, "System Admin");
    EXPECT_EQ(groups.Insert(group), 0);

    CUserHandler users(db.Handle());
    User user{};
    std::strcpy(user.Name, "admin");
    // A user needs a password to be stored at all. Giving one leaves the duplicate name as the
    // reason for the refusal.
    std::strcpy(user.Password, "x");
    EXPECT_EQ(users.Insert(user), 0);
}

// Follows a login through the stored data: the user row is found by name, the password is checked
// against its stored form, and UserGroups_Seq leads to the group.
TEST(GeneratedDatabase, AdminLogsInWithThePasswordGivenAtGeneration) {
    TestDatabase db;
    CUserHandler users(db.Handle());
    EXPECT_TRUE(users.TableExists());
    ASSERT_EQ(users.SelectByName("admin"), 1);
    // A reference into Records, valid as long as this handler does not select again. The group is
    // therefore looked up through a handler of its own.
    const User& admin = users.Records.front();
    EXPECT_TRUE(security::VerifyUserPassword(admin.Password, testing::kTestAdminPassword));
    EXPECT_FALSE(security::VerifyUserPassword(admin.Password, "throwaway-admin-1"));
    EXPECT_FALSE(security::VerifyUserPassword(admin.Password, ""));
    // Only the hash is stored.
    EXPECT_EQ(std::string(admin.Password).find(testing::kTestAdminPassword), std::string::npos);

    CUserGroupsHandler groups(db.Handle());
    ASSERT_EQ(groups.SelectBySeq(admin.UserGroups_Seq), 1);
    EXPECT_STREQ(groups.Records.front().Name, "System Admin");
}

// Replaces the stored hash of admin with a scrambled password and checks that VerifyUserPassword
// accepts that form too.
TEST(GeneratedDatabase, APasswordHeldInTheOlderScrambledFormStillLogsIn) {
    TestDatabase db;
    std::string legacy = "old-Secret";
    // Source and target are the same buffer, so the text is scrambled in place and keeps its
    // length of 10 bytes.
    security::BasicEncrypt().Transform(legacy.data(), static_cast<int32_t>(legacy.size()),
                                       legacy.data(), static_cast<uint32_t>(legacy.size()));
    CUserHandler users(db.Handle());
    ASSERT_EQ(users.SelectByName("admin"), 1);
    User admin = users.Records.front();
    // copy() writes 10 bytes and no terminator. Without the zeros the rest of the old hash would
    // follow the scrambled text and become part of the password.
    std::fill(std::begin(admin.Password), std::end(admin.Password), '\0');
    legacy.copy(admin.Password, legacy.size());
    ASSERT_TRUE(users.Update(admin));

    // Selecting again makes the checks work on what the database returns, not on the record built
    // above. stored points into Records and holds until the next select.
    ASSERT_EQ(users.SelectByName("admin"), 1);
    const char* stored = users.Records.front().Password;
    EXPECT_TRUE(security::VerifyUserPassword(stored, "old-Secret"));
    EXPECT_FALSE(security::VerifyUserPassword(stored, "old-secret"));
    EXPECT_FALSE(security::VerifyUserPassword(stored, ""));
    // The stored bytes themselves must not work as a password, otherwise reading the database
    // would be enough to log in.
    EXPECT_FALSE(security::VerifyUserPassword(stored, legacy));
}

// Checks the permission keys, their order and their links to the administrators' group, then asks
// PermissionChecker for the same answer.
TEST(GeneratedDatabase, SystemAdminHoldsEveryShippedKey) {
    TestDatabase db;
    CUserGroupPermissionHandler keys(db.Handle());
    // The 24 keys are the 14 system keys listed below and the 10 page keys counted at the end. A
    // new key changes these numbers together.
    ASSERT_EQ(keys.SelectAll(), 24);
    std::vector<std::string> ordered;
    for (const auto& key : keys.Records) {
        ordered.emplace_back(key.Key);
        EXPECT_NE(key.Description[0], '\0') << key.Key;
        // Type must be nonzero exactly for the keys in kPanelPermissionKeys. The lambda compares
        // with a std::string, so the characters count and not the pointers.
        const bool pageKey = std::find_if(kPanelPermissionKeys.begin(), kPanelPermissionKeys.end(),
                                          [&](const char* page) {
                                              return ordered.back() == page;
                                          }) != kPanelPermissionKeys.end();
        EXPECT_EQ(key.Type != 0, pageKey) << key.Key;
    }
    // SelectAll returns the keys by rising Weight; equal weights next to each other are accepted.
    EXPECT_TRUE(std::is_sorted(keys.Records.begin(), keys.Records.end(),
                               [](const auto& a, const auto& b) { return a.Weight < b.Weight; }));
    for (const char* system :
         {"CONNECT_PANEL", "DL_CONFIG_PANEL", "UL_CONFIG_PANEL", "EDIT_PANEL", "FIRMWARE_PANEL",
          "SETTIME_PANEL", "IE_DATABASE", "AM_CLIENTS", "D_CLIENTS", "O_CLIENTS", "IE_CLIENTS",
          "A_TEMPLATES", "AMD_USERS", "AMD_PERMGROUPS"}) {
        EXPECT_NE(std::find(ordered.begin(), ordered.end(), system), ordered.end()) << system;
    }

    CUserHandler users(db.Handle());
    ASSERT_EQ(users.SelectByName("admin"), 1);
    CUserGroupsUGPsHandler links(db.Handle());
    // As many links as keys, so the group of admin lacks none of them. HasPermission below
    // confirms it key by key.
    EXPECT_EQ(links.SelectByGroup(users.Records.front().UserGroups_Seq), 24);
    // Both handlers have been filled by their selects before the checker is built on them.
    PermissionChecker checker(keys, links);
    for (const std::string& key : ordered) {
        EXPECT_TRUE(checker.HasPermission(key.c_str())) << key;
    }
    std::vector<std::u16string> pages;
    checker.GetPanelPermissions(pages);
    EXPECT_EQ(pages.size(), 10u);
}

// Checks the six panel rows with their library and version lists. For V20s the name and the
// library differ, so neither can stand in for the other.
TEST(GeneratedDatabase, ShipsOnePanelRowPerModelWithItsPlugInVersions) {
    TestDatabase db;
    CPanelHandler panels(db.Handle());
    ASSERT_EQ(panels.SelectAll(), 6);
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"M350", {"M350", "1.04"}},
        {"M355", {"M355", "1.00,1.02"}},
        {"M360", {"M360", "1.00"}},
        {"V20s", {"V20", "2.30,2.40,2.50,2.60"}},
        {"V40", {"V40", "1.08,2.00,2.10,2.30,2.50,2.60,2.70"}},
        {"V90", {"V90", "1.05,1.06,1.08,2.00,2.10,2.30,2.40,2.50,2.60,2.70,2.80"}},
    };
    // The map is sorted by its key and the rows by Name, so both can be walked side by side. The
    // count asserted above keeps want from running past the end of the map.
    auto want = expected.begin();
    for (const Panel& panel : panels.Records) {  // ordered by Name
        EXPECT_EQ(panel.Name, want->first);
        EXPECT_EQ(panel.Library, want->second.first);
        EXPECT_EQ(panel.Firmware, want->second.second);
        EXPECT_EQ(panel.FirmwareDisplay, want->second.second);
        ++want;
    }

    CMetaDataHandler metadata(db.Handle());
    ASSERT_EQ(metadata.SelectAll(), 1);
    // The version text may change from release to release, so it is just required not to be empty.
    EXPECT_STRNE(metadata.Records.front().Version, "");
}

// The exchange template has to share its column orders with the main database, which is why both
// are compared with ShippedColumns.
TEST(GeneratedDatabase, ExchangeTemplateHoldsOnlyTheClientTablesEmptyButMetaData) {
    TempFolder folder;
    const auto file = folder.Path() / "ciedb.dat";
    // Other tests use the shared template too, so this one opens a copy and leaves the original
    // untouched.
    std::filesystem::copy_file(testing::GeneratedExchangeTemplate(), file);
    ClientDatabase db = ClientDatabase::Open(file);
    const std::vector<std::string> tables = {"Accounts",   "AccountConfig", "EventLog",
                                             "DorvoCard",  "DorvoCardName", "DorvoDoor",
                                             "DorvoLevel", "SkyraRemote",   "MetaData"};
    EXPECT_EQ(Count(db.Handle(),
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                    "name NOT LIKE 'sqlite_%'"),
              9);
    for (const std::string& table : tables) {
        EXPECT_EQ(Columns(db.Handle(), table), ShippedColumns().at(table)) << table;
        // The client tables start empty, while MetaData brings its one row.
        EXPECT_EQ(Count(db.Handle(), "SELECT count(*) FROM " + table), table == "MetaData" ? 1 : 0)
            << table;
    }
}

// Besides the exception, the target file must not exist afterwards, so a refused generation cannot
// be mistaken for a finished one.
TEST(GeneratedDatabase, EmptyPasswordIsRefusedAndNothingIsWritten) {
    TempFolder folder;
    const auto file = folder.Path() / "Corvane2.db";
    EXPECT_THROW(GenerateClientDatabase(testing::ShippedSources(), file, ""), std::exception);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(GeneratedDatabase, ARegenerationReplacesTheOldFileWhole) {
    TempFolder folder;
    const auto file = folder.Path() / "ciedb.dat";
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the generation starts.
    std::ofstream(file) << "not a database";
    GenerateExchangeTemplate(testing::OneVersionSources(folder.Path() / "reference"), file);
    ClientDatabase db = ClientDatabase::Open(file);
    EXPECT_EQ(Count(db.Handle(), "SELECT count(*) FROM MetaData"), 1);
    // The new file is built under a name with ".partial" added, and that name must be gone once
    // the generation has succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ciedb.dat.partial"));
}

// Every PRAGMA of a connection refused, from its opening on: a generation fails after it has
// opened its unfinished file.
int RefuseGeneratorPragmas(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_PRAGMA ? SQLITE_DENY : SQLITE_OK;
}
// SQLite calls this for a connection while it is being opened. Returning SQLITE_OK lets the
// opening succeed with the refusal already in place.
int RefuseGeneratorPragmasOnOpen(sqlite3* connection, const char**, const void*) {
    sqlite3_set_authorizer(connection, RefuseGeneratorPragmas, nullptr);
    return SQLITE_OK;
}

// Whether this process still holds `file` open, also once it was removed.
bool HeldOpenByThisProcess(const std::filesystem::path& file) {
    // Descriptors can vanish between listing and reading. The overload with an error code does not
    // throw then; it returns an empty path, which does not match.
    std::error_code ignored;
    // Linux shows one link per open descriptor of the process here, so this check works on that
    // platform.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The link of a removed file reads as its path followed by " (deleted)". Comparing the
        // beginning finds it in both states, where a test for equality would miss the removed one.
        if (std::filesystem::read_symlink(entry.path(), ignored)
                .string()
                .starts_with(file.string())) {
            return true;
        }
    }
    return false;
}

// Makes a generation fail once its file is open and checks that neither the file nor its
// descriptor is left over.
TEST(GeneratedDatabase, AFailureAfterOpeningClosesAndRemovesTheUnfinishedFile) {
    TempFolder folder;
    const auto sources = testing::OneVersionSources(folder.Path() / "reference");
    const auto file = folder.Path() / "ciedb.dat";
    const auto partial = folder.Path() / "ciedb.dat.partial";
    // sqlite3_auto_extension takes a function without parameters, hence the cast. The same pointer
    // is needed again to cancel the registration.
    const auto refuse = reinterpret_cast<void (*)()>(RefuseGeneratorPragmasOnOpen);
    // From here on the refusal applies to new connections of the whole process, so the sources are
    // prepared before this line.
    ASSERT_EQ(sqlite3_auto_extension(refuse), SQLITE_OK);
    std::string failure;
    try {
        GenerateExchangeTemplate(sources, file);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    sqlite3_cancel_auto_extension(refuse);
    EXPECT_NE(failure.find("not authorized"), std::string::npos) << failure;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(partial));
    // On Linux a file can be removed while it is still open, so its absence from the folder does
    // not show that the connection was closed.
    EXPECT_FALSE(HeldOpenByThisProcess(partial));
}

TEST(GeneratedDatabase, TheExchangeTemplateIsTheSameOnEveryGeneration) {
    TempFolder folder;
    // The first generation is the one this build's tests share, made by another process or
    // earlier in this one.
    const auto& first = testing::GeneratedExchangeTemplate();
    const auto second = folder.Path() / "second.dat";
    // The second file has another name and folder, so the content must not depend on either, nor
    // on the time or on chance.
    GenerateExchangeTemplate(testing::ShippedSources(), second);
    // Reads a whole file in binary mode, so that no byte is translated before the comparison.
    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(first), bytes(second));
}

// Both files hold client data and panel codes: nobody but their owner may read them, whatever
// the umask, and a copy opened later is closed to others again.
TEST(GeneratedDatabase, FilesAreReadableByTheirOwnerOnly) {
    TempFolder folder;
    // With this mask a new file would usually be readable by group and others, so the tighter
    // rights have to come from the code under test. The mask belongs to the process, which is why
    // the old value is kept and put back below.
    const mode_t previous = ::umask(022);
    const auto database = folder.Path() / "Corvane2.db";
    const auto exchange = folder.Path() / "ciedb.dat";
    // Both from one reading of the sources, as the build makes them.
    GenerateDatabaseFiles(testing::OneVersionSources(folder.Path() / "reference"), database,
                          exchange, "secret-1");
    const auto copy = folder.Path() / "copy.db";
    std::filesystem::copy_file(database, copy);
    // Opens the copy to group and others on purpose. ClientDatabase::Open has to take those rights
    // away again.
    std::filesystem::permissions(
        copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    { ClientDatabase opened = ClientDatabase::Open(copy); }
    ::umask(previous);
    // Read and write for the owner, which is 0600. The comparison is exact, so an additional right
    // fails as well as a missing one.
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    for (const auto& file : {database, exchange, copy}) {
        EXPECT_EQ(std::filesystem::status(file).permissions(), ownerOnly) << file;
    }
}

TEST(RandomPassword, HasTheLengthAskedAndDiffersEachTime) {
    const std::string first = MakeRandomPassword(16);
    const std::string second = MakeRandomPassword(16);
    EXPECT_EQ(first.size(), 16u);
    EXPECT_NE(first, second);
    // Letters and digits alone are accepted, so a password can be typed and passed on without
    // quoting.
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](char c) { return std::isalnum(c); }));
}

// Opening must not create a database: an empty file in place of a missing one would hide the error
// until the first query.
TEST(ClientDatabase, AMissingFileIsAnErrorAndIsNotCreated) {
    TempFolder folder;
    const auto file = folder.Path() / "Corvane2.db";
    try {
        ClientDatabase::Open(file);
        // Reached if Open returns without throwing. An exception of another type is not caught
        // here and fails the test too.
        FAIL() << "opened a missing database";
    } catch (const DatabaseOpenError& error) {
        // The message ends with the full path, so a user can see which file was looked for.
        EXPECT_EQ(std::string(error.what()), "unable to open database file: " + file.string());
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace corvane::database
