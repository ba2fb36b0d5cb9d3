// The M350 text protocol as the panel reads and writes it: STX, command text, its CRC-8/MAXIM as
// two upper-case hexadecimal characters, ETX. A lone ACK byte answers a command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::panelsim {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kAck = 0x06;
inline constexpr char kNak = 0x15;

// CRC-8/MAXIM (reflected polynomial 0x8C, initial value 0, no final XOR).
uint8_t Crc8Maxim(std::string_view text);

// The two characters that carry a CRC value on the wire ("0A", never "a").
std::string CrcCharacters(uint8_t crc);

std::string BuildTextFrame(std::string_view text);

// Which letters a panel takes as hexadecimal digits.
enum class HexLetters { UpperOnly, EitherCase };

// The value of `count` hexadecimal digits of `text` from `at`, or -1 when one is missing or not a
// digit.
int HexNumber(std::string_view text, std::size_t at, std::size_t count, HexLetters letters);

// `value` as `digits` upper-case hexadecimal digits.
std::string HexText(int value, int digits);

// Cuts text frames out of a byte stream fed in any chunks. A frame runs from STX to the next ETX
// (the text itself may hold any other byte, even STX); a frame whose CRC does not match is
// reported as rejected.
class TextFrameReader {
public:
    struct Item {
        std::string text;
        bool crcValid = false;
    };

    std::vector<Item> Feed(std::span<const uint8_t> bytes);
    void Reset() { buffer_.clear(); }
    bool InFrame() const { return !buffer_.empty(); }

private:
    std::string buffer_;
};

}  // namespace corvane::panelsim
