// The permission keys (table UserGroupPermissions), shipped with the database.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CUserGroupPermissionHandler final : public CDataContextHandler<UserGroupPermission> {
public:
    explicit CUserGroupPermissionHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const UserGroupPermission& key) override;
    bool Update(const UserGroupPermission& key) override;
    bool Delete(const UserGroupPermission& key) override;
    void Clear() override { Records.clear(); }

    // Every key by Weight.
    int32_t SelectAll();
    // The rows of one key (exact match); keeps the previous rows when it cannot be prepared.
    int32_t SelectByKey(const char* key);
};

}  // namespace corvane::database
