/*
 * Copies an open SQLite database to a backup, decides whether an offered file may replace the live
 * one, and swaps such a file in. A backup grows under a ".partial" name and takes the target's
 * name only when complete. The check goes from file status and header bytes to schema, page check
 * and version, and the first stage that fails settles the verdict. RestoreStaging makes a copy
 * whose path can be given to the check and then to ReplaceDatabaseFile. Failures come back as
 * values, except that ReadSchema throws, which the check turns into a refusal.
 */
#include "app/databasefiles.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "app/parselimits.h"
#include "common/platform/ownerfiles.h"
#include "database/metadatahandler.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;

// Closes a connection on every path.
struct Connection {
    // Whoever closes the handle early must set it to null, or the destructor closes it a second
    // time; closing null does nothing.
    sqlite3* handle = nullptr;
    ~Connection() { sqlite3_close(handle); }
};

bool IntegrityOk(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    const bool ok =
        sqlite3_step(statement) == SQLITE_ROW &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    return ok;
}

enum class HeaderKind { kUnreadable, kNotDatabase, kDatabase, kWriteAheadLog };

// What the first bytes of `path` say it is, without handing the file to the engine.
HeaderKind ReadHeader(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return HeaderKind::kUnreadable;
    }
    // An SQLite header is 100 bytes long. Anything shorter, an empty file included, is reported as
    // no database, although the engine itself would open an empty file as a new one.
    const QByteArray header = file.read(100);
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero
    if (header.size() < 100 || std::memcmp(header.constData(), kMagic, sizeof kMagic) != 0) {
        return HeaderKind::kNotDatabase;
    }
    // The read and write format versions are 2 in write-ahead-log mode.
    return header[18] == 2 || header[19] == 2 ? HeaderKind::kWriteAheadLog : HeaderKind::kDatabase;
}

QString ObjectText(const SchemaObject& object) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromStdString(object.type), QString::fromStdString(object.name));
}

// Why `schema` is not `shipped`: the first object it has in addition, lacks, or defines
// differently; empty when they are the same.
QString SchemaDifference(const std::vector<SchemaObject>& schema,
                         const std::vector<SchemaObject>& shipped) {
    const auto find = [](const std::vector<SchemaObject>& objects, const SchemaObject& object) {
        return std::find_if(objects.begin(), objects.end(), [&object](const SchemaObject& other) {
            return other.type == object.type && other.name == object.name;
        });
    };
    // Two passes are needed: this one finds objects that are extra or differ, the second those
    // that are absent. With tables A here and A and B shipped, the first pass finds nothing and
    // the second reports B.
    for (const SchemaObject& object : schema) {
        const auto same = find(shipped, object);
        if (same == shipped.end()) {
            return QStringLiteral("It holds the %1, which this program's database does not have.")
                .arg(ObjectText(object));
        }
        // The SQL is compared as text, so even different spacing in a definition counts as a
        // difference.
        if (same->table != object.table || same->sql != object.sql) {
            return QStringLiteral("Its %1 is defined differently from this program's.")
                .arg(ObjectText(object));
        }
    }
    for (const SchemaObject& object : shipped) {
        if (find(schema, object) == schema.end()) {
            return QStringLiteral("It lacks the %1.").arg(ObjectText(object));
        }
    }
    return QString();
}

QString PathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Removes a copy that was not completed, with the journal a failure part-way (a full disk, say)
// can leave beside it.
void RemovePartialCopy(const fs::path& partial) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    fs::remove(fs::path(partial).concat("-journal"), ignored);
}

}  // namespace

std::optional<QString> DatabaseVersion(sqlite3* connection) {
    database::CMetaDataHandler metaData(connection);
    if (metaData.SelectAll() < 1 || metaData.Records.empty()) {
        return std::nullopt;
    }
    const MetaData& first = metaData.Records.front();
    // The length is bounded by the array, so a Version that fills it without a terminating zero is
    // not read past its end.
    return QString::fromUtf8(first.Version,
                             static_cast<qsizetype>(strnlen(first.Version, sizeof first.Version)));
}

