#include "database/useraccountshandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert = "INSERT INTO UsersAccounts (Users_Seq, Accounts_Seq) VALUES (?, ?)";
constexpr const char* kUpdate =
    "UPDATE UsersAccounts SET Users_Seq = ?, Accounts_Seq = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM UsersAccounts WHERE Seq = ?";

}  // namespace

int64_t CUserAccountHandler::Insert(const UserAccount& link) {
    Statement statement(Database, kInsert);
    statement.BindInt64(1, link.Users_Seq);
    statement.BindInt64(2, link.Accounts_Seq);
    return RunInsert(statement);
}

bool CUserAccountHandler::Update(const UserAccount& link) {
    Statement statement(Database, kUpdate);
    statement.BindInt64(1, link.Users_Seq);
    statement.BindInt64(2, link.Accounts_Seq);
    statement.BindInt64(3, link.Seq);
    return RunWrite(statement);
}

bool CUserAccountHandler::Delete(const UserAccount& link) {
    return RunWriteByKey(kDelete, link.Seq);
}

}  // namespace corvane::database
