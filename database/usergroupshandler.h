// The user groups (table UserGroups).
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

// The queries keep the previous rows when their statement cannot be prepared.
class CUserGroupsHandler final : public CDataContextHandler<UserGroup> {
public:
    explicit CUserGroupsHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const UserGroup& group) override;
    bool Update(const UserGroup& group) override;
    bool Delete(const UserGroup& group) override;
    void Clear() override { Records.clear(); }

    int32_t SelectByName(const char* name);
    int32_t SelectBySeq(int64_t seq);
    // Every group by name.
    int32_t SelectAll();

private:
    int32_t LoadPrepared(Statement& statement);
};

}  // namespace corvane::database
