// What the stored rows of an open account were when it was opened or last saved here, so that a
// save notices what another instance of the program changed meanwhile on the same database: a
// digest of the account's row and one of the rows its pages write (locations, doors, cards with
// their names, wireless remotes). The access levels are left out: the cards page writes them
// itself while the account is open.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <cstdint>

namespace corvane::app {

struct AccountStamp {
    QByteArray accountRow;
    QByteArray pageRows;

    bool Empty() const { return accountRow.isEmpty(); }
};

// Each throws std::runtime_error with the engine's message when the rows cannot be read.
QByteArray AccountRowDigest(sqlite3* connection, int64_t accountSeq);
QByteArray PageRowsDigest(sqlite3* connection, int64_t accountSeq);
AccountStamp ReadAccountStamp(sqlite3* connection, int64_t accountSeq);

}  // namespace corvane::app
