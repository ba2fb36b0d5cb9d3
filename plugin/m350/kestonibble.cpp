/*
 * Turns a digit of 0 to 15 into four '0'/'1' characters and back, so that the zone helpers can
 * read or change one zone's bit by its position in the text.
 */
#include "plugin/m350/kestonibble.h"

namespace corvane::plugin::m350 {

namespace {

int32_t DigitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

Kestonibble::Kestonibble(const char* bits) {
    for (int i = 0; i < 4; ++i) {
        bits_[i] = bits[i];
    }
}

void Kestonibble::NibbleToBitText(int32_t value) {
    if (value < 0 || value > 15) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        bits_[i] = (value & (8 >> i)) != 0 ? '1' : '0';
    }
}

int32_t Kestonibble::BitTextToNibble() const {
    return 8 * DigitValue(bits_[0]) + 4 * DigitValue(bits_[1]) + 2 * DigitValue(bits_[2]) +
           DigitValue(bits_[3]);
}

void Kestonibble::CopyBitText(char* out) const {
    for (int i = 0; i < 4; ++i) {
        out[i] = bits_[i];
    }
}

void Kestonibble::CopyReversed(char* out) const {
    for (int i = 0; i < 4; ++i) {
        out[i] = bits_[3 - i];
    }
}

// Zone 1 sits at index 3, the lowest bit, and zone 4 at index 0; zone 5 wraps round to index 3 of
// its own digit.
bool ZoneBitOf(int32_t value, int32_t zone) {
    return Kestonibble(value).Bits()[size_t(3 - (zone - 1) % 4)] == '1';
}

// A value outside 0 to 15 starts from "0000", so the result then holds at most this zone's bit.
int32_t WithZoneBit(int32_t value, int32_t zone, bool set) {
    std::array<char, 4> bits = Kestonibble(value).Bits();
    bits[size_t(3 - (zone - 1) % 4)] = set ? '1' : '0';
    return Kestonibble(bits.data()).BitTextToNibble();
}

}  // namespace corvane::plugin::m350
