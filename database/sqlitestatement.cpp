/*
 * Wraps one SQLite statement from preparation to release. A constructor first asks the
 * connection's store for an idle statement with the same text and prepares a new one if there is
 * none; the destructor returns or finalizes it. Binds record their first failure, which Step then
 * reports instead of running with missing values. Column readers copy texts into fixed fields that
 * always end with a terminator.
 */
#include "database/sqlitestatement.h"

#include <algorithm>
#include <cstring>

#include "database/fieldtext.h"
#include "database/statementcache.h"

namespace corvane::database {
namespace {

template <typename Unit>
size_t BoundedLength(const Unit* text, size_t capacity) {
    // The capacity is tested before the unit is read, so a full field is safe to measure: four
    // letters in a field of 4 give 4, and "ab" with its terminator gives 2.
    size_t length = 0;
    while (length < capacity && text[length] != Unit{}) {
        ++length;
    }
    return length;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

Statement::Statement(sqlite3* database, const char* sql) : database_(database) {
    bool keeps = false;
    std::string key = StatementKey(sql);
    // `schema_` is noted before anything is prepared. If the schema changes while this statement
    // is in use, the counts differ on return and it is finalized rather than kept.
    statement_ = TakeKeptStatement(database, key, keeps, schema_);
    if (statement_ == nullptr &&
        sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    // A key is stored only for a keeping connection, and the destructor goes by that. It is stored
    // even after a failed prepare, which is harmless since ReturnStatement ignores a null
    // statement.
    if (keeps) {
        key_ = std::move(key);
    }
}

Statement::Statement(sqlite3* database, const char16_t* sql) : database_(database) {
    bool keeps = false;
    // The key marks the encoding, so the same SQL given as UTF-8 and as UTF-16 is kept as two
    // separate statements.
    std::string key = StatementKey(sql);
    statement_ = TakeKeptStatement(database, key, keeps, schema_);
    if (statement_ == nullptr &&
        sqlite3_prepare16_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    if (keeps) {
        key_ = std::move(key);
    }
}

Statement::~Statement() {
    if (key_.empty()) {
        sqlite3_finalize(statement_);
    } else {
        ReturnStatement(database_, key_, statement_, schema_);
    }
}

void Statement::NoteBind(int result) {
    // The first failure stays; a later bind that succeeds must not hide it from Step.
    if (bindResult_ == SQLITE_OK) {
        bindResult_ = result;
    }
}

void Statement::BindInt(int index, int32_t value) {
    if (statement_ == nullptr) {
        return;
    }
    NoteBind(sqlite3_bind_int(statement_, index, value));
}

void Statement::BindInt64(int index, int64_t value) {
    if (statement_ == nullptr) {
        return;
    }
    NoteBind(sqlite3_bind_int64(statement_, index, value));
}

void Statement::BindDouble(int index, double value) {
    if (statement_ == nullptr) {
        return;
    }
    NoteBind(sqlite3_bind_double(statement_, index, value));
}

void Statement::BindText(int index, const char* text, size_t capacity) {
    if (statement_ == nullptr) {
        return;
    }
    const size_t length = BoundedLength(text, capacity);
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's field may change or go away
    // before the step.
    NoteBind(
        sqlite3_bind_text(statement_, index, text, static_cast<int>(length), SQLITE_TRANSIENT));
}

void Statement::BindText16(int index, const char16_t* text, size_t capacity) {
    if (statement_ == nullptr) {
        return;
    }
    const size_t length = BoundedLength(text, capacity);
    // The length is wanted in bytes, not units: 8 units are passed as 16.
    NoteBind(sqlite3_bind_text16(statement_, index, text,
                                 static_cast<int>(length * sizeof(char16_t)), SQLITE_TRANSIENT));
}

int Statement::Step() {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    if (bindResult_ != SQLITE_OK) {
        return bindResult_;
    }
    return sqlite3_step(statement_);
}

void Statement::Reset() {
    if (statement_ == nullptr) {
        return;
    }
    // Bound values survive a reset, so only the ones that change need binding again. The noted
    // bind failure is forgotten.
    sqlite3_reset(statement_);
    bindResult_ = SQLITE_OK;
}

bool Statement::IsNull(int column) const {
    // Columns count from 0 while placeholders count from 1. The column readers need a current row,
    // so Step must have answered SQLITE_ROW.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int32_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int(statement_, column);
}

int64_t Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

bool Statement::ColumnText(int column, char* destination, size_t capacity, Overflow overflow,
                           const char* nullText) const {
    // Zeroing the whole field provides the terminator and leaves no trace of an earlier text. The
    // capacity must be at least 1, as one byte is set aside below.
    std::memset(destination, 0, capacity);
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    size_t length = 0;
    if (text == nullptr) {
        text = nullText;
        length = std::strlen(nullText);
    } else {
        // Asked after sqlite3_column_text, so the count is that of the UTF-8 form just fetched.
        length = static_cast<size_t>(sqlite3_column_bytes(statement_, column));
    }
    // Strictly less, to leave room for the terminator: a field of 5 holds 4 bytes, and a text of 5
    // does not fit.
    const bool fits = length < capacity;
    if (!fits && overflow == Overflow::kEmpty) {
        return false;
    }
    // Never keep half of a character that was cut.
    std::memcpy(destination, text, Utf8CutPoint(text, length, capacity - 1));
    return fits;
}

bool Statement::ColumnText16(int column, char16_t* destination, size_t capacity,
                             Overflow overflow) const {
    std::fill_n(destination, capacity, u'\0');
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement_, column));
    if (text == nullptr) {
        return true;
    }
    const size_t length = static_cast<size_t>(sqlite3_column_bytes16(statement_, column)) / 2;
    const bool fits = length < capacity;
    if (!fits && overflow == Overflow::kEmpty) {
        return false;
    }
    // With capacity 4 and a text of 5 units, 3 are kept; if the third is a high surrogate, its
    // partner would be lost, so 2 remain.
    size_t kept = std::min(length, capacity - 1);
    // Never keep half of a character that was cut.
    if (!fits && kept > 0 && IsHighSurrogate(text[kept - 1])) {
        --kept;
    }
    std::copy_n(text, kept, destination);
    return fits;
}

}  // namespace corvane::database
