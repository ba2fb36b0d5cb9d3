#include "database/clientdatabase.h"

#include <string>
#include <system_error>
#include <utility>

#include "database/statementcache.h"

namespace corvane::database {

ClientDatabase ClientDatabase::Open(const std::filesystem::path& path) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        sqlite3_close(handle);
        throw DatabaseOpenError(message + ": " + path.string());
    }
    // Two instances may share the file: a short write of the other is waited out, not failed.
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
    KeepPreparedStatements(handle);
    // The file holds client data and panel codes; a copy made readable by others (an older
    // build, a copy by hand) is closed to them again. A file of another owner is left as it is.
    std::error_code ignored;
    std::filesystem::permissions(
        path, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
        std::filesystem::perm_options::remove, ignored);
    return ClientDatabase(handle);
}

ClientDatabase::ClientDatabase(ClientDatabase&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

ClientDatabase& ClientDatabase::operator=(ClientDatabase&& other) noexcept {
    if (this != &other) {
        ReleasePreparedStatements(handle_);
        sqlite3_close(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

ClientDatabase::~ClientDatabase() {
    ReleasePreparedStatements(handle_);
    sqlite3_close(handle_);
}

}  // namespace corvane::database
