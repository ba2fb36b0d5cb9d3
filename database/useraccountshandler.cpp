/*
 * Adds, changes and deletes the rows that tie a user to an account. Insert and Update bind the
 * same two keys through BindColumns, and Delete needs only the link's own Seq.
 */
#include "database/useraccountshandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert = "INSERT INTO UsersAccounts (Users_Seq, Accounts_Seq) VALUES (?, ?)";
constexpr const char* kUpdate =
    "UPDATE UsersAccounts SET Users_Seq = ?, Accounts_Seq = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM UsersAccounts WHERE Seq = ?";

int BindColumns(Statement& s, const UserAccount& link) {
    s.BindInt64(1, link.Users_Seq);
    s.BindInt64(2, link.Accounts_Seq);
    // Parameter 3 exists only in kUpdate, where it is the Seq that picks the row.
    return 3;
}

}  // namespace

int64_t CUserAccountHandler::Insert(const UserAccount& link) {
    return InsertRecord(kInsert, link, BindColumns);
}

bool CUserAccountHandler::Update(const UserAccount& link) {
    return UpdateRecord(kUpdate, link, BindColumns);
}

bool CUserAccountHandler::Delete(const UserAccount& link) {
    return RunWriteByKey(kDelete, link.Seq);
}

}  // namespace corvane::database
