// Links between users and accounts (table UsersAccounts). It has no query of its own.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CUserAccountHandler final : public CDataContextHandler<UserAccount> {
public:
    explicit CUserAccountHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const UserAccount& link) override;
    bool Update(const UserAccount& link) override;
    bool Delete(const UserAccount& link) override;
    void Clear() override { Records.clear(); }
};

}  // namespace corvane::database
