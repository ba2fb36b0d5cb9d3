/*
 * Stores which permission keys belong to which user group, one link per row, and loads the links
 * of one group. A record holds only keys, so BindColumns and ReadLink move plain integers; the
 * names behind them must be looked up in the tables they point to.
 */
#include "database/usergroupsugpshandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO UserGroups_UGPs (UserGroups_Seq, UGPs_Seq) VALUES (?, ?)";
constexpr const char* kUpdate =
    "UPDATE UserGroups_UGPs SET UserGroups_Seq = ?, UGPs_Seq = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM UserGroups_UGPs WHERE Seq = ?";
// With the group fixed by the WHERE clause, the first sort term is equal in all rows, and UGPs_Seq
// decides the order.
constexpr const char* kSelectByGroup =
    "select * from usergroups_ugps where usergroups_seq = ? order by usergroups_seq, UGPs_Seq";

// Returns 3, the number of the Seq parameter that follows the two links in kUpdate.
int BindColumns(Statement& s, const UserGroupsUGP& link) {
    s.BindInt64(1, link.UserGroups_Seq);
    s.BindInt64(2, link.UGPs_Seq);
    return 3;
}

void ReadLink(const Statement& s, UserGroupsUGP& link) {
    link.Seq = s.ColumnInt64(0);
    link.UserGroups_Seq = s.ColumnInt64(1);
    link.UGPs_Seq = s.ColumnInt64(2);
}

}  // namespace

int64_t CUserGroupsUGPsHandler::Insert(const UserGroupsUGP& link) {
    return InsertRecord(kInsert, link, BindColumns);
}

bool CUserGroupsUGPsHandler::Update(const UserGroupsUGP& link) {
    return UpdateRecord(kUpdate, link, BindColumns);
}

bool CUserGroupsUGPsHandler::Delete(const UserGroupsUGP& link) {
    return RunWriteByKey(kDelete, link.Seq);
}

int32_t CUserGroupsUGPsHandler::SelectByGroup(int64_t groupSeq) {
    // No Clear comes first: the old links must survive a statement that cannot be prepared, and
    // ReplaceRows decides when they go.
    Statement statement(Database, kSelectByGroup);
    statement.BindInt64(1, groupSeq);
    return ReplaceRows(statement, ReadLink);
}

}  // namespace corvane::database
