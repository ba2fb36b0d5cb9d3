/*
 * Gives tests their own SQLite files to work on and runs SQL against them. The files are copies of
 * generated databases, so a test can change its copy without affecting another test. Each SQL
 * helper opens its own connection and closes it before returning. The AppDatabase queries all go
 * through QueryTextOn and build numbers or audit lines from its text.
 */
#include "tests/app/appdatabase.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "database/generator/databasegenerator.h"
#include "tests/database/testdatabase.h"
#include "tests/kit/sharedgeneratedfile.h"

namespace corvane::app::testing {
namespace {

namespace fs = std::filesystem;

// What makes the exchange template: the sources, the generator's code and this file.
std::vector<fs::path> AppGeneratedInputs() {
    std::vector<fs::path> inputs = testkit::PathList(CORVANE_GENERATOR_ARCHIVES);
    inputs.insert(inputs.end(),
                  {CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR, CORVANE_APP_DATABASE_SOURCE});
    return inputs;
}

// mkdtemp creates the folder and replaces the X characters in the string itself, so `pattern`
// holds the real path only after the call.
fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-app-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// SQLite can hand out a handle even when opening fails, and sqlite3_close accepts null, so the
// destructor closes in either case.
struct Connection {
    sqlite3* handle = nullptr;
    explicit Connection(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
    }
    ~Connection() { sqlite3_close(handle); }
};

}  // namespace

AppDatabase::AppDatabase() : folder_(MakeTempFolder()) {
    CopyGeneratedTo(FilePath());
}

AppDatabase::~AppDatabase() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void AppDatabase::CopyGeneratedTo(const fs::path& path) {
    fs::copy_file(database::testing::GeneratedClientDatabase(), path,
                  fs::copy_options::overwrite_existing);
}

void CopyExchangeTemplateTo(const fs::path& path) {
    // The template holds the client tables and the database version alone, the same from any
    // reference: made from one cut down to the V90 2.80, whose check costs far less.
    static const fs::path made = testkit::SharedGeneratedFile(
        "exchange-template", AppGeneratedInputs(), [](const fs::path& file) {
            const fs::path folder = MakeTempFolder();
            // Set up before the copying and generating, so the work folder is removed even if one
            // of those steps throws.
            struct RemoveFolder {
                fs::path path;
                ~RemoveFolder() {
                    std::error_code ignored;
                    fs::remove_all(path, ignored);
                }
            } removeFolder{folder};
            const fs::path reference = folder / "reference";
            // The reference is cut down below, so that must happen on a copy and not in the source
            // folder.
            fs::copy(CORVANE_REFERENCE_DIR, reference, fs::copy_options::recursive);
            for (const auto& entry : fs::directory_iterator(reference / "layouts")) {
                if (entry.path().filename() != "V90-2.80.layout") {
                    fs::remove(entry.path());
                }
            }
            // Replaces the copied list with one entry, matching the one layout kept. The temporary
            // stream closes at the end of this statement, so the text is written out before the
            // generator runs.
            std::ofstream(reference / "panels.tsv") << "V90\tV90\t2.80\t1.00\t2.80\n";
            database::GenerateExchangeTemplate({CORVANE_SCHEMA_DIR, reference}, file);
        });
    fs::copy_file(made, path, fs::copy_options::overwrite_existing);
}

void ExecOn(const fs::path& file, const std::string& sql) {
    Connection connection(file);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(connection.handle, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
}

std::string QueryTextOn(const fs::path& file, const std::string& sql) {
    Connection connection(file);
    sqlite3_stmt* statement = nullptr;
    std::string text = "<none>";
    if (sqlite3_prepare_v2(connection.handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(connection.handle);
        return text;
    }
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(statement, 0);
        text = value != nullptr ? reinterpret_cast<const char*>(value) : "<null>";
    }
    // The text had to be copied before this, as finalizing frees it. The connection closes after
    // this, as sqlite3_close refuses while a statement is open.
    sqlite3_finalize(statement);
    return text;
}

void AppDatabase::Exec(const std::string& sql) const {
    ExecOn(FilePath(), sql);
}

int64_t AppDatabase::QueryInt(const std::string& sql) const {
    const std::string text = QueryTextOn(FilePath(), sql);
    return text == "<none>" || text == "<null>" ? -999 : std::stoll(text);
}

std::string AppDatabase::QueryText(const std::string& sql) const {
    return QueryTextOn(FilePath(), sql);
}

int64_t AppDatabase::LastAuditSeq() const {
    // max() over an empty table gives one row holding NULL; ifnull turns that into 0, where
    // QueryInt would otherwise return -999.
    return QueryInt("select ifnull(max(Seq), 0) from ActionLog");
}

std::vector<std::string> AppDatabase::AuditLinesAfter(int64_t seq) const {
    std::vector<std::string> lines;
    const int64_t last = LastAuditSeq();
    for (int64_t next = seq + 1; next <= last; ++next) {
        lines.push_back(
            QueryText("select Description from ActionLog where Seq = " + std::to_string(next)));
    }
    return lines;
}

}  // namespace corvane::app::testing
