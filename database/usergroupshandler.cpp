/*
 * Maintains the user groups and loads them by name, by key or all together. Each query prepares
 * its own statement, binds what it needs and hands it to LoadPrepared, the one place where rows
 * replace those in Records. None of them calls Clear first, as that would lose the old rows before
 * it is known whether the statement can run.
 */
#include "database/usergroupshandler.h"

#include <string>

namespace corvane::database {
namespace {

constexpr const char* kInsert = "INSERT INTO UserGroups (Name, Description) VALUES (?, ?)";
constexpr const char* kUpdate = "UPDATE UserGroups SET Name = ?, Description = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM UserGroups WHERE Seq = ?";
// SQLite matches table and column names without regard to case, so usergroups is the UserGroups
// table of the writes.
constexpr const char* kSelectByName = "SELECT * FROM usergroups WHERE name = ? order by Name";
constexpr const char* kSelectBySeq = "SELECT * FROM usergroups WHERE Seq = ? order by Name";
constexpr const char16_t* kSelectAll = u"select * from usergroups order by Name";

int BindColumns(Statement& s, const UserGroup& group) {
    s.BindText(1, group.Name);
    s.BindText(2, group.Description);
    // In kUpdate parameter 3 is the row's Seq; kInsert has just two.
    return 3;
}

void ReadGroup(const Statement& s, UserGroup& group) {
    group.Seq = s.ColumnInt64(0);
    s.ColumnText(1, group.Name);
    s.ColumnText(2, group.Description);
}

}  // namespace

int64_t CUserGroupsHandler::Insert(const UserGroup& group) {
    return InsertRecord(kInsert, group, BindColumns);
}

bool CUserGroupsHandler::Update(const UserGroup& group) {
    return UpdateRecord(kUpdate, group, BindColumns);
}

bool CUserGroupsHandler::Delete(const UserGroup& group) {
    return RunWriteByKey(kDelete, group.Seq);
}

// Parameters must be bound before the call, because the rows are read here. The statement stays
// the caller's.
int32_t CUserGroupsHandler::LoadPrepared(Statement& statement) {
    return ReplaceRows(statement, ReadGroup);
}

int32_t CUserGroupsHandler::SelectByName(const char* name) {
    // The copy is declared before the statement and so outlives it, keeping the bound text valid
    // while rows are read. Null is searched as an empty name.
    const std::string typed = name != nullptr ? name : "";
    Statement statement(Database, kSelectByName);
    statement.BindText(1, typed.c_str(), typed.size() + 1);
    return LoadPrepared(statement);
}

int32_t CUserGroupsHandler::SelectBySeq(int64_t seq) {
    Statement statement(Database, kSelectBySeq);
    statement.BindInt64(1, seq);
    return LoadPrepared(statement);
}

int32_t CUserGroupsHandler::SelectAll() {
    Statement statement(Database, kSelectAll);
    return LoadPrepared(statement);
}

}  // namespace corvane::database
