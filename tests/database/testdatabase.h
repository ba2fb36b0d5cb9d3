// Fresh client databases for tests, generated from the shipped schema and reference sources with
// a throwaway admin password. The database is generated once per build and copied for each test,
// so every test starts from the shipped rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "database/clientdatabase.h"
#include "database/generator/databasegenerator.h"

namespace corvane::database::testing {

inline constexpr const char* kTestAdminPassword = "throwaway-Admin-1";

GeneratorSources ShippedSources();

// A copy of the shipped reference at `folder` cut down to the V90 2.80, for tests that generate
// files without looking at the other models' rows.
GeneratorSources OneVersionSources(const std::filesystem::path& folder);

// The client database generated from the shipped sources with `kTestAdminPassword`, once for every
// test program of this build that links this helper, the program tests' included; copy it before
// opening or changing it.
const std::filesystem::path& GeneratedClientDatabase();

// The exchange template generated from the shipped sources, once for every test process of this
// build; copy it before opening or changing it.
const std::filesystem::path& GeneratedExchangeTemplate();

// A temporary folder removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A copy of the generated database in a folder of its own, opened.
class TestDatabase {
public:
    TestDatabase();

    sqlite3* Handle() const { return connection_.Handle(); }
    const std::filesystem::path& FilePath() const { return file_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // Runs test-only SQL (extra rows, triggers, dropped tables); fails the test on an error.
    void Exec(const std::string& sql) const;
    // The first column of the first row of a test-only query, as a number (-999 when no row
    // comes back) or as text ("<null>" for NULL, "<none>" when no row comes back).
    int64_t QueryInt(const std::string& sql) const;
    std::string QueryText(const std::string& sql) const;

private:
    TempFolder folder_;
    std::filesystem::path file_;
    ClientDatabase connection_;
};

}  // namespace corvane::database::testing