FileOutcome BackupDatabase(sqlite3* live, const fs::path& target,
                           const std::function<void(sqlite3*)>& copyOpened) {
    if (live == nullptr) {
        return {false, QStringLiteral("No database is open.")};
    }
    const fs::path partial = fs::path(target).concat(".partial");
    // Clears what an interrupted run may have left under the same names, so that the copy does not
    // start from old content.
    RemovePartialCopy(partial);
    try {
        // The file is made before the engine opens it, so the engine finds one with owner-only
        // access instead of creating its own with default permissions.
        platform::CreateOwnerOnlyFile(partial);
    } catch (const std::system_error& error) {
        return {false, QString::fromStdString(error.code().message())};
    }
    Connection copy;
    if (sqlite3_open_v2(partial.c_str(), &copy.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection. Its message has to be read before it is
        // closed.
        const QString error = QString::fromUtf8(sqlite3_errmsg(copy.handle));
        sqlite3_close(copy.handle);
        copy.handle = nullptr;
        RemovePartialCopy(partial);
        return {false, error};
    }
    if (copyOpened) {
        copyOpened(copy.handle);
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle, "main", live, "main");
    int result = SQLITE_ERROR;
    if (backup != nullptr) {
        // -1 copies all pages in one step, so no change to the live database can fall between two
        // steps. A busy or locked result is not retried; it ends the backup as a failure.
        result = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    QString error;
    if (result != SQLITE_DONE) {
        // The backup calls leave their error on the destination connection, so the text is taken
        // from the copy, and before it is closed.
        error = QString::fromUtf8(sqlite3_errmsg(copy.handle));
    }
    // Closed here and not left to the destructor, so that the engine has let go of the file before
    // it is renamed or removed.
    sqlite3_close(copy.handle);
    copy.handle = nullptr;
    if (result != SQLITE_DONE) {
        RemovePartialCopy(partial);
        return {false, error};
    }
    std::error_code renamed;
    // Both names lie in the same folder, so this is a plain rename. Until it succeeds an existing
    // target has not been touched.
    fs::rename(partial, target, renamed);
    if (renamed) {
        RemovePartialCopy(partial);
        return {false, QString::fromStdString(renamed.message())};
    }
    return {true, QString()};
}

// The expression type <> 'table' is 0 for tables and 1 for the rest, which sorts tables first.
// Indexes the engine makes itself have no SQL, and coalesce turns that null into an empty text
// that can be compared.
std::vector<SchemaObject> ReadSchema(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection,
                           "select type, name, tbl_name, coalesce(sql, '') from sqlite_master "
                           "order by type <> 'table', type, name",
                           -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(connection));
    }
    const auto text = [statement](int column) {
        const auto* value = sqlite3_column_text(statement, column);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    std::vector<SchemaObject> objects;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        objects.push_back({text(0), text(1), text(2), text(3)});
    }
    // Copied before the statement is finalized, because later calls on the connection may
    // overwrite the message.
    const std::string error = sqlite3_errmsg(connection);
    sqlite3_finalize(statement);
    // The loop also ends on an error. Throwing keeps a list that was cut short from passing for
    // the whole schema.
    if (result != SQLITE_DONE) {
        throw std::runtime_error(error);
    }
    return objects;
}

