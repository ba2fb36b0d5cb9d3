/*
 * Turns stored digit codes into display characters and digit characters into numbers.
 */
#include "plugin/core/digittext.h"

namespace corvane::plugin {

std::string& PhoneDigitsToText(std::string& text, const uint8_t* digits) {
    static constexpr char kSymbols[] = "0*#+=-";  // codes 10 to 15
    for (int32_t i = 0; i < kPhoneDigitCount; ++i) {
        const auto code = static_cast<int8_t>(digits[i]);
        if (code >= 1 && code <= 9) {
            text.push_back(static_cast<char>('0' + code));
        } else if (code >= 10 && code <= 15) {
            // Code 12 picks index 2, '#'; the codes 5, 0, 10, 12 therefore append "50#".
            text.push_back(kSymbols[code - 10]);
        }
    }
    return text;
}

int32_t DigitToInt(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace corvane::plugin
