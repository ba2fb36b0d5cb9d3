/*
 * Maintains the login users, loads them by name, by key or all together, and tells whether their
 * table exists. Insert and Update turn away a record with an empty password before any SQL runs.
 * ReadUser relies on that check: a password too long for its field loads empty, so saving such a
 * record again cannot overwrite the stored one.
 */
#include "database/usershandler.h"

#include <string>

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO Users (Name, Password, UserGroups_Seq, FullName, EMail, Comment) VALUES (?, ?, "
    "?, ?, ?, ?)";
constexpr const char* kUpdate =
    "UPDATE Users SET Name = ?, Password = ?, UserGroups_Seq = ?, FullName = ?, EMail = ?, "
    "Comment = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM Users WHERE Seq = ?";
constexpr const char* kSelectByName = "select * from Users where Name = ?";
constexpr const char* kSelectBySeq = "select * from Users where Seq = ?";
constexpr const char16_t* kSelectAll = u"select * from users order by Name";
constexpr const char* kTableExists =
    "select count(type) from sqlite_master where type = 'table' and name =?";
constexpr const char* kEmptyPassword = "A user must have a password.";

// The order is that of the SQL texts, not of the table: UserGroups_Seq is parameter 3 here but
// column 1 in ReadUser, and Name is parameter 1 but column 2. The result 7 is the place of Seq in
// kUpdate.
int BindColumns(Statement& s, const User& user) {
    s.BindText(1, user.Name);
    s.BindText(2, user.Password);
    s.BindInt64(3, user.UserGroups_Seq);
    s.BindText(4, user.FullName);
    s.BindText(5, user.EMail);
    s.BindText(6, user.Comment);
    return 7;
}

void ReadUser(const Statement& s, User& user) {
    user.Seq = s.ColumnInt64(0);
    user.UserGroups_Seq = s.ColumnInt64(1);
    s.ColumnText(2, user.Name);
    // A cut password text would never verify; leave it empty, which is refused too.
    s.ColumnText(3, user.Password, Overflow::kEmpty);
    s.ColumnText(4, user.FullName);
    s.ColumnText(5, user.EMail);
    s.ColumnText(6, user.Comment);
}

}  // namespace

int64_t CUserHandler::Insert(const User& user) {
    // The fields are null-terminated arrays, so a null first character means an empty password.
    // The 0 returned stands for no new row.
    if (user.Password[0] == '\0') {
        SetLastError(kEmptyPassword);
        return 0;
    }
    return InsertRecord(kInsert, user, BindColumns);
}

bool CUserHandler::Update(const User& user) {
    if (user.Password[0] == '\0') {
        SetLastError(kEmptyPassword);
        return false;
    }
    return UpdateRecord(kUpdate, user, BindColumns);
}

bool CUserHandler::Delete(const User& user) {
    return RunWriteByKey(kDelete, user.Seq);
}

int32_t CUserHandler::SelectByName(const char* name) {
    // Copied before Clear, so a name that points into a record of Records stays readable after the
    // records are gone.
    const std::string typed = name != nullptr ? name : "";
    Clear();
    Statement statement(Database, kSelectByName);
    statement.BindText(1, typed.c_str(), typed.size() + 1);
    return AppendRows(statement, ReadUser);
}

int32_t CUserHandler::SelectBySeq(int64_t seq) {
    return SelectRowsByKey(kSelectBySeq, seq, ReadUser);
}

int32_t CUserHandler::SelectAll() {
    Clear();
    Statement statement(Database, kSelectAll);
    return AppendRows(statement, ReadUser);
}

bool CUserHandler::TableExists() {
    // The count yields one row even without a match, so a missing table shows as 0 in column 0 and
    // not as an empty result.
    Statement statement(Database, kTableExists);
    if (!statement.Prepared()) {
        TakeEngineError();
        return false;
    }
    statement.BindText(1, "Users");
    const int result = statement.Step();
    // Any other result, such as a busy or damaged database, is an error and leaves the question
    // open, so its text is taken for LastError.
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        TakeEngineError();
        return false;
    }
    return result == SQLITE_ROW && statement.ColumnInt(0) != 0;
}

}  // namespace corvane::database
