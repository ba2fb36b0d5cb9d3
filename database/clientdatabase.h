// The open client database. The file must exist: it is opened for reading and writing and never
// created, so a missing "Corvane2.db" is an error and never a new empty database. The connection
// keeps the statements its handlers prepare for reuse until it is closed.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace corvane::database {

inline constexpr const char* kClientDatabaseFileName = "Corvane2.db";
inline constexpr const char* kExchangeTemplateFileName = "ciedb.dat";

// How long a statement waits for another connection's lock (another instance of the program on
// the same file, say) before it fails as locked.
inline constexpr int kLockWaitMilliseconds = 3000;

// Carries the engine's message and the file's path; the main window shows it after
// "SQLite3 Error: ".
class DatabaseOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClientDatabase {
public:
    // Throws DatabaseOpenError when the file is missing or cannot be opened. An open file is left
    // readable by its owner only; its statements wait up to kLockWaitMilliseconds for a lock.
    static ClientDatabase Open(const std::filesystem::path& path);

    ClientDatabase(ClientDatabase&& other) noexcept;
    ClientDatabase& operator=(ClientDatabase&& other) noexcept;
    ClientDatabase(const ClientDatabase&) = delete;
    ClientDatabase& operator=(const ClientDatabase&) = delete;
    // Closes the connection; every handler on it must be gone by then.
    ~ClientDatabase();

    sqlite3* Handle() const { return handle_; }

private:
    explicit ClientDatabase(sqlite3* handle) : handle_(handle) {}

    sqlite3* handle_ = nullptr;
};

}  // namespace corvane::database
