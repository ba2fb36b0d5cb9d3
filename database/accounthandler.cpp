/*
 * Writes and reads the rows of the Accounts table, one Account record per row. BindColumns serves
 * both insert and update, and ReadAccount serves both selects, so each mapping exists once. Text
 * goes in and out as UTF-16 and is neither scrambled nor unscrambled on the way. The column lists,
 * the placeholder numbers and the result column numbers agree only by position: a new column must
 * be added to both SQL texts, BindColumns and ReadAccount together.
 */
#include "database/accounthandler.h"

namespace corvane::database {
namespace {

// Seq is not among the columns, so whatever the record holds there has no effect on an insert.
constexpr const char16_t* kInsert =
    u"INSERT INTO Accounts (Panels_Seq, Code, Name, Address1, Address2, Address3,Address4, "
    u"Address5, GPSCoords, Telephone, Facsimile,Mobile, EMail, PrimaryContact, Firmware, "
    u"Hardware, Serial,InstallDate, InstallerCode, DownloadCode, PanelTelNo, IPAddress,"
    u"DefaultConn, Comments, CreateDate, PanelVersion, FirmwareDisplay, isBackwardCompatible, "
    u"IMEINumber)  VALUES (?, ?, ?, ?, ?, ?, ?,?, ?, ?, ?, ?, ?, ?,?, ?, ?, ?, ?, ?, ?,?, ?, ?, "
    u"?, ?, ?, ?, ?)";
// Same column order as kInsert, which lets one binder serve both. Email for EMail is harmless, as
// SQLite ignores case in column names.
constexpr const char16_t* kUpdate =
    u"UPDATE Accounts SET Panels_Seq = ?, Code = ?, Name = ?,Address1 = ?, Address2 = ?, "
    u"Address3 = ?,Address4 = ?, Address5 = ?, GPSCoords = ?,Telephone = ?, Facsimile = ?, "
    u"Mobile = ?,Email = ?, PrimaryContact = ?, Firmware = ?,Hardware = ?, Serial = ?, "
    u"InstallDate = ?,InstallerCode = ?, DownloadCode = ?, PanelTelNo = ?,IPAddress = ?, "
    u"DefaultConn = ?, Comments = ?, CreateDate = ?, PanelVersion = ?, FirmwareDisplay = ?, "
    u"isBackwardCompatible=?, IMEINumber = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM Accounts WHERE Seq = ?";
constexpr const char16_t* kSelectAll = u"select * from Accounts order by Code";
constexpr const char16_t* kSelectBySeq = u"select * from Accounts where Seq = ?";

// Binds the 29 columns from Panels_Seq to IMEINumber; answers the next placeholder.
int BindColumns(Statement& s, const Account& a) {
    s.BindInt64(1, a.Panels_Seq);
    s.BindText16(2, a.Code);
    s.BindText16(3, a.Name);
    s.BindText16(4, a.Address1);
    s.BindText16(5, a.Address2);
    s.BindText16(6, a.Address3);
    s.BindText16(7, a.Address4);
    s.BindText16(8, a.Address5);
    s.BindText16(9, a.GPSCoords);
    s.BindText16(10, a.Telephone);
    s.BindText16(11, a.Facsimile);
    s.BindText16(12, a.Mobile);
    s.BindText16(13, a.EMail);
    s.BindInt(14, a.PrimaryContact);
    s.BindText16(15, a.Firmware);
    s.BindText16(16, a.Hardware);
    s.BindText16(17, a.Serial);
    s.BindText16(18, a.InstallDate);
    s.BindText16(19, a.InstallerCode);
    s.BindText16(20, a.DownloadCode);
    s.BindText16(21, a.PanelTelNo);
    s.BindText16(22, a.IPAddress);
    s.BindInt(23, a.DefaultConn);
    s.BindText16(24, a.Comments);
    s.BindText16(25, a.CreateDate);
    s.BindText16(26, a.PanelVersion);
    s.BindText16(27, a.FirmwareDisplay);
    // Stored as 0 or 1 only, so any other nonzero value in the record becomes 1; ReadAccount does
    // the same on the way back.
    s.BindInt(28, a.isBackwardCompatible != 0 ? 1 : 0);
    s.BindText16(29, a.IMEINumber);
    // In kUpdate placeholder 30 is the Seq of the WHERE clause; kInsert has just 29.
    return 30;
}

// Result columns count from 0 and begin with Seq, while placeholders count from 1 and leave it
// out, so a field has the same number here as in BindColumns: Code is 2 in both. This relies on
// the table's column order, because the queries select *.
void ReadAccount(const Statement& s, Account& a) {
    a.Seq = s.ColumnInt64(0);
    a.Panels_Seq = s.ColumnInt64(1);
    s.ColumnText16(2, a.Code);
    s.ColumnText16(3, a.Name);
    s.ColumnText16(4, a.Address1);
    s.ColumnText16(5, a.Address2);
    s.ColumnText16(6, a.Address3);
    s.ColumnText16(7, a.Address4);
    s.ColumnText16(8, a.Address5);
    s.ColumnText16(9, a.GPSCoords);
    s.ColumnText16(10, a.Telephone);
    s.ColumnText16(11, a.Facsimile);
    s.ColumnText16(12, a.Mobile);
    s.ColumnText16(13, a.EMail);
    a.PrimaryContact = s.ColumnInt(14);
    s.ColumnText16(15, a.Firmware);
    s.ColumnText16(16, a.Hardware);
    s.ColumnText16(17, a.Serial);
    s.ColumnText16(18, a.InstallDate);
    s.ColumnText16(19, a.InstallerCode);
    s.ColumnText16(20, a.DownloadCode);
    s.ColumnText16(21, a.PanelTelNo);
    s.ColumnText16(22, a.IPAddress);
    a.DefaultConn = s.ColumnInt(23);
    s.ColumnText16(24, a.Comments);
    s.ColumnText16(25, a.CreateDate);
    s.ColumnText16(26, a.PanelVersion);
    s.ColumnText16(27, a.FirmwareDisplay);
    a.isBackwardCompatible = s.ColumnInt(28) != 0 ? 1 : 0;
    // A cut IMEI would be a wrong IMEI: one that does not fit stays empty.
    s.ColumnText16(29, a.IMEINumber, Overflow::kEmpty);
    // Not a stored column: the mark is set on every row read, whatever the flag was when the
    // record was written.
    a.IsScrambled = 1;
}

}  // namespace

int64_t CAccountHandler::Insert(const Account& account) {
    return InsertRecord(kInsert, account, BindColumns);
}

bool CAccountHandler::Update(const Account& account) {
    Statement statement(Database, kUpdate);
    // BindColumns runs first, as an argument: it fills placeholders 1 to 29, and its answer, 30,
    // is where Seq goes.
    statement.BindInt64(BindColumns(statement, account), account.Seq);
    return RunUpdate(statement);
}

// Only Seq is used, so the other fields need not match the stored row.
bool CAccountHandler::Delete(const Account& account) {
    return DeleteBySeq(account.Seq);
}

bool CAccountHandler::DeleteBySeq(int64_t seq) {
    return RunWriteByKey(kDelete, seq);
}

int32_t CAccountHandler::SelectAll() {
    // The earlier records go before the query runs, so they are gone even if it fails.
    Clear();
    Statement statement(Database, kSelectAll);
    return AppendRows(statement, ReadAccount);
}

int32_t CAccountHandler::SelectBySeq(int64_t seq) {
    return SelectRowsByKey(kSelectBySeq, seq, ReadAccount);
}

}  // namespace corvane::database
