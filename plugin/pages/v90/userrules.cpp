/*
 * Works out the users page's data without widgets: it decodes remote records, compares codes and
 * rewrites user codes in place. User codes come as packed bytes or as digit values, and both
 * become upper-case hexadecimal text before they are compared. FindRemote turns command bytes into
 * list positions through FindButtonCommand, so the command table links stored bytes to shown
 * items. User indexes start at 0, so index 0 is the user 1 who gets the master code.
 */
#include "plugin/pages/v90/userrules.h"

#include <cstdio>

namespace corvane::plugin::pages {

namespace {

// The position in this table is the index that FindButtonCommand returns, so inserting a row moves
// the ones after it. "Not Set" must stay first, because 0 is also the answer for an unknown code.
constexpr RemoteButtonCommand kCommands[] = {
    {"00", "Not Set", "Not Set"},
    {"09", "Arm Only", "Arm Panel Only"},
    {"0A", "Disarm Only", "Disarm Panel Only"},
    {"0B", "Arm/Disarm", "Arm/Disarm"},
    {"0D", "Global Arm Only", " "},
    {"0E", "Global Disarm Only", " "},
    {"0F", "Global Arm/Disarm", " "},
    {"10", "Stay", " "},
    {"11", "Stay Profile 1", " "},
    {"12", "Stay Profile 2", " "},
    {"13", "Stay Profile 3", " "},
    {"14", "Stay Profile 4", " "},
    {"20", "Stay and Go", " "},
    {"21", "Stay and Go Profile 1", " "},
    {"22", "Stay and Go Profile 2", " "},
    {"23", "Stay and Go Profile 3", " "},
    {"24", "Stay and Go Profile 4", " "},
    {"30", "Duress Disarm", " "},
    {"40", "Panic", " "},
    {"50", "Medical", " "},
    {"60", "Fire", " "},
    {"70", "PGM Low", " "},
    {"71", "PGM High", " "},
    {"72", "PGM Pulse Low", " "},
    {"73", "PGM Pulse High", " "},
    {"74", "PGM Toggle Output", " "},
};

constexpr int32_t kSerialBytes = 4;
constexpr int32_t kUserCodeByte = 7;
// Each button takes two bytes, command then parameter, so the four buttons fill bytes 12 to 19 of
// a record.
constexpr int32_t kFirstButtonByte = 12;
constexpr int32_t kUnsetDigit = 15;

std::string Hex(const uint8_t* bytes, int32_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string HexDigits(std::span<const int32_t> digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int32_t digit : digits) {
        // A value outside 0 to 15 becomes '?', which keeps the text's length but matches no
        // hexadecimal code.
        text += digit >= 0 && digit < 16 ? kDigits[digit] : '?';
    }
    return text;
}

}  // namespace

std::span<const RemoteButtonCommand> RemoteButtonCommands() {
    return kCommands;
}

int32_t FindButtonCommand(const std::string& code) {
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        if (code == kCommands[i].code) {
            return int32_t(i);
        }
    }
    return 0;
}

std::optional<RemoteView> FindRemote(std::span<const uint8_t> block, const std::string& code) {
    if (code.empty()) {
        return std::nullopt;
    }
    // Two digits share a byte, so "1234" is compared with two bytes and "123456" with three.
    const int32_t codeBytes = code.size() == 4 ? 2 : 3;
    for (int32_t i = 0; i < kRemoteRecordCount; ++i) {
        const size_t first = size_t(i) * kRemoteRecordBytes;
        // A record cut off by the end of the block is not read: 60 bytes hold two whole records.
        if (first + kRemoteRecordBytes > block.size()) {
            break;
        }
        const uint8_t* record = block.data() + first;
        if (Hex(record + kUserCodeByte, codeBytes) != code) {
            continue;
        }
        RemoteView view;
        view.serial = Hex(record, kSerialBytes);
        for (int32_t j = 0; j < kRemoteButtons; ++j) {
            view.commands[size_t(j)] = FindButtonCommand(Hex(record + kFirstButtonByte + 2 * j, 1));
            const uint8_t parameter = record[kFirstButtonByte + 2 * j + 1];
            if (parameter != 0) {
                char text[8];
                // Pads to two places, so 5 reads " 5"; 255 needs three characters and still fits
                // the buffer.
                std::snprintf(text, sizeof text, "%2d", parameter);
                view.parameters[size_t(j)] = text;
            }
        }
        return view;
    }
    return std::nullopt;
}

