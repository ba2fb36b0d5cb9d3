// The client database as a file: taking a backup of the open database, checking a file offered
// for a restore, and putting it in place of the live file.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::app {

struct FileOutcome {
    bool ok = false;
    QString error;  // why it failed; empty on success
};

// The Version of the first MetaData row of `connection`; none when the table is missing, empty
// or cannot be read.
std::optional<QString> DatabaseVersion(sqlite3* connection);

// Writes a consistent copy of the open database `live` to `target`, replacing a file that is
// there only once the copy is complete; a failed copy leaves nothing of it behind.
// `copyOpened` is handed the copy's connection before anything is written (tests bound it there).
FileOutcome BackupDatabase(sqlite3* live, const std::filesystem::path& target,
                           const std::function<void(sqlite3*)>& copyOpened = {});

enum class RestoreCheck {
    kAccepted,
    kCannotOpen,       // the file is missing, cannot be read, or keeps rows in a separate log
    kNotThisDatabase,  // not an SQLite database, damaged, another schema, or another version
};

struct RestoreVerdict {
    RestoreCheck check = RestoreCheck::kCannotOpen;
    QString reason;  // why the file is refused, in a sentence for the user; empty when accepted
};

// One object of a database's schema as the engine lists it.
struct SchemaObject {
    std::string type;
    std::string name;
    std::string table;
    std::string sql;
};

// The schema of `connection`: the tables first, then the other objects by type and name. Throws
// std::runtime_error when it cannot be read.
std::vector<SchemaObject> ReadSchema(sqlite3* connection);

// Accepts `candidate` when it is an undamaged SQLite database whose schema is exactly
// `shippedSchema` (no other table, index, view or trigger, each defined alike) and whose first
// MetaData Version equals `liveVersion`. The file is opened read-only with nothing of it trusted:
// its triggers and views cannot run and no stored expression is evaluated before its schema has
// been found to be the program's own.
RestoreVerdict CheckRestoreCandidate(const std::filesystem::path& candidate,
                                     const std::vector<SchemaObject>& shippedSchema,
                                     const std::optional<QString>& liveVersion);

// An owner-only copy of a file offered for a restore, made in `folder` before anything is checked,
// so that what is checked is what is put in place even when the offered file changes meanwhile.
// The copy is removed with the object.
class RestoreStaging {
public:
    RestoreStaging(const std::filesystem::path& candidate, const std::filesystem::path& folder);
    ~RestoreStaging();
    RestoreStaging(const RestoreStaging&) = delete;
    RestoreStaging& operator=(const RestoreStaging&) = delete;

    // The staged copy; empty when it could not be made (Error() says why).
    const std::filesystem::path& Path() const { return path_; }
    const QString& Error() const { return error_; }

private:
    std::filesystem::path path_;
    QString error_;
};

// Copies `candidate` beside `live` and then renames the copy over it, so that `live` is either
// the old file or the whole new one. No connection may be open on `live`.
FileOutcome ReplaceDatabaseFile(const std::filesystem::path& candidate,
                                const std::filesystem::path& live);

}  // namespace corvane::app
