/*
 * Checks how the database is backed up, how a file offered for a restore is judged, and how it
 * takes the live file's place. The tests work on real SQLite files in the folder of a test
 * database: a session supplies the connection to back up, and also the schema and version a
 * candidate is compared with. The road is backup, optional staging, check, then replacement, and
 * the replacement comes after the session's scope has ended. Failures are expected to give a
 * reason and to leave existing files as they were.
 */
#include "app/databasefiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/clientsession.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;
using testing::AppDatabase;
using testing::ExecOn;
using testing::QueryTextOn;

// GoogleTest builds a new fixture for each test, so backups and altered copies made by one test
// are not handed on through live_ to the next.
class DatabaseFilesTest : public ::testing::Test {
protected:
    AppDatabase live_;
    // Only joins the path and creates nothing, which lets tests name files and folders that are
    // meant to be absent.
    fs::path InFolder(const char* name) const { return live_.Folder() / name; }
};

TEST_F(DatabaseFilesTest, BackupThenRestoreGivesBackTheRowsOfTheBackup) {
    const fs::path backup = InFolder("backup.db");
    {
        // The session lives in its own block so that its connection is closed before the live file
        // is replaced further down.
        ClientSession session(live_.FilePath());
        session.Handlers().actionLog.AddEntry("before backup", 0, "01/01/2021", 0);
        // An existing file is replaced.
        std::ofstream(backup) << "old contents";
        ASSERT_TRUE(BackupDatabase(session.Connection(), backup).ok);
        // Written after the backup was taken, this row tells the two states apart: it must be gone
        // after the restore, while the earlier row must be there.
        session.Handlers().actionLog.AddEntry("after backup", 0, "01/01/2021", 0);
        const RestoreVerdict verdict = CheckRestoreCandidate(
            backup, ReadSchema(session.Connection()), DatabaseVersion(session.Connection()));
        EXPECT_EQ(verdict.check, RestoreCheck::kAccepted) << verdict.reason.toStdString();
    }
    ASSERT_TRUE(ReplaceDatabaseFile(backup, live_.FilePath()).ok);
    EXPECT_EQ(live_.QueryInt("select count(*) from ActionLog where Description = 'before backup'"),
              1);
    EXPECT_EQ(live_.QueryInt("select count(*) from ActionLog where Description = 'after backup'"),
              0);
    // concat adds no separator, so this is backup.db.partial beside the target, the name under
    // which a copy is unfinished.
    EXPECT_FALSE(fs::exists(fs::path(backup).concat(".partial")));
}

