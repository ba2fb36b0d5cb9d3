#include "app/parselimits.h"

#include <QString>

namespace corvane::app {
namespace {

// The schema is parsed whole by the first statement, outside any step budget, in time that can
// grow with the square of a statement's constraints; these bounds stop that parse early. The
// program's own longest statement is about 1 KB with 30 columns and plain expressions.
struct ParseLimit {
    int limit;
    int value;
};
constexpr ParseLimit kParseLimits[] = {
    {SQLITE_LIMIT_SQL_LENGTH, 16 * 1024},
    {SQLITE_LIMIT_COLUMN, 64},
    {SQLITE_LIMIT_EXPR_DEPTH, 64},
    {SQLITE_LIMIT_COMPOUND_SELECT, 8},
};

}  // namespace

void LimitParsing(sqlite3* connection) {
    for (const ParseLimit& bound : kParseLimits) {
        sqlite3_limit(connection, bound.limit, bound.value);
    }
}

bool PassedParseLimit(sqlite3* connection) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
    return message.contains(QLatin1String(sqlite3_errstr(SQLITE_TOOBIG))) ||
           message.contains(QLatin1String("too many"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("too large"), Qt::CaseInsensitive);
}

}  // namespace corvane::app
