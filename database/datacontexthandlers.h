// The base of every table handler: the rows of the last query, the borrowed connection and the
// text of the last failure. Host and plug-ins call the four virtual operations through this
// layout, so the slot order (Insert, Update, Delete, Clear) and the member order stay as they are.
// Handlers never throw for a database failure: they answer 0 or false and keep LastError.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "database/sqlitestatement.h"

namespace corvane::database {

inline constexpr size_t kLastErrorSize = 1024;
// The last error of an update that found no row with the record's key.
inline constexpr char kNoRowWithKeyError[] = "No row has the record's key.";

// Copies `text` into a last-error buffer, cut to fit.
void CopyLastError(char (&lastError)[kLastErrorSize], const char* text);

template <typename T>
class CDataContextHandler {
public:
    // The new row's key, or 0 when nothing was stored.
    virtual int64_t Insert(const T& record) = 0;
    // Rewrites the row with the record's Seq; false (with LastError) when it did not complete.
    virtual bool Update(const T& record) = 0;
    // Removes the row with the record's Seq; false (with LastError) when it did not complete.
    virtual bool Delete(const T& record) = 0;
    // Empties Records and keeps its storage.
    virtual void Clear() = 0;

    // Transactions span every handler on the connection; handlers never open one themselves.
    // These answer the engine's result code and leave LastError alone.
    int BeginTransaction() { return Exec("BEGIN TRANSACTION;"); }
    int EndTransaction() { return Exec("END TRANSACTION;"); }
    int RollbackTransaction() { return Exec("ROLLBACK TRANSACTION;"); }

    std::vector<T> Records;
    sqlite3* Database;
    char LastError[kLastErrorSize];

    CDataContextHandler(const CDataContextHandler&) = delete;
    CDataContextHandler& operator=(const CDataContextHandler&) = delete;

protected:
    explicit CDataContextHandler(sqlite3* database) : Database(database), LastError{} {
        if (Database != nullptr) {
            sqlite3_extended_result_codes(Database, 1);
        }
        SetLastError("No Error");
    }
    // Handlers are destroyed through their own class; the connection stays open.
    ~CDataContextHandler() = default;

    void SetLastError(const char* text) { CopyLastError(LastError, text); }
    void TakeEngineError() { SetLastError(sqlite3_errmsg(Database)); }

    // Runs a prepared insert once; the new key, or 0 with the engine's message.
    int64_t RunInsert(Statement& statement) {
        if (!statement.Prepared()) {
            TakeEngineError();
            return 0;
        }
        if (!statement.Run()) {
            TakeEngineError();
            return 0;
        }
        return sqlite3_last_insert_rowid(Database);
    }

    // Runs a prepared write once; false with the engine's message when it did not complete.
    bool RunWrite(Statement& statement) {
        if (!statement.Prepared() || !statement.Run()) {
            TakeEngineError();
            return false;
        }
        return true;
    }

    // Runs a prepared update of one row once; false when it did not complete or found no row
    // (LastError kNoRowWithKeyError), since a row deleted meanwhile is not stored by rewriting it.
    bool RunUpdate(Statement& statement) {
        if (!RunWrite(statement)) {
            return false;
        }
        if (sqlite3_changes(Database) < 1) {
            SetLastError(kNoRowWithKeyError);
            return false;
        }
        return true;
    }

    // Stores the record as a new row; `bind(statement, record)` binds its columns from 1.
    template <typename Sql, typename Binder>
    int64_t InsertRecord(Sql sql, const T& record, Binder bind) {
        Statement statement(Database, sql);
        bind(statement, record);
        return RunInsert(statement);
    }

    // Rewrites the row with the record's Seq, bound at the index `bind` answers (the one after
    // its columns); false with the engine's message when it did not complete.
    template <typename Sql, typename Binder>
    bool UpdateRecord(Sql sql, const T& record, Binder bind) {
        Statement statement(Database, sql);
        statement.BindInt64(bind(statement, record), record.Seq);
        return RunWrite(statement);
    }

    // Runs a write whose one parameter is a row or account key (`sql` 8- or 16-bit text).
    template <typename Sql>
    bool RunWriteByKey(Sql sql, int64_t key) {
        Statement statement(Database, sql);
        statement.BindInt64(1, key);
        return RunWrite(statement);
    }

    // Empties Records and selects the rows of one row or account key; the count selected.
    template <typename Sql, typename Reader>
    int32_t SelectRowsByKey(Sql sql, int64_t key, Reader read) {
        Clear();
        Statement statement(Database, sql);
        statement.BindInt64(1, key);
        return AppendRows(statement, read);
    }

    // Replaces Records by the rows the statement yields; Records keeps its rows when the
    // statement did not prepare.
    template <typename Reader>
    int32_t ReplaceRows(Statement& statement, Reader read) {
        if (statement.Prepared()) {
            Clear();
        }
        return AppendRows(statement, read);
    }

    // Appends every row the statement yields, read by `read(statement, record)` into a
    // value-initialised record; answers the number appended (0 when it did not prepare).
    template <typename Reader>
    int32_t AppendRows(Statement& statement, Reader read) {
        if (!statement.Prepared()) {
            TakeEngineError();
            return 0;
        }
        int32_t count = 0;
        while (statement.Step() == SQLITE_ROW) {
            T record{};
            read(statement, record);
            Records.push_back(record);
            ++count;
        }
        return count;
    }

    // Selects the rows of one row or account key and hands them to `take` in Records, at most
    // `piece` at a time, Records emptied before each piece: however many rows there are, no more
    // than a piece is held. False when the rows could not all be read (LastError says why) or
    // `take` answered false; Records is empty at the end.
    template <typename Sql, typename Reader>
    bool SelectByKeyInPieces(Sql sql, int64_t key, Reader read, std::size_t piece,
                             const std::function<bool()>& take) {
        Clear();
        Statement statement(Database, sql);
        statement.BindInt64(1, key);
        if (!statement.Prepared()) {
            TakeEngineError();
            return false;
        }
        const std::size_t most = piece > 0 ? piece : 1;
        int result = SQLITE_ROW;
        while ((result = statement.Step()) == SQLITE_ROW) {
            T record{};
            read(statement, record);
            Records.push_back(record);
            if (Records.size() >= most) {
                if (!take()) {
                    Clear();
                    return false;
                }
                Clear();
            }
        }
        if (result != SQLITE_DONE) {
            TakeEngineError();
            Clear();
            return false;
        }
        const bool taken = Records.empty() || take();
        Clear();
        return taken;
    }

private:
    int Exec(const char* sql) { return sqlite3_exec(Database, sql, nullptr, nullptr, nullptr); }
};

}  // namespace corvane::database
