#include "database/usergroupsugpshandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO UserGroups_UGPs (UserGroups_Seq, UGPs_Seq) VALUES (?, ?)";
constexpr const char* kUpdate =
    "UPDATE UserGroups_UGPs SET UserGroups_Seq = ?, UGPs_Seq = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM UserGroups_UGPs WHERE Seq = ?";
constexpr const char* kSelectByGroup =
    "select * from usergroups_ugps where usergroups_seq = ? order by usergroups_seq, UGPs_Seq";

void ReadLink(const Statement& s, UserGroupsUGP& link) {
    link.Seq = s.ColumnInt64(0);
    link.UserGroups_Seq = s.ColumnInt64(1);
    link.UGPs_Seq = s.ColumnInt64(2);
}

}  // namespace

int64_t CUserGroupsUGPsHandler::Insert(const UserGroupsUGP& link) {
    Statement statement(Database, kInsert);
    statement.BindInt64(1, link.UserGroups_Seq);
    statement.BindInt64(2, link.UGPs_Seq);
    return RunInsert(statement);
}

bool CUserGroupsUGPsHandler::Update(const UserGroupsUGP& link) {
    Statement statement(Database, kUpdate);
    statement.BindInt64(1, link.UserGroups_Seq);
    statement.BindInt64(2, link.UGPs_Seq);
    statement.BindInt64(3, link.Seq);
    return RunWrite(statement);
}

bool CUserGroupsUGPsHandler::Delete(const UserGroupsUGP& link) {
    return RunWriteByKey(kDelete, link.Seq);
}

int32_t CUserGroupsUGPsHandler::SelectByGroup(int64_t groupSeq) {
    Statement statement(Database, kSelectByGroup);
    if (statement.Prepared()) {
        Clear();
    }
    statement.BindInt64(1, groupSeq);
    return AppendRows(statement, ReadLink);
}

}  // namespace corvane::database
