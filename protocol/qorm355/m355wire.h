// The M355 commands inside the shared text frame, and how their replies are recognised. Pure
// functions of texts and bytes: no transport, no clock.
//
// Requests (the frame's text):
//   "N00"                        goodbye; no reply
//   "N01"                        keep-alive; ACK
//   "N02" code1 "," code2        login; frame "N02" + result digit (0 accepted, 1 wrong codes,
//                                3 locked, 4 installer busy)
//   "N03"                        identity; frame "N03" + 24 identity characters + version text
//   "N04"                        arm state; frame "N04" + away digit + stay digit ('0' or '1')
//   "N05" away stay              set the arm state; ACK or NAK
//   "N06"                        bypass map; frame "N06" + 8 characters '0'/'1', zone 1 first
//   "N07" 8 characters           set the bypass map; ACK or NAK
//   "N08" AAAA CC                read CC bytes from address AAAA (hexadecimal); frame "N08" AAAA
//                                + two digits a byte, high nibble first
//   "N09" AAAA CC data           write CC bytes at AAAA, data as in the read reply; ACK or NAK
// Every command but N00 to N02 needs a login first; the panel answers NAK to anything it
// refuses, cannot parse, or whose CRC is wrong.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::protocol::m355 {

inline constexpr char kNak = 0x15;

// The panel's memory: the 130 bytes of the programming image, then the event log up to 511.
inline constexpr int32_t kPanelBytes = 512;
// Bytes carried by one read or write request.
inline constexpr int32_t kChunkBytes = 32;
inline constexpr int kZoneCount = 8;
// Characters of the identity before the version text, and the longest version text.
inline constexpr std::size_t kIdentityCharacters = 24;
inline constexpr std::size_t kMaxVersionCharacters = 6;
// Each login code holds at most this many characters.
inline constexpr std::size_t kMaxCodeLength = 16;

inline constexpr char kGoodbye[] = "N00";
inline constexpr char kKeepAlive[] = "N01";
inline constexpr char kLogin[] = "N02";
inline constexpr char kIdentity[] = "N03";
inline constexpr char kReadArm[] = "N04";
inline constexpr char kSetArm[] = "N05";
inline constexpr char kReadBypass[] = "N06";
inline constexpr char kSetBypass[] = "N07";
inline constexpr char kRead[] = "N08";
inline constexpr char kWrite[] = "N09";

// Login results as the panel sends them.
enum class LoginResult { Accepted, WrongCodes, Locked, InstallerBusy };

// A code can travel when it is at most kMaxCodeLength printable characters without a comma.
bool IsSendableCode(std::string_view code);
std::string LoginText(std::string_view code1, std::string_view code2);
std::string SetArmText(bool away, bool stay);
// `bypassed[k]` for zone k + 1.
std::string SetBypassText(const std::array<bool, kZoneCount>& bypassed);
std::string ReadText(int32_t address, int32_t count);
// `bytes` are whole panel bytes (0-255).
std::string WriteText(int32_t address, std::span<const uint8_t> bytes);

// One reply as it came off the line.
struct Reply {
    enum class Kind { Ack, Nak, Frame, BadFrame, Foreign };
    Kind kind = Kind::Foreign;
    std::string text;  // the frame's text (Frame only)
};

// Cuts one reply out of the bytes received so far, fed in any chunks: a lone ACK or NAK, or a
// frame from STX to ETX whose CRC is checked. Bytes before an STX that are neither ACK nor NAK
// make a Foreign reply; a frame longer than any reply is Foreign too.
class ReplyReader {
public:
    // Takes bytes until a reply is whole and answers it; the bytes after it are not taken.
    // Answers nothing while the reply is still incomplete.
    std::optional<Reply> Feed(std::string_view bytes, std::size_t* taken = nullptr);
    void Reset() { frame_.clear(); }

private:
    std::string frame_;
};

// Parsers of the data after the echoed command; nothing when the text is not such a reply.
std::optional<LoginResult> ParseLogin(std::string_view text);
struct IdentityReply {
    std::string identity;  // kIdentityCharacters characters
    std::string version;   // 1 to kMaxVersionCharacters characters
};
std::optional<IdentityReply> ParseIdentity(std::string_view text);
// Away and stay flags.
std::optional<std::pair<bool, bool>> ParseArm(std::string_view text);
std::optional<std::array<bool, kZoneCount>> ParseBypass(std::string_view text);
// The bytes of a read reply for exactly `count` bytes at `address`.
std::optional<std::vector<uint8_t>> ParseRead(std::string_view text, int32_t address,
                                              int32_t count);

}  // namespace corvane::protocol::m355
