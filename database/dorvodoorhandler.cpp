/*
 * Moves door records to and from the table DorvoDoor. BindColumns serves both insert and update,
 * which works because the two texts name the same 17 columns in the same order and the update only
 * adds Seq at the end. ReadDoor goes the other way by column position and holds stored numbers
 * within the record's narrower fields. CreateDefaultDoors sends its records through the same
 * binding, with one prepared statement for the whole set.
 */
#include "database/dorvodoorhandler.h"

#include <cmath>
#include <limits>
#include <string>

#include "database/fieldtext.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "insert into DorvoDoor (AccountsSeq, Name, DoorNo, Partition, Zone, NodeNumber, StrikeTime, "
    "AlarmTime, DoorSwitch, DisableBeep, ArmedDeny, AccessReader, ArmReader, FireDoor, "
    "OfflineAccess, LeftOpenBeep, ForcedOpenAlarm) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?)";
// AccountsSeq is rewritten too, so a record given to Update must carry its account, or the door
// drops out of that account's list.
constexpr const char* kUpdate =
    "update DorvoDoor set AccountsSeq = ?, Name = ?, DoorNo = ?, Partition = ?, Zone = ?, "
    "NodeNumber = ?, StrikeTime = ?, AlarmTime = ?, DoorSwitch = ?, DisableBeep = ?, ArmedDeny = "
    "?, AccessReader = ?, ArmReader = ?, FireDoor = ?, OfflineAccess = ?, LeftOpenBeep = ?, "
    "ForcedOpenAlarm=? where Seq = ?";
constexpr const char* kDelete = "DELETE FROM DorvoDoor WHERE Seq = ?";
constexpr const char* kDeleteByAccount = "DELETE FROM DorvoDoor WHERE AccountsSeq = ?";
constexpr const char* kSelectByAccount =
    "select * from DorvoDoor where AccountsSeq = ? order by AccountsSeq, DoorNo";

constexpr int32_t kNewStrikeTime = 10;
constexpr int32_t kNewAlarmTime = 120;

// Stores any nonzero byte as 1, so a flag of 255 is written as 1.
int Flag(uint8_t value) {
    return value != 0 ? 1 : 0;
}

// Binds the 17 columns from AccountsSeq to ForcedOpenAlarm; answers the next placeholder.
int BindColumns(Statement& s, const DorvoDoor& door) {
    s.BindInt64(1, door.AccountsSeq);
    s.BindText16(2, door.Name);
    s.BindInt64(3, door.DoorNo);
    s.BindInt64(4, door.Partition);
    s.BindInt64(5, door.Zone);
    s.BindInt64(6, door.NodeNumber);
    s.BindDouble(7, door.StrikeTime);
    s.BindDouble(8, door.AlarmTime);
    s.BindInt(9, Flag(door.DoorSwitch));
    s.BindInt(10, Flag(door.DisableBeep));
    s.BindInt(11, Flag(door.ArmedDeny));
    s.BindInt(12, Flag(door.AccessReader));
    s.BindInt(13, Flag(door.ArmReader));
    s.BindInt(14, Flag(door.FireDoor));
    s.BindInt(15, Flag(door.OfflineAccess));
    s.BindInt(16, Flag(door.LeftOpenBeep));
    s.BindInt(17, Flag(door.ForcedOpenAlarm));
    // In kUpdate placeholder 18 is Seq, and UpdateRecord binds the key there. A column added to
    // the texts must raise this number as well.
    return 18;
}

// A stored number that does not fit the 32-bit field is held at the nearest end of its range.
int32_t Narrow(int64_t value) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    // 3000000000 becomes 2147483647; a bare cast would turn it into -1294967296.
    return static_cast<int32_t>(value < kLow ? kLow : (value > kHigh ? kHigh : value));
}

// Truncated toward zero; held in range, and a stored non-number reads as 0.
int32_t TruncateSeconds(double value) {
    // NaN fails both comparisons below and would reach the cast, where converting it to an integer
    // is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // The limits are applied before the cast because converting an out-of-range double is
    // undefined. 9.9 gives 9, -2.7 gives -2 and 1e12 gives 2147483647.
    return static_cast<int32_t>(std::trunc(value < kLow ? kLow : (value > kHigh ? kHigh : value)));
}

