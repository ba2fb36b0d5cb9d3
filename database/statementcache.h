// Prepared statements kept for reuse on the connections that ask for it. Handlers run the same few
// statements once per row (thousands of rows when an account is saved or opened); preparing each
// anew would cost more than running it. A kept statement is reset and its parameters cleared
// before it is handed out again, so a reused statement behaves as a fresh one. The store watches
// the connection's statements through its authorizer, which it takes for itself.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace corvane::database {

// From now on statements prepared on `connection` are kept for reuse.
void KeepPreparedStatements(sqlite3* connection);
// Finalizes the statements kept for `connection` and keeps no more; call before it is closed.
void ReleasePreparedStatements(sqlite3* connection);

// The key of a statement's text.
std::string StatementKey(const char* sql);
std::string StatementKey(const char16_t* sql);

// A kept statement of `key` that is not in use, taken out of the store; null when there is none
// or the connection keeps no statements. `keeps` tells whether it does; `schema` is the state of
// the connection's schema that a statement taken or prepared now belongs to.
sqlite3_stmt* TakeKeptStatement(sqlite3* connection, const std::string& key, bool& keeps,
                                uint64_t& schema);
// Hands a statement taken or prepared for `key` back: kept when the connection still keeps
// statements and its schema is still `schema`, finalized otherwise.
void ReturnStatement(sqlite3* connection, const std::string& key, sqlite3_stmt* statement,
                     uint64_t schema);

}  // namespace corvane::database
