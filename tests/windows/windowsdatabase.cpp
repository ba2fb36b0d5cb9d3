#include "tests/windows/windowsdatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "abi/records.h"
#include "common/security/passwordrounds.h"
#include "common/security/passwords.h"
#include "database/fieldtext.h"
#include "database/metadatahandler.h"
#include "database/usershandler.h"

namespace corvane::windows::testing {
namespace {

// The window tests are not about a hash's cost: every password of the program, the admin's made
// once below included, is derived with few rounds.
[[maybe_unused]] const bool windowsTestsDeriveFewRounds = [] {
    security::SetPasswordRoundsForTests(1000);
    return true;
}();

std::string SchemaOf(const char* table) {
    std::ifstream file(std::string(CORVANE_SCHEMA_DIR) + "/" + table + ".sql");
    EXPECT_TRUE(file.good()) << "no schema for " << table;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Hashing is slow on purpose; one hash serves every database of the program.
const std::string& AdminPasswordHash() {
    static const std::string stored = security::HashPassword(kAdminPassword);
    return stored;
}

}  // namespace

WindowsDatabase::WindowsDatabase() {
    EXPECT_EQ(sqlite3_open(":memory:", &handle_), SQLITE_OK);
    for (const char* table : {"Users", "ActionLog", "MetaData"}) {
        Exec(SchemaOf(table));
    }
    database::CUserHandler users(handle_);
    User admin{};
    database::CopyToField(admin.Name, "admin");
    database::CopyToField(admin.Password, AdminPasswordHash());
    admin.UserGroups_Seq = 1;
    EXPECT_NE(users.Insert(admin), 0) << users.LastError;
    database::CMetaDataHandler metaData(handle_);
    MetaData version{};
    database::CopyToField(version.Version, kDatabaseVersion);
    EXPECT_NE(metaData.Insert(version), 0) << metaData.LastError;
}

WindowsDatabase::~WindowsDatabase() {
    sqlite3_close(handle_);
}

void WindowsDatabase::Exec(const std::string& sql) const {
    char* message = nullptr;
    const int result = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(result, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
}

}  // namespace corvane::windows::testing
