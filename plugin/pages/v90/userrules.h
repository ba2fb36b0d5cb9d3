// The users page's rules that need no screen: the remote-button commands, finding a user's
// remote in the wireless-remote block, the code clash check, the code-length switch on the user
// codes, and the output list of the V90 and of the V40 by firmware.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::plugin::pages {

inline constexpr int32_t kUserCount = 128;
// Digit values of one user code in location 701.
inline constexpr int32_t kUserCodeDigits = 6;

struct RemoteButtonCommand {
    const char* code;       // the command byte as two upper-case hexadecimal characters
    const char* shortName;  // what the command lists show
    const char* longName;
};
std::span<const RemoteButtonCommand> RemoteButtonCommands();
// The index of the first command whose code equals `code`, 0 ("Not Set") when none does.
int32_t FindButtonCommand(const std::string& code);

// The wireless-remote block as the page reads it: 64 records of 26 bytes.
inline constexpr int32_t kRemoteRecordCount = 64;
inline constexpr int32_t kRemoteRecordBytes = 26;
inline constexpr int32_t kRemoteButtons = 4;  // buttons 2 to 5

struct RemoteView {
    std::string serial;                                  // eight upper-case hexadecimal characters
    std::array<int32_t, kRemoteButtons> commands{};      // command list items
    std::array<std::string, kRemoteButtons> parameters;  // "%2d", empty for 0
};
// The first record whose user-code bytes (two for a four-character code, else three) read as
// `code` in upper-case hexadecimal. None for an empty code or when no record matches; a block
// shorter than the 64 records is searched as far as it goes.
std::optional<RemoteView> FindRemote(std::span<const uint8_t> block, const std::string& code);

enum class CodeClash { None = 0, InstallerCode = 1, OtherUser = 2 };
// Whether `typed`, the code of user `user` at code length `length`, is another user's code
// (userCodes: the digit values of location 701) or else the installer code (its digit values
// from location 197, read as decimal texts). Unset codes ("FFFF", "FFFFFF") never clash with
// other users.
CodeClash CheckCodeClash(std::span<const int32_t> userCodes, int32_t user, int32_t length,
                         const std::string& typed, std::span<const int32_t> installerDigits);

// The user codes after a switch to four digits: user 1 gets `masterCode` (six digit values),
// every other user the unset code F, F, F, F, 0, 0.
void DefaultUserCodes(std::span<int32_t> userCodes, std::span<const int32_t> masterCode);
// The user codes after a switch to six digits: the fifth and sixth values of user 1 become
// `masterSuffix`, those of every other user 0, 0; the first four stay.
void ExtendUserCodes(std::span<int32_t> userCodes, std::span<const int32_t> masterSuffix);

// The texts of the full output list, item n for output number n (0 to 57).
std::vector<std::string> UserOutputTexts();
// An item of a users page's output list: the output number its text shows and the byte a store
// writes for it.
struct UserOutputItem {
    int32_t number;
    uint8_t byte;
    bool blank = false;  // shown with an empty caption
    bool operator==(const UserOutputItem&) const = default;
};
inline constexpr int32_t kLastUserOutput = 57;

}  // namespace corvane::plugin::pages
