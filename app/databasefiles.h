// The client database as a file: taking a backup of the open database, checking a file offered
// for a restore, and putting it in place of the live file.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <filesystem>
#include <optional>

namespace corvane::app {

struct FileOutcome {
    bool ok = false;
    QString error;  // why it failed; empty on success
};

// The Version of the first MetaData row of `connection`; none when the table is missing, empty
// or cannot be read.
std::optional<QString> DatabaseVersion(sqlite3* connection);

// Writes a consistent copy of the open database `live` to `target`, replacing a file that is
// there only once the copy is complete.
FileOutcome BackupDatabase(sqlite3* live, const std::filesystem::path& target);

enum class RestoreCheck {
    kAccepted,
    kCannotOpen,       // the file is missing or cannot be opened
    kNotThisDatabase,  // not an SQLite database, damaged, tables missing, or another version
};

// Opens `candidate` read-only and accepts it when it is an undamaged SQLite database with every
// table of the client database and the first MetaData Version equal to `liveVersion`.
RestoreCheck CheckRestoreCandidate(const std::filesystem::path& candidate,
                                   const std::optional<QString>& liveVersion);

// Copies `candidate` beside `live` and then renames the copy over it, so that `live` is either
// the old file or the whole new one. No connection may be open on `live`.
FileOutcome ReplaceDatabaseFile(const std::filesystem::path& candidate,
                                const std::filesystem::path& live);

}  // namespace corvane::app