CodeClash CheckCodeClash(std::span<const int32_t> userCodes, int32_t user, int32_t length,
                         const std::string& typed, std::span<const int32_t> installerDigits) {
    // An unset code skips only the comparison with other users; the installer check below still
    // runs.
    const bool unset = typed == "FFFF" || typed == "FFFFFF";
    for (int32_t other = 0; other < kUserCount && !unset; ++other) {
        const size_t first = size_t(other) * kUserCodeDigits;
        if (other == user || first + size_t(length) > userCodes.size()) {
            continue;
        }
        if (HexDigits(userCodes.subspan(first, size_t(length))) == typed) {
            return CodeClash::OtherUser;
        }
    }
    std::string installer;
    for (int32_t i = 0; i < length && size_t(i) < installerDigits.size(); ++i) {
        installer += std::to_string(installerDigits[size_t(i)]);
    }
    // Reached only when no other user matched, so OtherUser wins if both would apply.
    return installer == typed ? CodeClash::InstallerCode : CodeClash::None;
}

void DefaultUserCodes(std::span<int32_t> userCodes, std::span<const int32_t> masterCode) {
    for (int32_t user = 0; user < kUserCount; ++user) {
        for (int32_t i = 0; i < kUserCodeDigits; ++i) {
            // Codes lie end to end, six values each: user index 1 owns values 6 to 11.
            const size_t at = size_t(user * kUserCodeDigits + i);
            if (at >= userCodes.size()) {
                return;
            }
            if (user == 0) {
                userCodes[at] = size_t(i) < masterCode.size() ? masterCode[size_t(i)] : 0;
            } else {
                userCodes[at] = i < 4 ? kUnsetDigit : 0;
            }
        }
    }
}

void ExtendUserCodes(std::span<int32_t> userCodes, std::span<const int32_t> masterSuffix) {
    for (int32_t user = 0; user < kUserCount; ++user) {
        // Starts at 4 so the first four digits stay; a suffix shorter than two values is filled up
        // with 0.
        for (int32_t i = 4; i < kUserCodeDigits; ++i) {
            const size_t at = size_t(user * kUserCodeDigits + i);
            if (at >= userCodes.size()) {
                return;
            }
            const size_t suffix = size_t(i - 4);
            userCodes[at] = user == 0 && suffix < masterSuffix.size() ? masterSuffix[suffix] : 0;
        }
    }
}

// The loop ranges join without a gap, so each text's position equals its number and the list has
// 58 items.
std::vector<std::string> UserOutputTexts() {
    std::vector<std::string> texts;
    char text[64];
    const auto add = [&texts, &text] { texts.emplace_back(text); };
    std::snprintf(text, sizeof text, "00 - None");
    add();
    for (int n = 1; n <= 5; ++n) {
        std::snprintf(text, sizeof text, "%02d - Onboard Output %d", n, n);
        add();
    }
    for (int n = 6; n <= 17; ++n) {
        // For n = 9 the offset is 3, giving Zone Expander 2 (3 / 2 + 1), Output 2 (3 % 2 + 1).
        std::snprintf(text, sizeof text, "%02d - Zone Expander %d, Output %d", n, (n - 6) / 2 + 1,
                      (n - 6) % 2 + 1);
        add();
    }
    for (int n = 18; n <= 33; ++n) {
        std::snprintf(text, sizeof text, "%02d - Output Expander %d, Output %d", n,
                      (n - 18) / 8 + 1, (n - 18) % 8 + 1);
        add();
    }
    for (int n = 34; n <= 41; ++n) {
        std::snprintf(text, sizeof text, "%02d - Keypad %d Output", n, n - 33);
        add();
    }
    for (int n = 42; n <= 57; ++n) {
        // Four outputs a hub: n = 47 has offset 5, giving Hub 2, Output 2.
        std::snprintf(text, sizeof text, "%02d - Skyra 2 Hub %d, I/O Module Output %d", n,
                      (n - 42) / 4 + 1, (n - 42) % 4 + 1);
        add();
    }
    return texts;
}

}  // namespace corvane::plugin::pages
