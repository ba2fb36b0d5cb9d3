/*
 * Translates status bits to hexadecimal digits and back, without keeping state. Encoding fills in
 * zeros and so accepts any text, while decoding goes digit by digit through DigitBits and gives up
 * the whole result at the first bad digit.
 */
#include "protocol/qorm350/statusbits.h"

#include "common/core/hexbyteconv.h"

namespace corvane::protocol::m350 {

namespace {

constexpr std::size_t kGroup = 4;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string EncodeStatusBits(std::string_view bits) {
    std::string digits;
    for (std::size_t group = 0; group < kStatusBits; group += kGroup) {
        int value = 0;
        for (std::size_t i = 0; i < kGroup; ++i) {
            // The first character ends up as the highest bit: 1010 runs through 1, 2 and 5 to 10,
            // the digit A.
            value <<= 1;
            const std::size_t at = group + i;
            if (at < bits.size() && bits[at] == '1') {
                value |= 1;
            }
        }
        digits.push_back(kHexDigits[value]);
    }
    return digits;
}

std::optional<std::string> DigitBits(char digit) {
    if (!IsHexDigit(digit)) {
        return std::nullopt;
    }
    char text[] = {digit, '\0'};
    const int32_t value = common::HexToDec(text, 1);
    std::string bits(kGroup, '0');
    // Writes into the four characters the string already has.
    common::NibbleToBinaryText(value, bits.data());
    return bits;
}

std::optional<std::string> DecodeStatusDigits(std::string_view digits) {
    std::string bits;
    for (const char digit : digits) {
        const auto group = DigitBits(digit);
        if (!group) {
            return std::nullopt;
        }
        bits += *group;
    }
    return bits;
}

}  // namespace corvane::protocol::m350
