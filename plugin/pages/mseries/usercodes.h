// The user-code rules of the M-series users pages: the clash of a user's code with the other
// users and the installer code, and of the installer code with the users. Codes are compared as
// text; a user record holding the model's "no code" marker holds none. Widget-free.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane::plugin::pages::mseries {

inline constexpr int32_t kUserCount = 15;

enum class CodeClash { None = 0, Installer = 1, OtherUser = 2 };

// `users` are the stored codes in typed order; `selected` the user whose code is `typed`. A clash
// with another user's code (not `noCode`) comes before one with the stored installer code; with
// no user selected there is none.
CodeClash UserCodeClash(std::span<const std::string> users, int32_t selected,
                        const std::string& storedInstaller, const std::string& typed,
                        const std::string& noCode);
// Whether no user (other than a `noCode` record) holds `installer`.
bool InstallerCodeFree(std::span<const std::string> users, const std::string& installer,
                       const std::string& noCode);

}  // namespace corvane::plugin::pages::mseries
