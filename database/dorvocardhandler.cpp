/*
 * Keeps card slots in DorvoCard and the names and comments of their tags in DorvoCardName, matched
 * by account and TagID when read. Insert and Update write the slot first and then pass the same
 * record to SaveCardName, which looks for a name row before it updates or adds one. These are
 * separate statements, so a failure in the second leaves the first in place unless the caller
 * holds a transaction and rolls it back.
 */
#include "database/dorvocardhandler.h"

#include <string>

namespace corvane::database {
namespace {

constexpr const char* kInsertDefault = "insert into DorvoCard (AccountsSeq, CardNo) values (?, ?)";
constexpr const char* kInsert =
    "insert into DorvoCard (AccountsSeq, CardNo, TagID, DorvoSeq, UserCode) values (?, ?, ?, ?, "
    "?)";
constexpr const char* kUpdate =
    "update DorvoCard set TagID=?, UserCode=?, DorvoSeq=? where AccountsSeq=? and CardNo=?";
constexpr const char* kDelete = "DELETE FROM DorvoCard WHERE Seq = ?";
constexpr const char* kDeleteName = "DELETE FROM DorvoCardName WHERE AccountsSeq = ? and TagID = ?";
constexpr const char* kDeleteByAccount = "delete from DorvoCard where AccountsSeq = ?";
// The outer join keeps slots whose tag has no name row; their Name and Comments come back as NULL.
// Two name rows for one tag would list each of its slots twice, so SaveCardName has to keep them
// single.
constexpr const char* kSelectByAccount =
    "select a.Seq, a.AccountsSeq, a.CardNo, b.Name, a.TagID, a.DorvoSeq, b.Comments, a.UserCode "
    "from DorvoCard a left outer join DorvoCardName b on a.AccountsSeq = b.AccountsSeq and "
    "a.TagID = b.TagID  where a.AccountsSeq = ? order by a.AccountsSeq, a.CardNo";
constexpr const char* kFindName =
    "select Seq from DorvoCardName where AccountsSeq = ? and TagID = ? ";
constexpr const char* kUpdateName =
    "update DorvoCardName set Name = ?, Comments = ? where Seq = ? ";
constexpr const char* kInsertName =
    "insert into DorvoCardName (AccountsSeq, TagID, Name, Comments) values (?, ?, ?, ?)";

// Accepts the step results that are not errors. A DELETE that matches no row also ends in
// SQLITE_DONE, so removing a key that is already gone counts as completed.
bool Completed(int stepResult) {
    return stepResult == SQLITE_ROW || stepResult == SQLITE_DONE || stepResult == SQLITE_OK;
}

// Reads by position, so the indices must follow the column list of kSelectByAccount; columns 3 and
// 6 come from the joined name row.
void ReadCard(const Statement& s, DorvoCard& card) {
    card.Seq = s.ColumnInt64(0);
    card.AccountsSeq = s.ColumnInt64(1);
    card.CardNo = s.ColumnInt64(2);
    s.ColumnText16(3, card.Name);
    card.TagID = s.ColumnInt(4);
    card.DorvoSeq = s.ColumnInt64(5);
    s.ColumnText16(6, card.Comments);
    s.ColumnText16(7, card.UserCode);
}

}  // namespace

// One prepared insert serves all the slots. Slots stored before or after a failing one stay in the
// table unless the caller rolls back.
int64_t CDorvoCardHandler::CreateDefaultCards(int64_t accountSeq) {
    Statement statement(Database, kInsertDefault);
    if (!statement.Prepared()) {
        TakeEngineError();
        return 0;
    }
    int64_t lastKey = 0;
    bool everyRowStored = true;
    for (int64_t cardNo = 1; cardNo <= kCardSlotCount; ++cardNo) {
        statement.BindInt64(1, accountSeq);
        statement.BindInt64(2, cardNo);
        if (statement.Run()) {
            lastKey = sqlite3_last_insert_rowid(Database);
        } else {
            // Later slots are still tried; the caller learns of the gap from the result.
            TakeEngineError();
            everyRowStored = false;
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next slot depends on this even after a failure.
        statement.Reset();
    }
    // If slot 5 fails and slot 128 is stored, lastKey holds a real key, yet the answer is 0
    // because the set is incomplete.
    return everyRowStored ? lastKey : 0;
}

int64_t CDorvoCardHandler::Insert(const DorvoCard& card) {
    Statement statement(Database, kInsert);
    statement.BindInt64(1, card.AccountsSeq);
    statement.BindInt64(2, card.CardNo);
    statement.BindInt(3, card.TagID);
    statement.BindInt64(4, card.DorvoSeq < 1 ? 0 : card.DorvoSeq);
    statement.BindText16(5, card.UserCode);
    // The key is taken before the name row is written, which would replace it.
    const int64_t key = RunInsert(statement);
    if (key != 0) {
        SaveCardName(card);
    }
    return key;
}

bool CDorvoCardHandler::Update(const DorvoCard& card) {
    // Placeholders 1 to 3 take the new values and 4 and 5 pick the slot. The order differs from
    // kInsert, so the binds of one cannot be copied to the other.
    Statement statement(Database, kUpdate);
    statement.BindInt64(1, card.TagID);
    statement.BindText16(2, card.UserCode);
    statement.BindInt64(3, card.DorvoSeq);
    statement.BindInt64(4, card.AccountsSeq);
    statement.BindInt64(5, card.CardNo);
    if (!RunWrite(statement)) {
        return false;
    }
    // A card without a tag has no name to keep; any other name that is not stored is a failure.
    return SaveCardName(card) || !HasTag(card);
}

bool CDorvoCardHandler::Delete(const DorvoCard& card) {
    {
        Statement slot(Database, kDelete);
        slot.BindInt64(1, card.Seq);
        if (!slot.Prepared() || !Completed(slot.Step())) {
            TakeEngineError();
            return false;
        }
    }
    // The slot row is already removed here, so a false from this point on means that the name row
    // alone was not deleted.
    Statement name(Database, kDeleteName);
    name.BindInt64(1, card.AccountsSeq);
    name.BindInt64(2, card.TagID);
    if (!name.Prepared() || !Completed(name.Step())) {
        TakeEngineError();
        return false;
    }
    return true;
}

bool CDorvoCardHandler::SaveCardName(const DorvoCard& card) {
    if (!HasTag(card)) {
        return false;
    }
    // 0 stands for no name row yet and selects the insert below.
    int64_t nameSeq = 0;
    {
        Statement find(Database, kFindName);
        find.BindInt64(1, card.AccountsSeq);
        find.BindInt(2, card.TagID);
        if (!find.Prepared()) {
            // Without the lookup a second name row for the tag could be added.
            TakeEngineError();
            return false;
        }
        const int result = find.Step();
        if (result == SQLITE_ROW) {
            // Only the key is needed. The lookup statement ends with this block, before the write
            // to the same table begins.
            nameSeq = find.ColumnInt64(0);
        } else if (result != SQLITE_DONE) {
            // An error such as a lock that outlasted the wait is not the same as no row: going on
            // would insert a name that may already exist.
            TakeEngineError();
            return false;
        }
    }
    if (nameSeq != 0) {
        Statement update(Database, kUpdateName);
        update.BindText16(1, card.Name);
        update.BindText16(2, card.Comments);
        update.BindInt64(3, nameSeq);
        return RunWrite(update);
    }
    Statement insert(Database, kInsertName);
    insert.BindInt64(1, card.AccountsSeq);
    insert.BindInt(2, card.TagID);
    insert.BindText16(3, card.Name);
    insert.BindText16(4, card.Comments);
    return RunWrite(insert);
}

bool CDorvoCardHandler::DeleteByAccount(int64_t accountSeq) {
    return RunWriteByKey(kDeleteByAccount, accountSeq);
}

int32_t CDorvoCardHandler::SelectByAccount(int64_t accountSeq) {
    return SelectRowsByKey(kSelectByAccount, accountSeq, ReadCard);
}

// Uses the query and reader of SelectByAccount. An account with 128 rows and a piece of 50 gives
// `take` 50, 50 and then 28. The select is still open during the calls before the last row is
// read, and Records is emptied after each call, so `take` must finish with the rows before it
// returns.
bool CDorvoCardHandler::SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                                const std::function<bool()>& take) {
    return SelectByKeyInPieces(kSelectByAccount, accountSeq, ReadCard, piece, take);
}

}  // namespace corvane::database