TEST_F(DatabaseFilesTest, BackupsAndRestoredFilesAreReadableByTheirOwnerOnly) {
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // With a mask of 022 a file created in the ordinary way would be readable by all, so
    // owner-only modes must come from the code under test. A stricter mask inherited from the
    // shell could hide a failure.
    const mode_t previous = ::umask(022);
    const fs::path backup = InFolder("backup.db");
    FileOutcome backedUp;
    {
        ClientSession session(live_.FilePath());
        backedUp = BackupDatabase(session.Connection(), backup);
    }
    // The mode is read now because the next step widens it on purpose.
    const fs::perms backupMode = fs::status(backup).permissions();
    // A backup that was copied around readable by all is restored owner-only all the same.
    fs::permissions(backup, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    const FileOutcome restored = ReplaceDatabaseFile(backup, live_.FilePath());
    ::umask(previous);
    // Outcomes are asserted only after the mask is put back: a failing ASSERT returns at once, and
    // the mask belongs to the whole process, so later tests would inherit it.
    ASSERT_TRUE(backedUp.ok) << backedUp.error.toStdString();
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    EXPECT_EQ(backupMode, ownerOnly);
    EXPECT_EQ(fs::status(live_.FilePath()).permissions(), ownerOnly);
}

// The file offered for a restore is staged as an owner-only copy, which is what is checked and
// put in place: a change to the offered file after staging reaches nothing.
TEST_F(DatabaseFilesTest, ARestoreCandidateIsStagedOwnerOnlyAndGoneAfterwards) {
    const fs::path backup = InFolder("backup.db");
    {
        ClientSession session(live_.FilePath());
        ASSERT_TRUE(BackupDatabase(session.Connection(), backup).ok);
    }
    fs::permissions(backup, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    fs::path stagedPath;
    {
        // The staged copy lives as long as this object. Its path is saved outside the block so
        // that its removal can be checked once the object is gone.
        const RestoreStaging staged(backup, live_.Folder());
        ASSERT_FALSE(staged.Path().empty()) << staged.Error().toStdString();
        stagedPath = staged.Path();
        EXPECT_EQ(fs::status(stagedPath).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::file_size(stagedPath), fs::file_size(backup));
        // The offered file changes after staging: the staged copy is still the database.
        { std::ofstream(backup, std::ios::trunc) << "not a database"; }
        // The schema and version to compare with come from the live database, since the offered
        // file is by now only text.
        ClientSession shipped(live_.FilePath());
        EXPECT_EQ(CheckRestoreCandidate(stagedPath, ReadSchema(shipped.Connection()),
                                        DatabaseVersion(shipped.Connection()))
                      .check,
                  RestoreCheck::kAccepted);
    }
    EXPECT_FALSE(fs::exists(stagedPath));
    // When staging fails, the empty path is the sign of it and the error text tells why.
    const RestoreStaging missing(InFolder("absent.db"), live_.Folder());
    EXPECT_TRUE(missing.Path().empty());
    EXPECT_FALSE(missing.Error().isEmpty());
}

TEST_F(DatabaseFilesTest, BackupToAFolderThatIsMissingFailsWithAReason) {
    ClientSession session(live_.FilePath());
    // The folder "none" is not created on demand; the backup reports the failure instead.
    const FileOutcome outcome = BackupDatabase(session.Connection(), InFolder("none/backup.db"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
}

// A backup the disk cannot hold (the copy is bounded to two pages here) fails, and neither the
// partial copy nor its journal stays beside the target; an existing backup is kept.
TEST_F(DatabaseFilesTest, AFailedBackupLeavesNothingBehind) {
    const fs::path backup = InFolder("backup.db");
    std::ofstream(backup) << "old contents";
    ClientSession session(live_.FilePath());
    // The callback receives the connection of the copy, so the page limit applies to the copy and
    // not to the live database. In PERSIST mode SQLite leaves the journal file in place after a
    // transaction, so its removal has to be done by the backup itself.
    const FileOutcome outcome = BackupDatabase(session.Connection(), backup, [](sqlite3* copy) {
        // The journal is kept as a rollback on a full disk can leave it.
        sqlite3_exec(copy, "PRAGMA journal_mode = PERSIST; PRAGMA max_page_count = 2", nullptr,
                     nullptr, nullptr);
    });
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_FALSE(fs::exists(fs::path(backup).concat(".partial")));
    EXPECT_FALSE(fs::exists(fs::path(backup).concat(".partial-journal")));
    // The target still has its old text because the new contents were being written under the
    // other name.
    std::ifstream kept(backup);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old contents");
}

TEST_F(DatabaseFilesTest, RefusesFilesThatAreNotThisDatabaseAndSaysWhy) {
    ClientSession session(live_.FilePath());
    // The version is optional, and a missing one is a case of its own at the end of this test.
    const std::optional<QString> version = DatabaseVersion(session.Connection());
    ASSERT_TRUE(version.has_value());
    const std::vector<SchemaObject> shipped = ReadSchema(session.Connection());

    // A copy of the shipped database changed by `sql`.
    const auto changed = [this](const char* name, const std::string& sql) {
        // Each call starts from a new copy of the generated database, so a case differs from it
        // only by its own statement.
        const fs::path file = InFolder(name);
        AppDatabase::CopyGeneratedTo(file);
        if (!sql.empty()) {
            ExecOn(file, sql);
        }
        return file;
    };
    const fs::path text = InFolder("text.db");
    // The text has 128 characters, more than SQLite's 100-byte file header, so a check of the size
    // alone would let it pass.
    std::ofstream(text) << "this is not a database, only some text that is long enough to be "
                           "mistaken for one if only its length were looked at by the check";
    const fs::path foreign = InFolder("foreign.db");
    // This is a valid SQLite file, so it has to be refused for its contents and not for its
    // format.
    ExecOn(foreign, "create table Other (a)");
    const fs::path loop = InFolder("loop.db");
    // The two links point at each other, so following either one never reaches a file. The first
    // can be made before its target exists.
    fs::create_symlink(InFolder("loop2.db"), loop);
    fs::create_symlink(loop, InFolder("loop2.db"));
    // The name has 303 characters, above the 255 bytes that common Linux file systems allow, so
    // even looking it up fails.
    const fs::path longName = live_.Folder() / (std::string(300, 'n') + ".db");
    const fs::path folder = InFolder("folder.db");
    fs::create_directory(folder);
    // One statement whose constraints the engine would parse in time growing with their square.
    std::string constraints;
    // Ten constraints of 185 characters and ninety of 186 give 18,590 characters in one statement.
    for (int i = 0; i < 100; ++i) {
        constraints +=
            ", constraint Padding" + std::to_string(i) + std::string(150, 'x') + " unique (a, b)";
    }

    // The altered files are made while this table is being built, so they all exist before the
    // loop starts. kCannotOpen stands for candidates refused before their contents are judged,
    // kNotThisDatabase for contents that do not match. The version must match exactly: one added
    // space is enough for a refusal.
    const struct {
        fs::path file;
        RestoreCheck expected;
        const char* reason;  // a part of the reason given
    } cases[] = {
        {InFolder("absent.db"), RestoreCheck::kCannotOpen, "cannot be found"},
        {loop, RestoreCheck::kCannotOpen, "loop of links"},
        {longName, RestoreCheck::kCannotOpen, "too long"},
        {folder, RestoreCheck::kCannotOpen, "not a file"},
        {changed("wal.db", "PRAGMA journal_mode=WAL"), RestoreCheck::kCannotOpen, "separate log"},
        {text, RestoreCheck::kNotThisDatabase, "not a database file"},
        {foreign, RestoreCheck::kNotThisDatabase, "table \"Other\""},
        {changed("nometa.db", "delete from MetaData"), RestoreCheck::kNotThisDatabase,
         "another version"},
        {changed("other.db", "update MetaData set Version = Version || ' '"),
         RestoreCheck::kNotThisDatabase, "another version"},
        {changed("missing.db", "drop table Users"), RestoreCheck::kNotThisDatabase,
         "lacks the table \"Users\""},
        // Objects of its own would run in the program once it is the live database.
        {changed("trigger.db",
                 "create trigger Wipe after insert on ActionLog begin delete from ActionLog; end"),
         RestoreCheck::kNotThisDatabase, "trigger \"Wipe\""},
        {changed("view.db", "create view Codes as select * from Accounts"),
         RestoreCheck::kNotThisDatabase, "view \"Codes\""},
        {changed("hidden.db", "create table Hidden (a)"), RestoreCheck::kNotThisDatabase,
         "table \"Hidden\""},
        {changed("index.db", "create index Extra on Users (Name)"), RestoreCheck::kNotThisDatabase,
         "index \"Extra\""},
        // The stored expression would take minutes and gigabytes a row if it were evaluated.
        {changed("generated.db",
                 "alter table MetaData add column Heavy generated always as "
                 "(length(zeroblob(2000000000)) + length(zeroblob(2000000000))) virtual"),
         RestoreCheck::kNotThisDatabase, "table \"MetaData\" is defined differently"},
        {changed("overlong.db", "create table Overlong (a, b" + constraints + ")"),
         RestoreCheck::kNotThisDatabase, "damaged or not a database of this program"},
    };
    for (const auto& c : cases) {
        const RestoreVerdict verdict = CheckRestoreCandidate(c.file, shipped, version);
        EXPECT_EQ(verdict.check, c.expected) << c.file;
        // Only a part of the reason is compared, so the wording around it may change, but the name
        // of the offending object may not be dropped.
        EXPECT_TRUE(verdict.reason.contains(QLatin1String(c.reason)))
            << c.file << ": " << verdict.reason.toStdString();
    }
    // Even the live file itself is refused when the version to compare with is unknown, so a
    // missing version never counts as a match.
    EXPECT_EQ(CheckRestoreCandidate(live_.FilePath(), shipped, std::nullopt).check,
              RestoreCheck::kNotThisDatabase);
}

TEST_F(DatabaseFilesTest, AFailedReplaceLeavesTheLiveFileWhole) {
    // The count is taken through a separate query before and after, which also shows that the live
    // file can still be opened as a database.
    const std::string before = QueryTextOn(live_.FilePath(), "select count(*) from Users");
    EXPECT_FALSE(ReplaceDatabaseFile(InFolder("absent.db"), live_.FilePath()).ok);
    EXPECT_EQ(QueryTextOn(live_.FilePath(), "select count(*) from Users"), before);
}

}  // namespace
}  // namespace corvane::app
