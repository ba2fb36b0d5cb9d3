// Values the M-series keep as one digit a byte: codes of decimal or hexadecimal digits, serial
// numbers with their digit pairs swapped, clock times as four digits, and the per-zone flags kept
// in the low nibbles of a byte pair. Digits are the values the location store reads (one a byte).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::plugin::pagekit {

// Each digit as its decimal character; a digit outside 0-9 is written '0'.
std::string DecimalCodeText(std::span<const int32_t> digits);
// Each digit's decimal text joined, whatever its size (255 gives "255").
std::string JoinedDecimalText(std::span<const int32_t> digits);
// Each digit in upper-case hexadecimal without leading zeros (10 gives "A", 26 gives "1A").
std::string HexCodeText(std::span<const int32_t> digits);

// Appends '0' until the text has `count` characters; a longer text is returned unchanged.
std::string PadWithZeros(std::string text, int32_t count);
// Puts '0' in front until the text has `count` characters; a longer text is returned unchanged.
std::string PadWithZerosInFront(std::string text, int32_t count);

// The values of the text's first `count` characters as decimal (or hexadecimal, either case)
// digits, the text padded with '0' first; nullopt when any of them is no such digit.
std::optional<std::vector<int32_t>> DecimalDigitsOf(const std::string& text, int32_t count);
std::optional<std::vector<int32_t>> HexDigitsOf(const std::string& text, int32_t count);

// Swaps the digits of each pair (c1 c2 c3 c4 -> c2 c1 c4 c3); an odd last digit stays.
std::vector<int32_t> SwapPairs(std::span<const int32_t> digits);

// A time of day as four digits: hour units, hour tens, minute units, minute tens.
struct ClockTime {
    int32_t hour = 0;
    int32_t minute = 0;
    bool operator==(const ClockTime&) const = default;
};
// The hours are the decimal texts of the tens and units joined, the minutes the same; nullopt
// when they are no time of day (hours above 23, minutes above 59).
std::optional<ClockTime> DecodeTimeDigits(std::span<const int32_t> digits);
std::vector<int32_t> EncodeTimeDigits(const ClockTime& time);

// A value 0-15 as its hexadecimal character, '0'-'9' then 'a'-'f' or 'A'-'F'; 0 for any other
// value.
uint8_t HexDigitCharacter(int32_t value, bool upperCase);
// A time of day as four hexadecimal characters: minute low and high digit, hour low and high
// digit, in upper case (23:59 is "B371").
std::array<uint8_t, 4> EncodeHexTime(const ClockTime& time);
// nullopt when a character is no hexadecimal digit (either case) or the hours are above 23 or the
// minutes above 59.
std::optional<ClockTime> DecodeHexTime(std::span<const uint8_t, 4> characters);

// An output event's byte: 0 for no output, else output + 5 x action (outputs 1-5; actions 0
// Pulsed, 1 Port High, 2 Port Low).
struct OutputAssignment {
    int32_t output = 0;
    int32_t action = 0;
    bool operator==(const OutputAssignment&) const = default;
};
inline constexpr int32_t kOutputCount = 5;
int32_t EncodeOutputAssignment(const OutputAssignment& assignment);
// nullopt for 0 (no output). A value above 15 gives an action no list holds.
std::optional<OutputAssignment> DecodeOutputAssignment(int32_t value);

// Flags of zones 1-8 in the low nibbles of a byte pair: zones 1-4 in the first byte, 5-8 in the
// second, at bit (zone - 1) mod 4. The high nibbles are never touched.
struct NibbleFlag {
    int32_t byte;  // 0 or 1
    int32_t bit;
    bool operator==(const NibbleFlag&) const = default;
};
NibbleFlag ZoneNibbleFlag(int32_t zone);
bool NibbleFlagSet(std::span<const uint8_t> pair, int32_t zone);
void SetNibbleFlag(std::span<uint8_t> pair, int32_t zone, bool set);

}  // namespace corvane::plugin::pagekit