// The query is a `select *`, so these indices follow the column order of the table itself. DoorNo
// is read before Name here, the reverse of the order in kInsert.
void ReadDoor(const Statement& s, DorvoDoor& door) {
    door.Seq = s.ColumnInt64(0);
    door.AccountsSeq = s.ColumnInt64(1);
    door.DoorNo = Narrow(s.ColumnInt64(2));
    s.ColumnText16(3, door.Name);
    door.Partition = Narrow(s.ColumnInt64(4));
    door.Zone = Narrow(s.ColumnInt64(5));
    door.NodeNumber = Narrow(s.ColumnInt64(6));
    door.StrikeTime = TruncateSeconds(s.ColumnDouble(7));
    door.AlarmTime = TruncateSeconds(s.ColumnDouble(8));
    uint8_t* const flags[] = {&door.DoorSwitch,    &door.DisableBeep,  &door.ArmedDeny,
                              &door.AccessReader,  &door.ArmReader,    &door.FireDoor,
                              &door.OfflineAccess, &door.LeftOpenBeep, &door.ForcedOpenAlarm};
    // The nine flags fill columns 9 to 17, so the array above must stay in table order.
    int column = 9;
    for (uint8_t* flag : flags) {
        *flag = s.ColumnInt64(column++) != 0 ? 1 : 0;
    }
}

}  // namespace

int64_t CDorvoDoorHandler::Insert(const DorvoDoor& door) {
    return InsertRecord(kInsert, door, BindColumns);
}

int64_t CDorvoDoorHandler::CreateDefaultDoors(int64_t accountSeq) {
    Statement statement(Database, kInsert);
    if (!statement.Prepared()) {
        TakeEngineError();
        return 0;
    }
    int64_t lastKey = 0;
    bool everyRowStored = true;
    for (int32_t doorNo = 1; doorNo <= kDoorCount; ++doorNo) {
        // A new record each round gives the fields not set below their initial values, and
        // BindColumns binds every column, so nothing carries over from the door before.
        DorvoDoor door{};
        door.AccountsSeq = accountSeq;
        CopyToField16(door.Name, "Door " + std::to_string(doorNo));
        door.DoorNo = doorNo;
        door.Partition = -1;
        door.Zone = -1;
        door.StrikeTime = kNewStrikeTime;
        door.AlarmTime = kNewAlarmTime;
        BindColumns(statement, door);
        if (statement.Run()) {
            lastKey = sqlite3_last_insert_rowid(Database);
        } else {
            TakeEngineError();
            everyRowStored = false;
        }
        // Needed after success and failure alike, since SQLite takes no new bindings until a
        // stepped statement is reset.
        statement.Reset();
    }
    // If only door 3 fails, seven rows are in the table and the answer is still 0; the caller must
    // roll back to be rid of them.
    return everyRowStored ? lastKey : 0;
}

bool CDorvoDoorHandler::Update(const DorvoDoor& door) {
    return UpdateRecord(kUpdate, door, BindColumns);
}

// Only Seq is used. A key that matches no row still answers true, because the statement itself
// completed.
bool CDorvoDoorHandler::Delete(const DorvoDoor& door) {
    return RunWriteByKey(kDelete, door.Seq);
}

bool CDorvoDoorHandler::DeleteByAccount(int64_t accountSeq) {
    return RunWriteByKey(kDeleteByAccount, accountSeq);
}

// Records is emptied before the query is prepared, so a failure leaves it empty rather than
// holding another account's doors.
int32_t CDorvoDoorHandler::SelectByAccount(int64_t accountSeq) {
    return SelectRowsByKey(kSelectByAccount, accountSeq, ReadDoor);
}

// With eight doors and a piece of 3, `take` is called with 3, 3 and 2 rows; a false from it ends
// the reading at once.
bool CDorvoDoorHandler::SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                                const std::function<bool()>& take) {
    return SelectByKeyInPieces(kSelectByAccount, accountSeq, ReadDoor, piece, take);
}

}  // namespace corvane::database
