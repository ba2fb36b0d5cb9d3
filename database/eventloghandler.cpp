/*
 * Stores and reads the rows of the EventLog table. The fixed SQL texts, the binder and the reader
 * agree by column position alone, so a change to one needs the same change in the others. Writes
 * go through the inherited InsertRecord, UpdateRecord and RunWriteByKey, except the delete by
 * account and type, which has two keys and binds its own statement. SelectByAccount empties
 * Records before it reads, while SelectDoorEvents adds to what is already there.
 */
#include "database/eventloghandler.h"

#include <string>

namespace corvane::database {
namespace {

// The names stand in the order BindColumns binds them. Seq is not among them, so a key set in the
// event is not written.
constexpr const char* kInsert =
    "INSERT INTO EventLog (Accounts_Seq, DateTime, EventDescription, Reserve1, Reserve2, "
    "Reserve3, EventType, EventCode, DoorInterface, DorvoCard) VALUES  (?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?)";
// Keeping kInsert's ten columns in the same order lets both statements share BindColumns; the key
// then takes placeholder 11.
constexpr const char* kUpdate =
    "UPDATE EventLog SET Accounts_Seq = ?, DateTime = ?, EventDescription = ?, Reserve1 = ?, "
    "Reserve2 = ?, Reserve3 = ?, EventType = ?, EventCode = ?, DoorInterface = ?, DorvoCard = ? "
    "WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM EventLog WHERE Seq = ?";
constexpr const char* kDeleteByAccount = "DELETE FROM EventLog WHERE Accounts_Seq = ?";
constexpr const char* kDeleteByAccountAndType =
    "DELETE FROM EventLog WHERE Accounts_Seq = ? and EventType = ?";
// ReadEvent picks values by their position in this list, so a name added in the middle shifts
// every later index.
constexpr const char* kColumns =
    "Seq, Accounts_Seq, DateTime, EventDescription, Reserve1, Reserve2, Reserve3, EventType, "
    "Eventcode, DoorInterface, DorvoCard";

// Binds the ten columns from Accounts_Seq to DorvoCard; answers the next placeholder.
int BindColumns(Statement& s, const EventLog& e) {
    s.BindInt64(1, e.Accounts_Seq);
    s.BindText(2, e.DateTime);
    s.BindText(3, e.EventDescription);
    s.BindText(4, e.Reserve1);
    s.BindText(5, e.Reserve2);
    s.BindText(6, e.Reserve3);
    s.BindText(7, e.EventType);
    s.BindInt(8, e.EventCode);
    s.BindInt(9, e.DoorInterface);
    s.BindText(10, e.DorvoCard);
    return 11;
}

// Columns count from 0 and start with Seq, while placeholders count from 1 without it, so
// EventCode is number 8 in both.
void ReadEvent(const Statement& s, EventLog& e) {
    e.Seq = s.ColumnInt64(0);
    e.Accounts_Seq = s.ColumnInt64(1);
    s.ColumnText(2, e.DateTime);
    s.ColumnText(3, e.EventDescription);
    s.ColumnText(4, e.Reserve1);
    s.ColumnText(5, e.Reserve2);
    s.ColumnText(6, e.Reserve3);
    s.ColumnText(7, e.EventType);
    e.EventCode = s.ColumnInt(8);
    e.DoorInterface = s.ColumnInt(9);
    s.ColumnText(10, e.DorvoCard);
}

}  // namespace

int64_t CEventLogHandler::Insert(const EventLog& event) {
    return InsertRecord(kInsert, event, BindColumns);
}

bool CEventLogHandler::Update(const EventLog& event) {
    return UpdateRecord(kUpdate, event, BindColumns);
}

bool CEventLogHandler::Delete(const EventLog& event) {
    return RunWriteByKey(kDelete, event.Seq);
}

bool CEventLogHandler::DeleteByAccount(int64_t accountSeq) {
    return RunWriteByKey(kDeleteByAccount, accountSeq);
}

bool CEventLogHandler::DeleteByAccountAndType(const char* eventType, int64_t accountSeq) {
    // A std::string cannot be built from null, so null becomes an empty text. The EventType
    // condition still applies and the delete does not widen to all the account's rows.
    const std::string type = eventType != nullptr ? eventType : "";
    Statement statement(Database, kDeleteByAccountAndType);
    statement.BindInt64(1, accountSeq);
    // The length counts the terminating null.
    statement.BindText(2, type.c_str(), type.size() + 1);
    return RunWrite(statement);
}

int32_t CEventLogHandler::SelectByAccount(int64_t accountSeq) {
    Clear();
    const std::string sql =
        std::string("SELECT ") + kColumns + " FROM EventLog WHERE Accounts_Seq = ? order by Seq";
    Statement statement(Database, sql.c_str());
    statement.BindInt64(1, accountSeq);
    return AppendRows(statement, ReadEvent);
}

int32_t CEventLogHandler::SelectDoorEvents(int64_t accountSeq, bool door1, bool door2, bool door3,
                                           bool door4, bool door5, bool door6, bool door7,
                                           bool door8) {
    const bool chosen[] = {door1, door2, door3, door4, door5, door6, door7, door8};
    // Only door numbers of our own go into the statement text.
    std::string doors;
    // Doors 1 and 3 give "1,3": the comma goes before every number but the first.
    for (int door = 1; door <= 8; ++door) {
        if (chosen[door - 1]) {
            doors += (doors.empty() ? "" : ",") + std::to_string(door);
        }
    }
    if (doors.empty()) {
        return 0;
    }
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM EventLog WHERE DoorInterface in (" + doors +
                            ") and Accounts_Seq = ? and EventType = 'DORVO' order by "
                            "DoorInterface, seq desc";
    Statement statement(Database, sql.c_str());
    statement.BindInt64(1, accountSeq);
    return AppendRows(statement, ReadEvent);
}

bool CEventLogHandler::SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                               const std::function<bool()>& take) {
    // The text matches SelectByAccount's; both must change together to keep the same rows and
    // order.
    const std::string sql =
        std::string("SELECT ") + kColumns + " FROM EventLog WHERE Accounts_Seq = ? order by Seq";
    return SelectByKeyInPieces(sql.c_str(), accountSeq, ReadEvent, piece, take);
}

}  // namespace corvane::database
