#include "app/databasefiles.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstring>
#include <system_error>

#include "common/platform/ownerfiles.h"
#include "database/metadatahandler.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 19> kClientTables = {
    "Panels",          "PanelConfig",  "MetaData",      "Accounts",
    "AccountConfig",   "DorvoCard",    "DorvoCardName", "DorvoDoor",
    "DorvoLevel",      "SkyraRemote",  "EventLog",      "ActionLog",
    "Templates",       "TemplateData", "UserGroups",    "UserGroupPermissions",
    "UserGroups_UGPs", "Users",        "UsersAccounts"};

// Closes a connection on every path.
struct Connection {
    sqlite3* handle = nullptr;
    ~Connection() { sqlite3_close(handle); }
};

bool HasTable(sqlite3* connection, const char* table) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection,
                           "select count(*) from sqlite_master where type = 'table' and name = ?",
                           -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    const bool found =
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    return found;
}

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

// A file in write-ahead-log mode may keep rows in its "-wal" file, which a copy of the main file
// would leave behind.
bool UsesWriteAheadLog(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA journal_mode", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return true;
    }
    const bool wal =
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal") == 0;
    sqlite3_finalize(statement);
    return wal;
}

QString PathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

std::optional<QString> DatabaseVersion(sqlite3* connection) {
    database::CMetaDataHandler metaData(connection);
    if (metaData.SelectAll() < 1 || metaData.Records.empty()) {
        return std::nullopt;
    }
    const MetaData& first = metaData.Records.front();
    return QString::fromUtf8(first.Version,
                             static_cast<qsizetype>(strnlen(first.Version, sizeof first.Version)));
}

FileOutcome BackupDatabase(sqlite3* live, const fs::path& target) {
    if (live == nullptr) {
        return {false, QStringLiteral("No database is open.")};
    }
    const fs::path partial = fs::path(target).concat(".partial");
    std::error_code ignored;
    fs::remove(partial, ignored);
    try {
        platform::CreateOwnerOnlyFile(partial);
    } catch (const std::system_error& error) {
        return {false, QString::fromStdString(error.code().message())};
    }
    Connection copy;
    if (sqlite3_open_v2(partial.c_str(), &copy.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(copy.handle));
        sqlite3_close(copy.handle);
        copy.handle = nullptr;
        fs::remove(partial, ignored);
        return {false, error};
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle, "main", live, "main");
    int result = SQLITE_ERROR;
    if (backup != nullptr) {
        result = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    QString error;
    if (result != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(copy.handle));
    }
    sqlite3_close(copy.handle);
    copy.handle = nullptr;
    if (result != SQLITE_DONE) {
        fs::remove(partial, ignored);
        return {false, error};
    }
    std::error_code renamed;
    fs::rename(partial, target, renamed);
    if (renamed) {
        fs::remove(partial, ignored);
        return {false, QString::fromStdString(renamed.message())};
    }
    return {true, QString()};
}

RestoreCheck CheckRestoreCandidate(const fs::path& candidate,
                                   const std::optional<QString>& liveVersion) {
    Connection connection;
    if (!fs::is_regular_file(candidate) ||
        sqlite3_open_v2(candidate.c_str(), &connection.handle, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
        return RestoreCheck::kCannotOpen;
    }
    if (!IntegrityOk(connection.handle)) {
        return RestoreCheck::kNotThisDatabase;
    }
    // Only the main file is copied: a file that keeps rows beside it cannot be restored whole.
    if (UsesWriteAheadLog(connection.handle)) {
        return RestoreCheck::kCannotOpen;
    }
    for (const char* table : kClientTables) {
        if (!HasTable(connection.handle, table)) {
            return RestoreCheck::kNotThisDatabase;
        }
    }
    const std::optional<QString> version = DatabaseVersion(connection.handle);
    if (!version || !liveVersion || *version != *liveVersion) {
        return RestoreCheck::kNotThisDatabase;
    }
    return RestoreCheck::kAccepted;
}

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
