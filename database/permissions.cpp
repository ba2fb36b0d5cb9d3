/*
 * Decides whether a permission key is granted by loading its row and searching the group's already
 * loaded links for that row's Seq. The key query runs on each call and leaves its rows in the
 * permissions handler.
 */
#include "database/permissions.h"

#include <algorithm>

namespace corvane::database {

PermissionAnswer LookUpPermission(const char* key, CUserGroupPermissionHandler& permissions,
                                  const CUserGroupsUGPsHandler& groupLinks) {
    // No query runs for a missing key, so the old rows are cleared here.
    if (key == nullptr || *key == '\0') {
        permissions.Clear();
        return PermissionAnswer::kDenied;
    }
    if (permissions.SelectByKey(key) == 0) {
        // The engine's code of the failed prepare or step; the end of an empty result otherwise.
        const int result = sqlite3_errcode(permissions.Database) & 0xff;
        // Masking drops the extended part of the code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
        // SQLITE_BUSY.
        return result == SQLITE_BUSY || result == SQLITE_LOCKED ? PermissionAnswer::kBusy
                                                                : PermissionAnswer::kDenied;
    }
    const int64_t keySeq = permissions.Records.front().Seq;
    return std::any_of(groupLinks.Records.begin(), groupLinks.Records.end(),
                       [keySeq](const UserGroupsUGP& link) { return link.UGPs_Seq == keySeq; })
               ? PermissionAnswer::kGranted
               : PermissionAnswer::kDenied;
}

bool HasPermission(const char* key, CUserGroupPermissionHandler& permissions,
                   const CUserGroupsUGPsHandler& groupLinks) {
    return LookUpPermission(key, permissions, groupLinks) == PermissionAnswer::kGranted;
}

}  // namespace corvane::database
