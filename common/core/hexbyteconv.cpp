#include "common/core/hexbyteconv.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace corvane::common {

namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";
constexpr int32_t kMaxHexToDecLength = 16;

// Leading blanks, an optional sign and the decimal digits that follow; anything else ends the
// number. The result is held to the 32-bit range instead of overflowing.
int32_t LeadingDecimalValue(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t HexDigitValue(char c) {
    const int32_t code = static_cast<signed char>(c);
    return code <= '9' ? code - 48 : code - 55;
}

uint8_t* HexTextToBytes(const char* source, uint8_t* destination) {
    const size_t length = std::strlen(source);
    // An odd text reads as if a '0' stood in front. Every byte is written only after the digits
    // it is made of have been read, so converting a buffer onto itself is safe.
    const bool odd = (length % 2) != 0;
    const size_t count = (length + 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int32_t high = (odd && i == 0) ? 0 : HexDigitValue(source[odd ? 2 * i - 1 : 2 * i]);
        const int32_t low = HexDigitValue(source[odd ? 2 * i : 2 * i + 1]);
        destination[i] = static_cast<uint8_t>(high * 16 + low);
    }
    destination[count] = 0;
    return destination;
}

int32_t HexToDec(char* text, int32_t length) {
    if (length > kMaxHexToDecLength) {
        throw std::runtime_error("HexToDec: Length > 16");
    }
    // Room for 16 characters, the '0' put before a single digit, and the terminator.
    char work[kMaxHexToDecLength + 2] = {};
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] >= 'a' && text[i] <= 'z') {
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
        }
        work[i] = text[i];
    }
    if (std::strlen(work) == 1) {
        work[1] = work[0];
        work[0] = '0';
    }
    uint8_t bytes[kMaxHexToDecLength] = {};
    HexTextToBytes(work, bytes);
    if (bytes[0] != 0) {
        return bytes[0];
    }
    return LeadingDecimalValue(work);
}

void BytesToHexText(const uint8_t* bytes, int32_t count, bool spaced, char* destination) {
    if (count < 1) {
        return;
    }
    char* out = destination;
    for (int32_t i = 0; i < count; ++i) {
        if (spaced && i > 0) {
            *out++ = ' ';
        }
        *out++ = kUpperDigits[bytes[i] >> 4];
        *out++ = kUpperDigits[bytes[i] & 0x0F];
    }
    *out++ = '\0';
    if (!spaced) {
        *out = '\0';
    }
}

void NibbleToBinaryText(int32_t value, char* destination) {
    if (value < 0 || value > 15) {
        return;
    }
    for (int bit = 0; bit < 4; ++bit) {
        destination[bit] = (value & (8 >> bit)) != 0 ? '1' : '0';
    }
}

void BinaryTextToHexDigit(char* destination, const char* source) {
    int32_t value = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if (source[bit] != '0' && source[bit] != '1') {
            return;
        }
        value = value * 2 + (source[bit] - '0');
    }
    destination[0] = kLowerDigits[value];
}

}  // namespace corvane::common
