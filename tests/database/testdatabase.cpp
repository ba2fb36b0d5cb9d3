#include "tests/database/testdatabase.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <vector>

#include "common/security/passwordrounds.h"
#include "tests/kit/sharedgeneratedfile.h"

namespace corvane::database::testing {
namespace {

namespace fs = std::filesystem;

// The tests are not about a hash's cost: every password of a program that links this helper (the
// program tests' too) is derived with few rounds, the shared generated database's included, so
// that it verifies. A hash does not record its rounds, so they are part of the shared file's key.
constexpr int kDatabaseTestRounds = 1000;
[[maybe_unused]] const bool databaseTestsDeriveFewRounds = [] {
    security::SetPasswordRoundsForTests(kDatabaseTestRounds);
    return true;
}();

// What makes the shared files: the sources, the generator's code and this file.
std::vector<fs::path> GeneratedFileInputs() {
    std::vector<fs::path> inputs = testkit::PathList(CORVANE_GENERATOR_ARCHIVES);
    inputs.insert(inputs.end(),
                  {CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR, CORVANE_TEST_DATABASE_SOURCE});
    return inputs;
}

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-db-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

}  // namespace

const fs::path& GeneratedClientDatabase() {
    static const fs::path file = testkit::SharedGeneratedFile(
        "client-database-rounds" + std::to_string(kDatabaseTestRounds), GeneratedFileInputs(),
        [](const fs::path& path) {
            GenerateClientDatabase(ShippedSources(), path, kTestAdminPassword);
        });
    return file;
}

const fs::path& GeneratedExchangeTemplate() {
    static const fs::path file = testkit::SharedGeneratedFile(
        "exchange-tests", GeneratedFileInputs(),
        [](const fs::path& path) { GenerateExchangeTemplate(ShippedSources(), path); });
    return file;
}

namespace {

ClientDatabase CopyAndOpen(const fs::path& target) {
    fs::copy_file(GeneratedClientDatabase(), target);
    return ClientDatabase::Open(target);
}

}  // namespace

GeneratorSources ShippedSources() {
    return {CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR};
}

GeneratorSources OneVersionSources(const fs::path& folder) {
    fs::copy(CORVANE_REFERENCE_DIR, folder, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(folder / "layouts")) {
        if (entry.path().filename() != "V90-2.80.layout") {
            fs::remove(entry.path());
        }
    }
    std::ofstream(folder / "panels.tsv") << "V90\tV90\t2.80\t1.00\t2.80\n";
    return {CORVANE_SCHEMA_DIR, folder};
}

TempFolder::TempFolder() : path_(MakeTempFolder()) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

TestDatabase::TestDatabase()
    : file_(folder_.Path() / "Corvane2.db"), connection_(CopyAndOpen(file_)) {
    // As the program runs after a login; spares the tests a disk flush per row.
    Exec("PRAGMA synchronous = 0");
}

void TestDatabase::Exec(const std::string& sql) const {
    char* message = nullptr;
    const int result = sqlite3_exec(Handle(), sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(result, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
}

namespace {

// Runs `read` on the first row of a test-only query; `none` when no row comes back.
template <typename Result, typename Read>
Result QueryFirst(sqlite3* handle, const std::string& sql, Result none, Read read) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(handle);
    Result result = none;
    if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        result = read(statement);
    }
    sqlite3_finalize(statement);
    return result;
}

}  // namespace

int64_t TestDatabase::QueryInt(const std::string& sql) const {
    return QueryFirst<int64_t>(Handle(), sql, -999,
                               [](sqlite3_stmt* s) { return sqlite3_column_int64(s, 0); });
}

std::string TestDatabase::QueryText(const std::string& sql) const {
    return QueryFirst<std::string>(Handle(), sql, "<none>", [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return text != nullptr ? std::string(text) : std::string("<null>");
    });
}

}  // namespace corvane::database::testing
