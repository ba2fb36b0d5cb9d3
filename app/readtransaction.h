// One read transaction over a group of reads: the engine's lock is taken once instead of once per
// statement, and every row comes from one state of the file. Rows written meanwhile (the default
// rows an account gets when first opened) are kept: the transaction ends with a commit.
#pragma once

#include <sqlite3.h>

namespace corvane::app {

class ReadTransaction {
public:
    // Begins unless the connection is already inside a transaction, which is then left alone.
    explicit ReadTransaction(sqlite3* connection)
        : connection_(connection != nullptr && sqlite3_get_autocommit(connection) != 0 &&
                              sqlite3_exec(connection, "BEGIN TRANSACTION;", nullptr, nullptr,
                                           nullptr) == SQLITE_OK
                          ? connection
                          : nullptr) {}
    ~ReadTransaction() { End(); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // Ends it once; a commit that fails is rolled back, so the connection never stays inside it.
    void End() {
        if (connection_ == nullptr) {
            return;
        }
        if (sqlite3_exec(connection_, "END TRANSACTION;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(connection_, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
        }
        connection_ = nullptr;
    }

    bool Active() const { return connection_ != nullptr; }

private:
    sqlite3* connection_;
};

}  // namespace corvane::app
