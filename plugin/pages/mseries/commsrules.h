// The rules of the M350's and the M355's communications pages: the telephone number's character
// coding, the reporting formats' stored codes and the account code's padding. Widget-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane::plugin::pages::mseries {

inline constexpr int32_t kM35xTelephoneLength = 16;
inline constexpr int32_t kM35xAccountCodeLength = 4;

// The number as the image holds it: one coded character a position, '0' after the last (a number
// of 16 characters has no end marker). Characters past 16 are dropped.
std::array<char, kM35xTelephoneLength> EncodeTelephone(const std::string& number);
// The number up to the first '0' or the end of the locations.
std::string DecodeTelephone(std::span<const char> stored);

// The M350's eight reporting formats: the stored code of an item, and the item a stored code
// selects (none for a code without one).
int32_t FormatCodeOfItem(int32_t item);
std::optional<int32_t> FormatItemOfCode(int32_t code);
inline constexpr int32_t kM35xContactIdCode = 6;

// An account code completed to four characters with '0' after it, so it is never half-written.
std::string PadAccountCode(const std::string& text);

}  // namespace corvane::plugin::pages::mseries
