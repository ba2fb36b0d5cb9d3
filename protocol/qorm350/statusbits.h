// Panel and zone status as the M350 carries it: 16 bit characters ('0'/'1', four groups of four,
// most significant bit first) travel as four upper-case hexadecimal digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::protocol::m350 {

inline constexpr std::size_t kStatusBits = 16;
inline constexpr std::size_t kStatusDigits = 4;

// The four digits of the first 16 bit characters; any character other than '1' counts as 0, and
// a text that ends early counts its missing characters as 0.
std::string EncodeStatusBits(std::string_view bits);

// The four bit characters of one hexadecimal digit (either case), or nothing for another
// character.
std::optional<std::string> DigitBits(char digit);

// The 4 x digits.size() bit characters of the digits, or nothing when one is not hexadecimal.
std::optional<std::string> DecodeStatusDigits(std::string_view digits);

}  // namespace corvane::protocol::m350
