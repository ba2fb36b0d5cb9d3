// Which permission keys each group holds (table UserGroups_UGPs).
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CUserGroupsUGPsHandler final : public CDataContextHandler<UserGroupsUGP> {
public:
    explicit CUserGroupsUGPsHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const UserGroupsUGP& link) override;
    bool Update(const UserGroupsUGP& link) override;
    bool Delete(const UserGroupsUGP& link) override;
    void Clear() override { Records.clear(); }

    // The links of one group; keeps the previous rows when it cannot be prepared.
    int32_t SelectByGroup(int64_t groupSeq);
};

}  // namespace corvane::database
