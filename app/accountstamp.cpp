/*
 * Condenses an account's stored rows into SHA-256 digests that a save compares to notice changes.
 * The account row and the other pages' tables are hashed column by column straight from SQL
 * through AddRows. Locations take a separate path over loaded records, so that rows already in
 * memory and rows read afresh give equal digests. ReadAccountStamp joins the three results;
 * SaveAccount calls it before its transaction ends, so the stamp covers the save's own writes.
 */
#include "app/accountstamp.h"

#include <QCryptographicHash>
#include <cstring>
#include <stdexcept>
#include <string>

#include "database/accountconfighandler.h"

namespace corvane::app {
namespace {

// Every column of the rows, with its type and length, so that no two different sets of rows read
// alike. Fixed table names only; the key is bound.
void AddRows(QCryptographicHash& hash, sqlite3* connection, const char* sql, int64_t key) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("The stored account could not be read: ") +
                                 sqlite3_errmsg(connection));
    }
    sqlite3_bind_int64(statement, 1, key);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        // Marks the start of a row, so that the same values split differently into rows hash
        // differently. The escape ends before R, which is no hex digit, leaving two bytes.
        hash.addData(QByteArrayView("\x1eR", 2));
        for (int c = 0; c < columns; ++c) {
            // The type byte tells NULL from an empty text: NULL adds nothing more, while the text
            // adds a length of 0.
            const auto type = char(sqlite3_column_type(statement, c));
            hash.addData(QByteArrayView(&type, 1));
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(statement, c);
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
            } else if (type == SQLITE_FLOAT) {
                const double value = sqlite3_column_double(statement, c);
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
            } else if (type != SQLITE_NULL) {
                // Text and blobs are both taken as raw bytes. The pointer is fetched before the
                // length, the order SQLite advises, since fetching the value may convert it and
                // change its size.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
                const int32_t length = sqlite3_column_bytes(statement, c);
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
                hash.addData(QByteArrayView(bytes, length));
            }
        }
    }
    // Finalized before the result is checked, so that a failed step does not leak the statement.
    // The connection still reports that step's error afterwards.
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        throw std::runtime_error(std::string("The stored account could not be read: ") +
                                 sqlite3_errmsg(connection));
    }
    // Closes the query even when it gave no rows, so a row cannot pass from one table to the next
    // in OtherPageRowsDigest without changing the digest.
    hash.addData(QByteArrayView("\x1dT", 2));
}

}  // namespace

QByteArray AccountRowDigest(sqlite3* connection, int64_t accountSeq) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A missing account still gives a full digest, that of the end mark alone, so it is not
    // mistaken for an empty stamp.
    AddRows(hash, connection, "SELECT * FROM Accounts WHERE Seq = ?", accountSeq);
    return hash.result();
}

QByteArray LocationsDigest(const std::vector<AccountConfig>& rows) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const AccountConfig& row : rows) {
        // Widened to three 64-bit values, so no padding bytes reach the hash. The row's key counts
        // too: a location deleted and stored again with equal data reads as a change, and rows not
        // yet stored (Seq 0) must stay out of a digest meant to match the database.
        const int64_t keys[3] = {row.Seq, row.Accounts_Seq, row.EEPROM_Address};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(keys), sizeof keys));
        for (const auto& text :
             {QByteArrayView(row.Data, qsizetype(strnlen(row.Data, sizeof row.Data))),
              QByteArrayView(row.Type, qsizetype(strnlen(row.Type, sizeof row.Type)))}) {
            // The length goes first to keep the two fields apart: "1" and "23" would otherwise
            // hash like "12" and "3". Bytes after the terminator are left out.
            const int32_t length = int32_t(text.size());
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
            hash.addData(text);
        }
    }
    return hash.result();
}

QByteArray StoredLocationsDigest(sqlite3* connection, int64_t accountSeq) {
    // A read that fails reads as a change: the save then asks rather than writes over.
    database::CAccountConfigHandler locations(connection);
    locations.SelectByAccount(accountSeq);
    return LocationsDigest(locations.Records);
}

QByteArray OtherPageRowsDigest(sqlite3* connection, int64_t accountSeq) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // In the order of each table's account index, so that the rows need no sort.
    for (const char* sql : {
             "SELECT * FROM DorvoDoor WHERE AccountsSeq = ? ORDER BY DoorNo, Seq",
             "SELECT * FROM DorvoCard WHERE AccountsSeq = ? ORDER BY CardNo, Seq",
             "SELECT * FROM DorvoCardName WHERE AccountsSeq = ? ORDER BY TagID, Seq",
             "SELECT * FROM SkyraRemote WHERE Accounts_Seq = ? ORDER BY Hub_No, Remote_Index, Seq",
         }) {
        AddRows(hash, connection, sql, accountSeq);
    }
    return hash.result();
}

AccountStamp ReadAccountStamp(sqlite3* connection, int64_t accountSeq) {
    // The values follow the field order of AccountStamp. They come from separate reads, so they
    // describe one moment only inside a transaction.
    return {AccountRowDigest(connection, accountSeq), StoredLocationsDigest(connection, accountSeq),
            OtherPageRowsDigest(connection, accountSeq)};
}

}  // namespace corvane::app
