#include "app/databasefiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/clientsession.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;
using testing::AppDatabase;
using testing::ExecOn;
using testing::QueryTextOn;

class DatabaseFilesTest : public ::testing::Test {
protected:
    AppDatabase live_;
    fs::path InFolder(const char* name) const { return live_.Folder() / name; }
};

TEST_F(DatabaseFilesTest, BackupThenRestoreGivesBackTheRowsOfTheBackup) {
    const fs::path backup = InFolder("backup.db");
    {
        ClientSession session(live_.FilePath());
        session.Handlers().actionLog.AddEntry("before backup", 0, "01/01/2021", 0);
        // An existing file is replaced.
        std::ofstream(backup) << "old contents";
        ASSERT_TRUE(BackupDatabase(session.Connection(), backup).ok);
        session.Handlers().actionLog.AddEntry("after backup", 0, "01/01/2021", 0);
        EXPECT_EQ(CheckRestoreCandidate(backup, DatabaseVersion(session.Connection())),
                  RestoreCheck::kAccepted);
    }
    ASSERT_TRUE(ReplaceDatabaseFile(backup, live_.FilePath()).ok);
    EXPECT_EQ(live_.QueryInt("select count(*) from ActionLog where Description = 'before backup'"),
              1);
    EXPECT_EQ(live_.QueryInt("select count(*) from ActionLog where Description = 'after backup'"),
              0);
    EXPECT_FALSE(fs::exists(fs::path(backup).concat(".partial")));
}

TEST_F(DatabaseFilesTest, BackupsAndRestoredFilesAreReadableByTheirOwnerOnly) {
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const mode_t previous = ::umask(022);
    const fs::path backup = InFolder("backup.db");
    FileOutcome backedUp;
    {
        ClientSession session(live_.FilePath());
        backedUp = BackupDatabase(session.Connection(), backup);
    }
    const fs::perms backupMode = fs::status(backup).permissions();
    // A backup that was copied around readable by all is restored owner-only all the same.
    fs::permissions(backup, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    const FileOutcome restored = ReplaceDatabaseFile(backup, live_.FilePath());
    ::umask(previous);
    ASSERT_TRUE(backedUp.ok) << backedUp.error.toStdString();
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    EXPECT_EQ(backupMode, ownerOnly);
    EXPECT_EQ(fs::status(live_.FilePath()).permissions(), ownerOnly);
}

TEST_F(DatabaseFilesTest, BackupToAFolderThatIsMissingFailsWithAReason) {
    ClientSession session(live_.FilePath());
    const FileOutcome outcome = BackupDatabase(session.Connection(), InFolder("none/backup.db"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
}

TEST_F(DatabaseFilesTest, RefusesFilesThatAreNotThisDatabase) {
    ClientSession session(live_.FilePath());
    const std::optional<QString> version = DatabaseVersion(session.Connection());
    ASSERT_TRUE(version.has_value());

    const fs::path text = InFolder("text.db");
    std::ofstream(text) << "this is not a database, only some text that is long enough";
    const fs::path foreign = InFolder("foreign.db");
    ExecOn(foreign, "create table Other (a)");
    const fs::path noMetaRows = InFolder("nometa.db");
    AppDatabase::CopyGeneratedTo(noMetaRows);
    ExecOn(noMetaRows, "delete from MetaData");
    const fs::path otherVersion = InFolder("other.db");
    AppDatabase::CopyGeneratedTo(otherVersion);
    ExecOn(otherVersion, "update MetaData set Version = Version || ' '");
    const fs::path missingTable = InFolder("missing.db");
    AppDatabase::CopyGeneratedTo(missingTable);
    ExecOn(missingTable, "drop table Users");

    // A file in write-ahead-log mode: its newest rows may lie beside it, where no copy goes.
    const fs::path walMode = InFolder("wal.db");
    AppDatabase::CopyGeneratedTo(walMode);
    ExecOn(walMode, "PRAGMA journal_mode=WAL");

    const struct {
        fs::path file;
        RestoreCheck expected;
    } cases[] = {
        {InFolder("absent.db"), RestoreCheck::kCannotOpen},
        {walMode, RestoreCheck::kCannotOpen},
        {text, RestoreCheck::kNotThisDatabase},
        {foreign, RestoreCheck::kNotThisDatabase},
        {noMetaRows, RestoreCheck::kNotThisDatabase},
        {otherVersion, RestoreCheck::kNotThisDatabase},
        {missingTable, RestoreCheck::kNotThisDatabase},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckRestoreCandidate(c.file, version), c.expected) << c.file;
    }
    EXPECT_EQ(CheckRestoreCandidate(live_.FilePath(), std::nullopt),
              RestoreCheck::kNotThisDatabase);
}

TEST_F(DatabaseFilesTest, AFailedReplaceLeavesTheLiveFileWhole) {
    const std::string before = QueryTextOn(live_.FilePath(), "select count(*) from Users");
    EXPECT_FALSE(ReplaceDatabaseFile(InFolder("absent.db"), live_.FilePath()).ok);
    EXPECT_EQ(QueryTextOn(live_.FilePath(), "select count(*) from Users"), before);
}

}  // namespace
}  // namespace corvane::app
