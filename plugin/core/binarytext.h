// Digit-text conversions of the pages (access cards, users) and the event-log parser.
#pragma once

#include <cstdint>

namespace corvane::plugin {

// The NUL-terminated text read as binary digits: each character's value times 2 to the power of
// its position from the end, summed, low 32 bits ("0101" is 5; digits above 1 count with their
// value, so "21" is 5). An empty or null text gives 0. Throws std::invalid_argument for a
// character that is not a decimal digit.
int32_t BinaryTextToInt(const char* text);

// The first character of the value written in lower-case base 16 (a negative value as its 32-bit
// two's complement): '0'..'9', 'a'..'f' for 0 to 15.
char IntToHexDigit(int32_t value);

}  // namespace corvane::plugin
