// The login users (table Users).
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CUserHandler final : public CDataContextHandler<User> {
public:
    explicit CUserHandler(sqlite3* database) : CDataContextHandler(database) {}

    // Insert and Update refuse a user without a stored password (LastError says so).
    int64_t Insert(const User& user) override;
    bool Update(const User& user) override;
    bool Delete(const User& user) override;
    void Clear() override { Records.clear(); }

    int32_t SelectByName(const char* name);
    int32_t SelectBySeq(int64_t seq);
    // Every user by name.
    int32_t SelectAll();
    // Whether the database has its Users table; false with LastError when it cannot tell.
    bool TableExists();
};

}  // namespace corvane::database