RestoreVerdict CheckRestoreCandidate(const fs::path& candidate,
                                     const std::vector<SchemaObject>& shippedSchema,
                                     const std::optional<QString>& liveVersion) {
    const auto cannotOpen = [](const QString& reason) {
        return RestoreVerdict{RestoreCheck::kCannotOpen, reason};
    };
    const auto refused = [](const QString& reason) {
        return RestoreVerdict{RestoreCheck::kNotThisDatabase, reason};
    };
    std::error_code error;
    const fs::file_status status = fs::status(candidate, error);
    // These two errors are picked out before the general test below, which would report them as a
    // file that cannot be found.
    if (error == std::errc::too_many_symbolic_link_levels) {
        return cannotOpen(QStringLiteral("Its name leads round a loop of links."));
    }
    if (error == std::errc::filename_too_long) {
        return cannotOpen(QStringLiteral("Its name is too long."));
    }
    if (error || !fs::exists(status)) {
        return cannotOpen(QStringLiteral("The file cannot be found."));
    }
    // The status is that of a link's target, so a link to a regular file passes while a folder or
    // device is turned away.
    if (!fs::is_regular_file(status)) {
        return cannotOpen(QStringLiteral("It is not a file."));
    }
    switch (ReadHeader(candidate)) {
        case HeaderKind::kUnreadable:
            return cannotOpen(QStringLiteral("The file cannot be read."));
        case HeaderKind::kNotDatabase:
            return refused(QStringLiteral("It is not a database file."));
        case HeaderKind::kWriteAheadLog:
            // Its newest rows may lie in a log beside it, where no copy goes.
            return cannotOpen(QStringLiteral("It keeps part of its rows in a separate log file."));
        case HeaderKind::kDatabase:
            break;
    }

    // Nothing stored in the file is trusted: no trigger, view or function of it may run, and the
    // schema must be the program's own before a single row is read.
    Connection connection;
    if (sqlite3_open_v2(candidate.c_str(), &connection.handle, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        return cannotOpen(QStringLiteral("The file cannot be opened."));
    }
    // The options have to be set before ReadSchema, whose first statement makes the engine load
    // the stored schema.
    for (const int option : {SQLITE_DBCONFIG_DEFENSIVE}) {
        sqlite3_db_config(connection.handle, option, 1, nullptr);
    }
    for (const int option : {SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                             SQLITE_DBCONFIG_ENABLE_VIEW}) {
        sqlite3_db_config(connection.handle, option, 0, nullptr);
    }
    LimitParsing(connection.handle);
    std::vector<SchemaObject> schema;
    try {
        schema = ReadSchema(connection.handle);
    } catch (const std::runtime_error&) {
        return refused(QStringLiteral("It is damaged or not a database of this program."));
    }
    // This has to come before DatabaseVersion, which reads a table of the file and relies on its
    // having the shipped definition.
    if (const QString difference = SchemaDifference(schema, shippedSchema); !difference.isEmpty()) {
        return refused(difference);
    }
    if (!IntegrityOk(connection.handle)) {
        return refused(QStringLiteral("It is damaged."));
    }
    const std::optional<QString> version = DatabaseVersion(connection.handle);
    // A version missing on either side refuses the file; two missing versions do not count as
    // equal.
    if (!version || !liveVersion || *version != *liveVersion) {
        return refused(QStringLiteral("It was made by another version of the program."));
    }
    return {RestoreCheck::kAccepted, QString()};
}

// The path is set only in the last step, so a filled path means a complete copy. Each failure
// after the staged file is opened removes that file itself, because the destructor sees an empty
// path and does nothing.
RestoreStaging::RestoreStaging(const fs::path& candidate, const fs::path& folder) {
    QFile source(PathText(candidate));
    if (!source.open(QIODevice::ReadOnly)) {
        error_ = source.errorString();
        return;
    }
    // Made owner-only by QTemporaryFile, under a name nobody else can predict.
    QTemporaryFile staged(PathText(folder / "restore-XXXXXX.db"));
    // Otherwise the local QTemporaryFile would delete the copy on leaving the constructor.
    staged.setAutoRemove(false);
    if (!staged.open()) {
        error_ = staged.errorString();
        return;
    }
    const fs::path stagedPath = fs::path(staged.fileName().toStdString());
    std::array<char, 65536> buffer{};
    for (;;) {
        // A file of 150000 bytes comes as 65536, 65536 and 18928 bytes, then a read of 0 ends the
        // loop. A negative count is a read error, and a short write counts as a failure too.
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0 || (read > 0 && staged.write(buffer.data(), read) != read)) {
            error_ = read < 0 ? source.errorString() : staged.errorString();
            staged.close();
            std::error_code ignored;
            fs::remove(stagedPath, ignored);
            return;
        }
        if (read == 0) {
            break;
        }
    }
    // Writes are buffered, so a full disk may show only here. The error text is taken before
    // close, which can reset it.
    if (!staged.flush()) {
        error_ = staged.errorString();
        staged.close();
        std::error_code ignored;
        fs::remove(stagedPath, ignored);
        return;
    }
    staged.close();
    path_ = stagedPath;
}

RestoreStaging::~RestoreStaging() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
}

// Until commit succeeds, the bytes go to a temporary file and the live one stays as it was. Each
// failed read or write cancels that file, and its error text is saved first where it comes from
// the target.
FileOutcome ReplaceDatabaseFile(const fs::path& candidate, const fs::path& live) {
    QFile source(PathText(candidate));
    if (!source.open(QIODevice::ReadOnly)) {
        return {false, source.errorString()};
    }
    // QSaveFile writes beside the target and renames only after a complete, flushed write.
    QSaveFile target(PathText(live));
    if (!target.open(QIODevice::WriteOnly) ||
        !target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString error = target.errorString();
        target.cancelWriting();
        return {false, error};
    }
    std::array<char, 65536> buffer{};
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0) {
            target.cancelWriting();
            return {false, source.errorString()};
        }
        if (read == 0) {
            break;
        }
        if (target.write(buffer.data(), read) != read) {
            const QString error = target.errorString();
            target.cancelWriting();
            return {false, error};
        }
    }
    if (!target.commit()) {
        return {false, target.errorString()};
    }
    // A journal or log left from the old file must not be replayed into the new one.
    std::error_code ignored;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::remove(fs::path(live).concat(suffix), ignored);
    }
    return {true, QString()};
}

}  // namespace corvane::app
