/*
 * Stores and loads the image bytes of an account as rows of AccountConfig. Writes pass a statement
 * and BindColumns to the shared base helpers; reads pass ReadRow, which turns one result row into
 * one record. The SQL texts, the placeholder numbers and the column numbers depend on each other
 * by position, so a changed column has to be changed in all of them.
 */
#include "database/accountconfighandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) VALUES (?, ?, ?, ?);";
constexpr const char* kUpdate =
    "UPDATE AccountConfig SET Accounts_Seq = ?, EEPROM_Address = ?, Data = ?, Type = ? WHERE Seq "
    "= ?";
constexpr const char* kDelete = "DELETE FROM AccountConfig WHERE Seq = ?";
// Takes the account's key, not a row's, so one run removes the account's whole stored image.
constexpr const char* kDeleteByAccount = "DELETE FROM AccountConfig WHERE Accounts_Seq = ?";
constexpr const char* kSelectByAccount =
    "SELECT * FROM AccountConfig WHERE Accounts_Seq = ? order by EEPROM_Address";

int BindColumns(Statement& s, const AccountConfig& row) {
    s.BindInt64(1, row.Accounts_Seq);
    s.BindInt(2, row.EEPROM_Address);
    s.BindText(3, row.Data);
    s.BindText(4, row.Type);
    // The next free placeholder: in kUpdate number 5 is the Seq of the WHERE clause, while kInsert
    // ends at 4.
    return 5;
}

// The numbers follow the column order of the table, since the query selects *; Seq comes first.
void ReadRow(const Statement& s, AccountConfig& row) {
    row.Seq = s.ColumnInt64(0);
    row.Accounts_Seq = s.ColumnInt64(1);
    row.EEPROM_Address = s.ColumnInt(2);
    s.ColumnText(3, row.Data, Overflow::kCut, "0");
    s.ColumnText(4, row.Type);
}

}  // namespace

int64_t CAccountConfigHandler::Insert(const AccountConfig& row) {
    return InsertRecord(kInsert, row, BindColumns);
}

bool CAccountConfigHandler::Update(const AccountConfig& row) {
    return UpdateRecord(kUpdate, row, BindColumns);
}

bool CAccountConfigHandler::Delete(const AccountConfig& row) {
    return RunWriteByKey(kDelete, row.Seq);
}

bool CAccountConfigHandler::DeleteByAccount(int64_t accountSeq) {
    return RunWriteByKey(kDeleteByAccount, accountSeq);
}

int32_t CAccountConfigHandler::SelectByAccount(int64_t accountSeq) {
    return SelectRowsByKey(kSelectByAccount, accountSeq, ReadRow);
}

int32_t CAccountConfigHandler::LoadByAccount(int64_t accountSeq) {
    // The count is kept before the engine's message is fetched, so the message belongs to this
    // select.
    const int32_t count = SelectByAccount(accountSeq);
    TakeEngineError();
    return count;
}

bool CAccountConfigHandler::SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                                    const std::function<bool()>& take) {
    return SelectByKeyInPieces(kSelectByAccount, accountSeq, ReadRow, piece, take);
}

}  // namespace corvane::database
