// The text frame of the M350 and M355 protocols: STX, the command text, its CRC-8/MAXIM as two
// upper-case hexadecimal characters, ETX. Replies are a lone ACK or such a frame around a few data
// characters, and are taken as NUL-terminated text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::protocol {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kAck = 0x06;
// STX, two CRC characters and ETX around the text.
inline constexpr int32_t kTextFrameOverhead = 4;

// The frame is built in a 1024-byte buffer: a text holds at most 1020 characters.
inline constexpr std::size_t kMaxFrameText = 1020;

// Faults of VerifyTextFrame, in the order it tests them.
inline constexpr int kTextFrameSound = 0;
inline constexpr int kTextFrameWrongSize = 1;
inline constexpr int kTextFrameEmpty = 2;
inline constexpr int kTextFrameNoStxOrEtx = 3;
inline constexpr int kTextFrameBadCrc = 4;

// CRC-8/MAXIM: reflected polynomial 0x8C, initial value 0, no final XOR.
uint8_t Crc8Maxim(std::string_view text);

// The two characters that carry a CRC on the wire, high digit first ("0A", never "a").
std::string CrcText(uint8_t crc);

// STX, the text, its CRC characters, ETX. Raises ProtocolError for a text above kMaxFrameText.
std::string BuildTextFrame(std::string_view text);

// Checks a reply against the frame of `dataLength` characters it should be. `reply` is the text
// up to its first NUL. Codes: kTextFrameWrongSize when its length is not `expectedLength` or it is
// too short to hold the data and the CRC, kTextFrameEmpty, kTextFrameNoStxOrEtx, kTextFrameBadCrc,
// else kTextFrameSound.
int VerifyTextFrame(std::string_view reply, int expectedLength, int dataLength);

// The reply as the panel's text: the bytes up to the first NUL among the `count` received.
std::string_view ReplyText(const char* buffer, int32_t count);

}  // namespace corvane::protocol
