/*
 * Stores access levels in DorvoLevel and searches the loaded ones in Records. Insert adds its
 * level to Records as well, while Update and Delete change only the table, so Records shows their
 * effect after the next select. Delete first counts the cards that refer to the level and goes on
 * only when there are none.
 */
#include "database/dorvolevelhandler.h"

#include "database/fieldtext.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "insert into DorvoLevel (AccountsSeq, Name, Description, DoorSeq) VALUES (?, ?, ?, ?)";
constexpr const char16_t* kUpdate =
    u"update DorvoLevel set AccountsSeq = ?, Name = ?, Description = ? , DoorSeq = ? WHERE Seq = "
    u"?";
constexpr const char* kCountUsers =
    "select count(*) from DorvoCard where DorvoSeq = ? and AccountsSeq = ? ";
constexpr const char* kDelete = "delete from DorvoLevel where Seq = ?";
constexpr const char* kSelectBySeq = "select * from DorvoLevel where Seq = ? and  AccountsSeq = ?";
constexpr const char* kSelectByAccount =
    "select * from DorvoLevel where AccountsSeq = ? order by Seq";

bool Completed(int stepResult) {
    return stepResult == SQLITE_ROW || stepResult == SQLITE_DONE || stepResult == SQLITE_OK;
}

// Answers 5, the placeholder of Seq in kUpdate, where UpdateRecord binds the key; the insert has
// no use for it.
int BindColumns(Statement& s, const DorvoLevel& level) {
    s.BindInt64(1, level.AccountsSeq);
    s.BindText16(2, level.Name);
    s.BindText16(3, level.Description);
    s.BindText16(4, level.DoorSeq);
    return 5;
}

// Relies on the column order of the table, since both selects use `*`.
void ReadLevel(const Statement& s, DorvoLevel& level) {
    level.Seq = s.ColumnInt64(0);
    level.AccountsSeq = s.ColumnInt64(1);
    s.ColumnText16(2, level.Name);
    s.ColumnText16(3, level.Description);
    s.ColumnText16(4, level.DoorSeq);
}

}  // namespace

int64_t CDorvoLevelHandler::Insert(const DorvoLevel& level) {
    const int64_t key = InsertRecord(kInsert, level, BindColumns);
    if (key != 0) {
        // The caller's record does not carry the new key. The copy gets it so that a later Update
        // or Delete of the entry in Records reaches the right row.
        DorvoLevel stored = level;
        stored.Seq = key;
        Records.push_back(stored);
    }
    return key;
}

bool CDorvoLevelHandler::Update(const DorvoLevel& level) {
    return UpdateRecord(kUpdate, level, BindColumns);
}

bool CDorvoLevelHandler::Delete(const DorvoLevel& level) {
    {
        // A level whose use cannot be checked is kept: deleting it could strand cards.
        Statement users(Database, kCountUsers);
        users.BindInt64(1, level.Seq);
        users.BindInt64(2, level.AccountsSeq);
        if (!users.Prepared()) {
            TakeEngineError();
            return false;
        }
        const int result = users.Step();
        if (!Completed(result)) {
            TakeEngineError();
            return false;
        }
        // count(*) yields a row even when no card matches, so an unused level arrives with
        // SQLITE_ROW and 0, while three cards give 3 and stop the deletion.
        if (result == SQLITE_ROW && users.ColumnInt64(0) != 0) {
            SetLastError(kLevelInUse);
            return false;
        }
    }
    Statement statement(Database, kDelete);
    statement.BindInt64(1, level.Seq);
    if (!statement.Prepared() || !Completed(statement.Step())) {
        TakeEngineError();
        return false;
    }
    return true;
}

int32_t CDorvoLevelHandler::SelectBySeq(int64_t accountSeq, int64_t levelSeq) {
    Clear();
    Statement statement(Database, kSelectBySeq);
    // The query takes the level's key first, the reverse of the argument order. A level of another
    // account matches nothing and gives 0.
    statement.BindInt64(1, levelSeq);
    statement.BindInt64(2, accountSeq);
    return AppendRows(statement, ReadLevel);
}

int32_t CDorvoLevelHandler::SelectByAccount(int64_t accountSeq) {
    return SelectRowsByKey(kSelectByAccount, accountSeq, ReadLevel);
}

// Compares text, not sets: the same doors written in another order do not match. The index holds
// only until Records is next cleared or refilled.
int32_t CDorvoLevelHandler::FindByDoorSeq(const char* doorSeq) const {
    if (doorSeq == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < Records.size(); ++i) {
        if (FieldToUtf8(Records[i].DoorSeq) == doorSeq) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Records is empty afterwards, so FindByDoorSeq finds nothing until levels are loaded again.
bool CDorvoLevelHandler::SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                                 const std::function<bool()>& take) {
    return SelectByKeyInPieces(kSelectByAccount, accountSeq, ReadLevel, piece, take);
}

}  // namespace corvane::database
