// One 4-bit value as four '0'/'1' characters, most significant bit first ("1010" is 10): the
// form in which the M350's status and option digits are read and written bit by bit.
#pragma once

#include <array>
#include <cstdint>

namespace corvane::plugin::m350 {

class Kestonibble {
public:
    Kestonibble() = default;
    // The characters are taken as they are.
    explicit Kestonibble(const char* bits);
    explicit Kestonibble(int32_t value) { NibbleToBitText(value); }

    // Sets the characters from a value 0 to 15; a value outside that range changes nothing.
    void NibbleToBitText(int32_t value);
    // 8 x c0 + 4 x c1 + 2 x c2 + c3, each character read as a decimal digit (anything else as 0).
    int32_t BitTextToNibble() const;
    // The four characters, in order, to `out` (no terminator).
    void CopyBitText(char* out) const;
    // The four characters, last first, to `out` (no terminator).
    void CopyReversed(char* out) const;

    const std::array<char, 4>& Bits() const { return bits_; }

private:
    std::array<char, 4> bits_{'0', '0', '0', '0'};
};

// The zone's (1-8) bit in a digit of four zones, and the digit with that bit set or cleared,
// edited as bit text; a value that is no digit reads as no bit set.
bool ZoneBitOf(int32_t value, int32_t zone);
int32_t WithZoneBit(int32_t value, int32_t zone, bool set);

}  // namespace corvane::plugin::m350
