// The M355 image in its three forms: the host's image and the transfer buffer hold one value 0 to
// 15 per location; the main window's working image, which the pages edit, holds each value as a
// hexadecimal digit character. The protocol library addresses bytes, two locations a byte.
// Widget-free.
#pragma once

#include <cstdint>

namespace corvane::plugin::m355 {

inline constexpr int32_t kImageLength = 260;  // locations 0 to 259
inline constexpr int32_t kLocationsPerByte = 2;

// destination[i] = the first character of source[i] written in base 16, upper case: '0' to '9'
// and 'A' to 'F' for 0 to 15 (a value of 16 or more gives the first of its two digits).
void ValuesToHexDigits(const uint8_t* source, uint8_t* destination, uint32_t n);

// destination[i] = the value of the digit character source[i]: '0' to '9' and 'A' to 'F' in
// either case give 0 to 15; any other character (the zero bytes of an empty image) gives 0.
void HexDigitsToValues(const uint8_t* source, uint8_t* destination, uint32_t n);

}  // namespace corvane::plugin::m355
