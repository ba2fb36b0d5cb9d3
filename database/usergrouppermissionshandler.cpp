/*
 * Maintains the table of permission keys and loads it whole or by one key text. BindColumns and
 * ReadKey are the two directions between a record and its row; both queries end in ReadKey, but
 * SelectAll empties Records first, while SelectByKey leaves that to ReplaceRows.
 */
#include "database/usergrouppermissionshandler.h"

#include <string>

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO UserGroupPermissions (Key, Description, Type, Weight) VALUES (?, ?, ?, ?)";
constexpr const char* kUpdate =
    "UPDATE UserGroupPermissions SET Key = ?, Description = ?, Type = ?, Weight = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM UserGroupPermissions WHERE Seq = ?";
// Rows of equal Weight come in no fixed order, as Weight is the only sort term.
constexpr const char16_t* kSelectAll = u"select * from UserGroupPermissions order by Weight";
constexpr const char* kSelectByKey = "select * from UserGroupPermissions where Key = ?";

// Key is parameter 1 here and column 1 in ReadKey, since parameters count from 1 and columns from
// 0 with Seq in front. The result 5 is the place of Seq in kUpdate.
int BindColumns(Statement& s, const UserGroupPermission& key) {
    s.BindText(1, key.Key);
    s.BindText(2, key.Description);
    s.BindInt64(3, key.Type);
    s.BindInt64(4, key.Weight);
    return 5;
}

void ReadKey(const Statement& s, UserGroupPermission& key) {
    key.Seq = s.ColumnInt64(0);
    s.ColumnText(1, key.Key);
    s.ColumnText(2, key.Description);
    key.Type = s.ColumnInt64(3);
    key.Weight = s.ColumnInt64(4);
}

}  // namespace

int64_t CUserGroupPermissionHandler::Insert(const UserGroupPermission& key) {
    return InsertRecord(kInsert, key, BindColumns);
}

bool CUserGroupPermissionHandler::Update(const UserGroupPermission& key) {
    return UpdateRecord(kUpdate, key, BindColumns);
}

bool CUserGroupPermissionHandler::Delete(const UserGroupPermission& key) {
    return RunWriteByKey(kDelete, key.Seq);
}

int32_t CUserGroupPermissionHandler::SelectAll() {
    Clear();
    Statement statement(Database, kSelectAll);
    return AppendRows(statement, ReadKey);
}

int32_t CUserGroupPermissionHandler::SelectByKey(const char* key) {
    // A null key becomes an empty text, so the query still runs and looks for rows whose Key is
    // empty.
    const std::string wanted = key != nullptr ? key : "";
    Statement statement(Database, kSelectByKey);
    // The size counts the terminating null: a key of 3 characters passes 4.
    statement.BindText(1, wanted.c_str(), wanted.size() + 1);
    return ReplaceRows(statement, ReadKey);
}

}  // namespace corvane::database
