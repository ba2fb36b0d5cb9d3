// One transaction on a connection for a group of writes that must land together: begun by the
// constructor, ended by Commit(), rolled back by the destructor when Commit() was not reached.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace corvane::app {

class WriteTransaction {
public:
    // kImmediate takes the write lock at once: what the transaction reads before its first write
    // cannot be changed by another connection until it ends (checks made on those reads hold).
    enum Lock { kDeferred, kImmediate };

    // Throws std::runtime_error with the engine's message when the transaction cannot begin.
    explicit WriteTransaction(sqlite3* connection, Lock lock = kDeferred)
        : connection_(connection) {
        Exec(lock == kImmediate ? "BEGIN IMMEDIATE TRANSACTION;" : "BEGIN TRANSACTION;");
    }
    ~WriteTransaction() {
        if (!done_) {
            sqlite3_exec(connection_, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
        }
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Throws (and leaves the rollback to the destructor) when the end fails.
    void Commit() {
        Exec("END TRANSACTION;");
        done_ = true;
    }

    // Throws std::runtime_error with `what` and the engine's message.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(connection_));
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail(sql);
        }
    }

    sqlite3* connection_;
    bool done_ = false;
};

}  // namespace corvane::app
