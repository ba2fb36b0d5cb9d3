// Whether the logged-in user holds a permission key: the key's row must exist and the user's
// group must be linked to it. The group's links are loaded by the caller at login.
#pragma once

#include "database/usergrouppermissionshandler.h"
#include "database/usergroupsugpshandler.h"

namespace corvane::database {

enum class PermissionAnswer {
    kGranted,
    kDenied,
    kBusy,  // the key could not be read: another connection holds the database locked
};

// Loads the key's rows into `permissions` (replacing what it held) and looks for a link to the
// first one among the rows `groupLinks` holds. A read that failed on another connection's lock
// answers kBusy, any other failed read kDenied.
PermissionAnswer LookUpPermission(const char* key, CUserGroupPermissionHandler& permissions,
                                  const CUserGroupsUGPsHandler& groupLinks);

// LookUpPermission answered kGranted.
bool HasPermission(const char* key, CUserGroupPermissionHandler& permissions,
                   const CUserGroupsUGPsHandler& groupLinks);

}  // namespace corvane::database
