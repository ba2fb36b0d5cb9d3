/*
 * Converts location by location, through a digit table one way and by character ranges the other.
 */
#include "plugin/m355/hexdigitimage.h"

namespace corvane::plugin::m355 {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

uint8_t DigitValue(uint8_t c) {
    if (c >= '0' && c <= '9') {
        return uint8_t(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return uint8_t(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return uint8_t(c - 'a' + 10);
    }
    return 0;
}

}  // namespace

void ValuesToHexDigits(const uint8_t* source, uint8_t* destination, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t value = source[i];
        // The shift keeps the index within the 16 digits: 10 gives 'A', while 47 is 2F in base 16
        // and gives '2'.
        destination[i] = uint8_t(kDigits[value < 16 ? value : value >> 4]);
    }
}

void HexDigitsToValues(const uint8_t* source, uint8_t* destination, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        destination[i] = DigitValue(source[i]);
    }
}

}  // namespace corvane::plugin::m355
