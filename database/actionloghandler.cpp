/*
 * Keeps the action log: adds, changes and deletes lines and lists them with the highest Seq first,
 * either all of them or those of one type. AddEntry builds a record from loose values and goes
 * through Insert, so both ways of adding share one statement and one binder. ReadLine fills the
 * records for both lists.
 */
#include "database/actionloghandler.h"

#include "database/fieldtext.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO ActionLog (Description, Users_Seq, Occured, Type) VALUES (?, ?, ?, ?)";
constexpr const char* kUpdate =
    "UPDATE ActionLog SET Description = ?, Users_Seq = ?, Occured = ?, Type = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM ActionLog WHERE Seq = ?";
constexpr const char16_t* kSelectAll = u"select * from ActionLog order by Seq desc";
constexpr const char* kSelectByType = "select * from ActionLog where Type = ? order by Seq desc";

int BindColumns(Statement& s, const ActionLog& line) {
    s.BindText(1, line.Description);
    s.BindInt64(2, line.Users_Seq);
    s.BindText(3, line.Occured);
    s.BindInt64(4, line.Type);
    // Number 5 is the Seq in kUpdate's WHERE clause; kInsert stops at 4.
    return 5;
}

// Reads by position from select *, so the table's column order must stay Seq, Description,
// Users_Seq, Occured, Type.
void ReadLine(const Statement& s, ActionLog& line) {
    line.Seq = s.ColumnInt64(0);
    s.ColumnText(1, line.Description);
    line.Users_Seq = s.ColumnInt64(2);
    s.ColumnText(3, line.Occured);
    line.Type = s.ColumnInt(4);
}

}  // namespace

int64_t CActionLogHandler::Insert(const ActionLog& line) {
    return InsertRecord(kInsert, line, BindColumns);
}

bool CActionLogHandler::Update(const ActionLog& line) {
    return UpdateRecord(kUpdate, line, BindColumns);
}

bool CActionLogHandler::Delete(const ActionLog& line) {
    return RunWriteByKey(kDelete, line.Seq);
}

int64_t CActionLogHandler::AddEntry(const char* description, int64_t userSeq, const char* occured,
                                    int64_t type) {
    // Zeroed first, so Seq is 0; the insert does not write it.
    ActionLog line{};
    // A null text is stored as an empty one, here and for the time below.
    CopyToField(line.Description, description != nullptr ? description : "");
    CopyToField(line.Occured, occured != nullptr ? occured : "");
    line.Users_Seq = userSeq;
    line.Type = type;
    return Insert(line);
}

int32_t CActionLogHandler::SelectAll() {
    Statement statement(Database, kSelectAll);
    return ReplaceRows(statement, ReadLine);
}

int32_t CActionLogHandler::SelectByType(int32_t type) {
    Clear();
    Statement statement(Database, kSelectByType);
    // The type is always compared, so 0 finds lines of type 0 and does not mean every type.
    statement.BindInt(1, type);
    return AppendRows(statement, ReadLine);
}

}  // namespace corvane::database
