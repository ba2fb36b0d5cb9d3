// What the stored rows of an open account were when it was opened or last saved here, so that a
// save notices what another instance of the program changed meanwhile on the same database: a
// digest of the account's row and one of the rows its pages write (locations, doors, cards with
// their names, wireless remotes). The access levels are left out: the cards page writes them
// itself while the account is open.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "abi/records.h"

namespace corvane::app {

struct AccountStamp {
    QByteArray accountRow;
    // The locations apart: the open digests the rows it has read already.
    QByteArray locations;
    QByteArray otherPageRows;

    bool Empty() const { return accountRow.isEmpty(); }
};

// The account's location rows as read in address order.
QByteArray LocationsDigest(const std::vector<AccountConfig>& rows);
// Each throws std::runtime_error with the engine's message when the rows cannot be read, but the
// locations, whose failed read reads as a change.
QByteArray AccountRowDigest(sqlite3* connection, int64_t accountSeq);
QByteArray StoredLocationsDigest(sqlite3* connection, int64_t accountSeq);
// The doors, cards, card names and wireless remotes.
QByteArray OtherPageRowsDigest(sqlite3* connection, int64_t accountSeq);
AccountStamp ReadAccountStamp(sqlite3* connection, int64_t accountSeq);

}  // namespace corvane::app
