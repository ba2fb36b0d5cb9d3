// Whether the logged-in user holds a permission key: the key's row must exist and the user's
// group must be linked to it. The group's links are loaded by the caller at login.
#pragma once

#include "database/usergrouppermissionshandler.h"
#include "database/usergroupsugpshandler.h"

namespace corvane::database {

// Loads the key's rows into `permissions` (replacing what it held) and looks for a link to the
// first one among the rows `groupLinks` holds. A failed read answers false.
bool HasPermission(const char* key, CUserGroupPermissionHandler& permissions,
                   const CUserGroupsUGPsHandler& groupLinks);

}  // namespace corvane::database
