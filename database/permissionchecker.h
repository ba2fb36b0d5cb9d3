// The permission test over two borrowed handlers, and the list of panel-programming keys that the
// host hands to a plug-in.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/usergrouppermissionshandler.h"
#include "database/usergroupsugpshandler.h"

namespace corvane::database {

// The panel-programming keys in the order the plug-ins expect them.
inline constexpr std::array<const char*, 10> kPanelPermissionKeys = {
    "AM_SYSSET",  "AM_ZONESET",  "AM_PARTSET",   "AM_KEYPADSET", "AM_OUTPUTSSET",
    "AM_USERSET", "AM_COMMSSET", "AM_REPORTSET", "AM_DOORSET",   "AM_ACCESSSET"};

class PermissionChecker {
public:
    // Borrows both; `groupLinks` holds the links of the logged-in user's group.
    PermissionChecker(CUserGroupPermissionHandler& permissions,
                      const CUserGroupsUGPsHandler& groupLinks)
        : permissions_(permissions), groupLinks_(groupLinks) {}

    bool HasPermission(const char* key) const;
    // Replaces `keys` with the panel-programming keys the user holds, in the fixed order.
    void GetPanelPermissions(std::vector<std::u16string>& keys) const;

private:
    CUserGroupPermissionHandler& permissions_;
    const CUserGroupsUGPsHandler& groupLinks_;
};

}  // namespace corvane::database
