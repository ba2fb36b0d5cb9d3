// Client databases for the program's tests: copies of the one client database the database tests
// generate too (same sources, admin password and password rounds), in a fresh folder for each
// test.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/database/testdatabase.h"

namespace corvane::app::testing {

inline constexpr const char* kAdminPassword = database::testing::kTestAdminPassword;

class AppDatabase {
public:
    // A copy of the generated database as "Corvane2.db" in a new temporary folder.
    AppDatabase();
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const { return folder_ / "Corvane2.db"; }
    // A further copy of the generated database at `path`.
    static void CopyGeneratedTo(const std::filesystem::path& path);

    // Test-only SQL on the file, through a connection of its own.
    void Exec(const std::string& sql) const;
    int64_t QueryInt(const std::string& sql) const;
    std::string QueryText(const std::string& sql) const;
    // The key of the newest audit line (0 for none), and the texts of the lines written after
    // the one with key `seq`, oldest first.
    int64_t LastAuditSeq() const;
    std::vector<std::string> AuditLinesAfter(int64_t seq) const;

private:
    std::filesystem::path folder_;
};

// A copy of the generated exchange template "ciedb.dat" at `path`.
void CopyExchangeTemplateTo(const std::filesystem::path& path);

// Test-only SQL on any database file.
void ExecOn(const std::filesystem::path& file, const std::string& sql);
std::string QueryTextOn(const std::filesystem::path& file, const std::string& sql);

}  // namespace corvane::app::testing
