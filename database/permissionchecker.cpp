#include "database/permissionchecker.h"

#include "database/permissions.h"

namespace corvane::database {

bool PermissionChecker::HasPermission(const char* key) const {
    return database::HasPermission(key, permissions_, groupLinks_);
}

void PermissionChecker::GetPanelPermissions(std::vector<std::u16string>& keys) const {
    keys.clear();
    for (const char* key : kPanelPermissionKeys) {
        if (HasPermission(key)) {
            // The keys are ASCII, so each byte is one UTF-16 unit.
            keys.emplace_back(key, key + std::char_traits<char>::length(key));
        }
    }
}

}  // namespace corvane::database
