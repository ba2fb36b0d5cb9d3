#include "database/permissions.h"

#include <algorithm>

namespace corvane::database {

bool HasPermission(const char* key, CUserGroupPermissionHandler& permissions,
                   const CUserGroupsUGPsHandler& groupLinks) {
    if (key == nullptr || *key == '\0') {
        permissions.Clear();
        return false;
    }
    if (permissions.SelectByKey(key) == 0) {
        return false;
    }
    const int64_t keySeq = permissions.Records.front().Seq;
    return std::any_of(groupLinks.Records.begin(), groupLinks.Records.end(),
                       [keySeq](const UserGroupsUGP& link) { return link.UGPs_Seq == keySeq; });
}

}  // namespace corvane::database
