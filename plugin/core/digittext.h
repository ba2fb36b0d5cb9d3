// Digit codes as the programming pages show them.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::plugin {

// Number of digit codes in a stored telephone number.
inline constexpr int32_t kPhoneDigitCount = 24;

// Appends the characters of the kPhoneDigitCount codes at `digits` (one code a byte: 1-9 the
// digit, 10 '0', 11 '*', 12 '#', 13 '+', 14 '=', 15 '-'; any other code, 0 included, adds
// nothing, so a 0 in the middle is skipped) and returns `text`. The text is not cleared first.
std::string& PhoneDigitsToText(std::string& text, const uint8_t* digits);

// '0'..'9' give 0..9; every other character gives 0.
int32_t DigitToInt(char c);

}  // namespace corvane::plugin
