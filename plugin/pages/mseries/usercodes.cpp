/*
 * Decides whether a typed user code or installer code is already taken, by comparing whole strings
 * and keeping no state.
 */
#include "plugin/pages/mseries/usercodes.h"

#include <algorithm>

namespace corvane::plugin::pages::mseries {

CodeClash UserCodeClash(std::span<const std::string> users, int32_t selected,
                        const std::string& storedInstaller, const std::string& typed,
                        const std::string& noCode) {
    if (selected < 0) {
        return CodeClash::None;
    }
    for (int32_t user = 0; user < int32_t(users.size()); ++user) {
        // The selected user's own stored code is skipped, so retyping it is no clash. The first
        // match returns at once, which ranks it above the installer code.
        if (user != selected && users[size_t(user)] == typed && typed != noCode) {
            return CodeClash::OtherUser;
        }
    }
    return storedInstaller == typed ? CodeClash::Installer : CodeClash::None;
}

bool InstallerCodeFree(std::span<const std::string> users, const std::string& installer,
                       const std::string& noCode) {
    return std::none_of(users.begin(), users.end(), [&](const std::string& code) {
        return code == installer && code != noCode;
    });
}

}  // namespace corvane::plugin::pages::mseries
