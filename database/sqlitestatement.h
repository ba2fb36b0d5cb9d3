// One prepared statement of the data-access layer, finalized on every path. Binding to or
// stepping a statement that did not prepare does nothing. Parameters are bound
// by position; texts are bound from fixed record fields with their length measured inside the
// field, so a field without a terminator is never read past its end. On a connection that keeps
// its prepared statements (statementcache.h) the statement is taken from and handed back to that
// store.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane::database {

// What a reader does with a stored text that does not fit its field.
enum class Overflow {
    kCut,    // keep what fits
    kEmpty,  // leave the field empty
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql);
    Statement(sqlite3* database, const char16_t* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return statement_ != nullptr; }

    void BindInt(int index, int32_t value);
    void BindInt64(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const char* text, size_t capacity);
    void BindText16(int index, const char16_t* text, size_t capacity);
    template <size_t N>
    void BindText(int index, const char (&field)[N]) {
        BindText(index, field, N);
    }
    template <size_t N>
    void BindText16(int index, const char16_t (&field)[N]) {
        BindText16(index, field, N);
    }

    // The engine's step result; a failed bind is answered here without stepping.
    int Step();
    // Runs the statement once; true when it completed (SQLITE_DONE).
    bool Run() { return Step() == SQLITE_DONE; }
    void Reset();

    bool IsNull(int column) const;
    int32_t ColumnInt(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    // Copies column text into `destination` of `capacity` units (terminator included). A NULL
    // column gives `nullText`. Answers false when the text did not fit (and `overflow` applied).
    bool ColumnText(int column, char* destination, size_t capacity, Overflow overflow,
                    const char* nullText = "") const;
    bool ColumnText16(int column, char16_t* destination, size_t capacity, Overflow overflow) const;
    template <size_t N>
    bool ColumnText(int column, char (&field)[N], Overflow overflow = Overflow::kCut,
                    const char* nullText = "") const {
        return ColumnText(column, field, N, overflow, nullText);
    }
    template <size_t N>
    bool ColumnText16(int column, char16_t (&field)[N], Overflow overflow = Overflow::kCut) const {
        return ColumnText16(column, field, N, overflow);
    }

private:
    void NoteBind(int result);

    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string key_;  // empty: finalized at the end, not kept
    uint64_t schema_ = 0;
    int bindResult_ = SQLITE_OK;
};

}  // namespace corvane::database
