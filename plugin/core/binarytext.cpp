/*
 * Converts between digit text and integers using unsigned arithmetic, so large values wrap instead
 * of overflowing.
 */
#include "plugin/core/binarytext.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace corvane::plugin {

int32_t BinaryTextToInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const size_t length = std::strlen(text);
    uint32_t sum = 0;
    for (size_t k = 0; k < length; ++k) {
        const char c = text[length - 1 - k];
        if (c < '0' || c > '9') {
            throw std::invalid_argument("'" + std::string(1, c) + "' is not a valid integer value");
        }
        // Positions from 32 on only add to bits above the 32 kept.
        if (k < 32) {
            // Thirty-two ones sum to 0xFFFFFFFF, which is returned as -1.
            sum += static_cast<uint32_t>(c - '0') << k;
        }
    }
    return static_cast<int32_t>(sum);
}

char IntToHexDigit(int32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    uint32_t rest = static_cast<uint32_t>(value);
    // Dividing until one digit is left keeps the leading one: 300 becomes 18, then 1, giving '1'.
    while (rest >= 16) {
        rest /= 16;
    }
    return kDigits[rest];
}

}  // namespace corvane::plugin
