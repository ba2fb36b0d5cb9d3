/*
 * Turns commands into request texts and reply bytes back into typed values; the only state is the
 * partial frame a ReplyReader holds. The builders give the bare text, which the session wraps in a
 * frame before sending. On the way back Feed cuts one reply off the line, and the parser for the
 * command that was sent takes that reply's text. Each parser first demands the echoed command and
 * then a fitting length, so a late reply to another command gives nothing instead of wrong data.
 */
#include "protocol/qorm355/m355wire.h"

#include <cstdio>

#include "protocol/textframe.h"

namespace corvane::protocol::m355 {

namespace {

// No reply of this protocol is longer; a longer run of bytes is noise.
constexpr std::size_t kMaxReplyFrame = 128;

// The width is a minimum: 31 in 4 digits is "001F", but 256 in 2 digits becomes "100" and would
// shift the fields after it.
std::string Hex(int32_t value, int digits) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

// Only capitals count as hexadecimal letters, matching what Hex writes; 'a' gives -1.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// ParseRead passes two digits at a time, so the value stays within 0-255: "1F" gives 1 * 16 + 15 =
// 31.
std::optional<int32_t> HexNumber(std::string_view digits) {
    int32_t value = 0;
    for (const char c : digits) {
        const int digit = HexValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

// The data of a reply to `command`, or nothing when the text does not echo it.
std::optional<std::string_view> DataAfter(std::string_view text, std::string_view command) {
    // On a text shorter than the command, substr returns what there is, so the comparison fails
    // and the substr below never starts past the end. The result points into `text`, which must
    // outlive it.
    if (text.substr(0, command.size()) != command) {
        return std::nullopt;
    }
    return text.substr(command.size());
}

std::optional<bool> Digit01(char c) {
    if (c == '0' || c == '1') {
        return c == '1';
    }
    return std::nullopt;
}

}  // namespace

bool IsSendableCode(std::string_view code) {
    if (code.size() > kMaxCodeLength) {
        return false;
    }
    // An empty code passes. A comma is refused because LoginText puts the codes around one without
    // escaping, so another would move the border between them.
    for (const char c : code) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E ||
            c == ',') {
            return false;
        }
    }
    return true;
}

std::string LoginText(std::string_view code1, std::string_view code2) {
    std::string text(kLogin);
    text.append(code1).append(",").append(code2);
    return text;
}

std::string SetArmText(bool away, bool stay) {
    return std::string(kSetArm) + (away ? '1' : '0') + (stay ? '1' : '0');
}

std::string SetBypassText(const std::array<bool, kZoneCount>& bypassed) {
    std::string text(kSetBypass);
    for (const bool zone : bypassed) {
        text.push_back(zone ? '1' : '0');
    }
    return text;
}

// 32 bytes from address 32 are asked for as "N08002020".
std::string ReadText(int32_t address, int32_t count) {
    return std::string(kRead) + Hex(address, 4) + Hex(count, 2);
}

// The count field has two digits, so `bytes` may hold at most 255. The bytes 0x0A and 0xFF at
// address 0 give "N090000020AFF".
std::string WriteText(int32_t address, std::span<const uint8_t> bytes) {
    std::string text =
        std::string(kWrite) + Hex(address, 4) + Hex(static_cast<int32_t>(bytes.size()), 2);
    for (const uint8_t byte : bytes) {
        text += Hex(byte, 2);
    }
    return text;
}

// An empty frame_ means that no frame has begun; otherwise it holds everything since the STX, so a
// frame may be spread over several calls.
std::optional<Reply> ReplyReader::Feed(std::string_view bytes, std::size_t* taken) {
    std::size_t used = 0;
    std::optional<Reply> reply;
    while (used < bytes.size() && !reply) {
        const char c = bytes[used++];
        if (frame_.empty()) {
            if (c == kAck) {
                reply = Reply{Reply::Kind::Ack, {}};
            } else if (c == kNak) {
                reply = Reply{Reply::Kind::Nak, {}};
            } else if (c == kStx) {
                frame_.push_back(c);
            } else {
                reply = Reply{Reply::Kind::Foreign, {}};
            }
            continue;
        }
        frame_.push_back(c);
        if (c == kEtx) {
            // STX, two check characters and ETX are the least a frame can hold, and this test
            // keeps the subtraction below from wrapping round. The text "N020" arrives as 8 bytes,
            // which gives a dataLength of 4.
            if (frame_.size() < 4) {
                reply = Reply{Reply::Kind::BadFrame, {}};
            } else {
                const std::size_t dataLength = frame_.size() - 4;
                const bool sound = VerifyTextFrame(frame_, static_cast<int>(frame_.size()),
                                                   static_cast<int>(dataLength)) == kTextFrameSound;
                reply = sound ? Reply{Reply::Kind::Frame, frame_.substr(1, dataLength)}
                              : Reply{Reply::Kind::BadFrame, {}};
            }
            frame_.clear();
        } else if (frame_.size() > kMaxReplyFrame) {
            // Reached at byte 129 when that is not an ETX. Clearing the frame lets the next byte
            // start a new reply.
            reply = Reply{Reply::Kind::Foreign, {}};
            frame_.clear();
        }
    }
    if (taken != nullptr) {
        *taken = used;
    }
    return reply;
}

std::optional<LoginResult> ParseLogin(std::string_view text) {
    const auto data = DataAfter(text, kLogin);
    if (!data || data->size() != 1) {
        return std::nullopt;
    }
    switch ((*data)[0]) {
        case '0':
            return LoginResult::Accepted;
        case '1':
            return LoginResult::WrongCodes;
        case '3':
            return LoginResult::Locked;
        case '4':
            return LoginResult::InstallerBusy;
        // Any other character, '2' included, is no known result and counts as no valid login
        // reply.
        default:
            return std::nullopt;
    }
}

std::optional<IdentityReply> ParseIdentity(std::string_view text) {
    const auto data = DataAfter(text, kIdentity);
    // Accepts 25 to 30 characters of data, so at least one version character must follow the
    // identity.
    if (!data || data->size() <= kIdentityCharacters ||
        data->size() > kIdentityCharacters + kMaxVersionCharacters) {
        return std::nullopt;
    }
    return IdentityReply{std::string(data->substr(0, kIdentityCharacters)),
                         std::string(data->substr(kIdentityCharacters))};
}

std::optional<std::pair<bool, bool>> ParseArm(std::string_view text) {
    const auto data = DataAfter(text, kReadArm);
    // "N0410" means away set and stay clear. Both flags set is accepted here too.
    if (!data || data->size() != 2) {
        return std::nullopt;
    }
    const auto away = Digit01((*data)[0]);
    const auto stay = Digit01((*data)[1]);
    if (!away || !stay) {
        return std::nullopt;
    }
    return std::pair{*away, *stay};
}

std::optional<std::array<bool, kZoneCount>> ParseBypass(std::string_view text) {
    const auto data = DataAfter(text, kReadBypass);
    if (!data || data->size() != kZoneCount) {
        return std::nullopt;
    }
    std::array<bool, kZoneCount> zones{};
    for (int k = 0; k < kZoneCount; ++k) {
        const auto bypassed = Digit01((*data)[static_cast<std::size_t>(k)]);
        if (!bypassed) {
            return std::nullopt;
        }
        zones[static_cast<std::size_t>(k)] = *bypassed;
    }
    return zones;
}

std::optional<std::vector<uint8_t>> ParseRead(std::string_view text, int32_t address,
                                              int32_t count) {
    // The reply echoes the command and address but not the count, so only the first 7 characters
    // of the request are compared. This rejects the answer for another address.
    const auto data = DataAfter(text, ReadText(address, count).substr(0, 7));
    // A negative count must be caught before the cast, which would turn it into a huge size.
    if (!data || count < 0 || data->size() != static_cast<std::size_t>(count) * 2) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < data->size(); i += 2) {
        const auto value = HexNumber(data->substr(i, 2));
        if (!value) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(*value));
    }
    return bytes;
}

}  // namespace corvane::protocol::m355
