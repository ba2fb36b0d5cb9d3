#include "tests/database/testdatabase.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace corvane::database::testing {
namespace {

namespace fs = std::filesystem;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-db-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// Generated once per program; removed when the program ends.
const fs::path& GeneratedDatabase() {
    static TempFolder folder;
    static const fs::path file = [] {
        const fs::path path = folder.Path() / "Corvane2.db";
        GenerateClientDatabase(ShippedSources(), path, kTestAdminPassword);
        return path;
    }();
    return file;
}

ClientDatabase CopyAndOpen(const fs::path& target) {
    fs::copy_file(GeneratedDatabase(), target);
    return ClientDatabase::Open(target);
}

}  // namespace

GeneratorSources ShippedSources() {
    return {CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR};
}

TempFolder::TempFolder() : path_(MakeTempFolder()) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

TestDatabase::TestDatabase()
    : file_(folder_.Path() / "Corvane2.db"), connection_(CopyAndOpen(file_)) {}

void TestDatabase::Exec(const std::string& sql) const {
    char* message = nullptr;
    const int result = sqlite3_exec(Handle(), sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(result, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
}

}  // namespace corvane::database::testing
