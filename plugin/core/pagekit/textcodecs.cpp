/*
 * Converts between the texts a page shows and the bytes or digits a location holds, one encode and
 * decode pair for each kind of text. HexValue and HexChar do the digit work for report codes,
 * digit runs and packed serial numbers, while telephone numbers and names have their own rules.
 * Bad input does not raise an error: it is dropped, replaced or counted as 0, depending on the
 * kind.
 */
#include "plugin/core/pagekit/textcodecs.h"

#include <algorithm>

namespace corvane::plugin::pagekit {

namespace {

int32_t HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

char HexChar(int32_t value) {
    // The mask lets callers pass a whole byte to get its low digit: 0x3F gives 'F'.
    return "0123456789ABCDEF"[value & 15];
}

// A character's index plus one is its stored code, so changing the order here changes the meaning
// of numbers already stored.
constexpr char kPhoneCharacters[] = "1234567890*#+=-";

}  // namespace

std::string PadReportCode(const std::string& text) {
    if (text.size() >= 2) {
        return text.substr(0, 2);
    }
    return std::string(2 - text.size(), '0') + text;
}

std::string ReportCodeText(uint8_t code) {
    return {HexChar(code >> 4), HexChar(code)};
}

uint8_t ReportCodeByte(const std::string& text) {
    const std::string padded = PadReportCode(text);
    // HexValue's -1 is raised to 0 so that it cannot disturb the other digit: "G5" gives 0x05.
    const int32_t high = std::max(HexValue(padded[0]), 0);
    const int32_t low = std::max(HexValue(padded[1]), 0);
    return uint8_t(high * 16 + low);
}

std::vector<uint8_t> EncodePhone(const std::string& text) {
    std::vector<uint8_t> codes(kPhoneLength, 0);
    size_t next = 0;
    for (char c : text) {
        const char* found = std::char_traits<char>::find(kPhoneCharacters, 15, c);
        if (found == nullptr || c == '\0') {
            continue;
        }
        // Checked only after the character is known to be dialled, so dropped ones such as spaces
        // use up no room.
        if (next == codes.size()) {
            break;
        }
        // '0' is at index 9 and is stored as 10.
        codes[next++] = uint8_t(found - kPhoneCharacters + 1);
    }
    return codes;
}

std::string DecodePhone(const std::vector<uint8_t>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size() && i < size_t(kPhoneLength); ++i) {
        // A code outside 1-15 is skipped and does not end the number: 1, 0, 2 reads as "12".
        if (codes[i] >= 1 && codes[i] <= 15) {
            text += kPhoneCharacters[codes[i] - 1];
        }
    }
    return text;
}

bool IsBlankNameMarker(const uint8_t* bytes, int32_t size) {
    if (size < kNameLength) {
        return false;
    }
    for (int32_t i = 0; i < kNameLength; ++i) {
        if (bytes[i] != 0xFF) {
            return false;
        }
    }
    // A location of exactly 12 bytes has no room for the zero; in a longer one, twelve 0xFF bytes
    // followed by anything else are an ordinary name.
    return size == kNameLength || bytes[kNameLength] == 0;
}

std::vector<uint8_t> EncodeName(const std::u16string& text, const std::u16string& shownDefault,
                                int32_t size) {
    std::vector<uint8_t> bytes(size_t(std::max(size, 0)), 0);
    // all_of is true for an empty text, so an empty name is stored as the marker too.
    const bool blank = std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });
    if (text == shownDefault || blank) {
        // The bytes after the twelfth stay 0 from the initial fill, which IsBlankNameMarker needs
        // in order to recognise the marker.
        std::fill_n(bytes.begin(), std::min<size_t>(kNameLength, bytes.size()), 0xFF);
        return bytes;
    }
    for (size_t i = 0; i < text.size() && i < bytes.size(); ++i) {
        bytes[i] = text[i] <= 0xFF ? uint8_t(text[i]) : uint8_t('?');
    }
    return bytes;
}

std::u16string DecodeName(const uint8_t* bytes, int32_t size, const std::u16string& shownDefault) {
    if (IsBlankNameMarker(bytes, size)) {
        return shownDefault;
    }
    std::u16string text;
    // The size bound ends a name that fills the location and so has no zero after it.
    for (int32_t i = 0; i < size && bytes[i] != 0; ++i) {
        text += char16_t(bytes[i]);
    }
    return text;
}

std::string DigitRunText(const int32_t* digits, int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        text += digits[i] >= 0 && digits[i] <= 15 ? HexChar(digits[i]) : '?';
    }
    return text;
}

std::vector<int32_t> DigitRun(const std::string& text, int32_t count) {
    std::vector<int32_t> digits(size_t(std::max(count, 0)), 0);
    for (size_t i = 0; i < text.size() && i < digits.size(); ++i) {
        digits[i] = std::max(HexValue(text[i]), 0);
    }
    return digits;
}

std::vector<uint8_t> PackBcd(const std::string& text, int32_t bytes) {
    // DigitRun pads or cuts to two digits a byte, so "123" in 2 bytes becomes 1, 2, 3, 0 and packs
    // as 0x12 0x30. The letters A to F are kept as digits 10 to 15.
    const std::vector<int32_t> digits = DigitRun(text, bytes * 2);
    std::vector<uint8_t> packed(size_t(std::max(bytes, 0)), 0);
    for (size_t k = 0; k < packed.size(); ++k) {
        packed[k] = uint8_t(digits[2 * k] * 16 + digits[2 * k + 1]);
    }
    return packed;
}

std::string UnpackBcd(const uint8_t* bytes, int32_t count) {
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
        text += HexChar(bytes[k] >> 4);
        text += HexChar(bytes[k]);
    }
    return text;
}

}  // namespace corvane::plugin::pagekit
