/*
 * Converts between digit values and the forms that pages show or panels store: code text, clock
 * times, output assignments and zone flags. Decoders that can meet bad input answer nullopt, while
 * the text builders produce something for every value. Times are stored low digit first, so each
 * encoder and its decoder must keep the same order.
 */
#include "plugin/core/pagekit/digitcodecs.h"

#include "plugin/core/pagekit/directaddressstore.h"

namespace corvane::plugin::pagekit {

namespace {

std::optional<std::vector<int32_t>> DigitsOfPadded(const std::string& text, int32_t count,
                                                   int32_t base) {
    // Short text is filled with zeros at the end, so the loop can index `count` characters;
    // characters beyond `count` are not looked at.
    const std::string padded = PadWithZeros(text, count);
    std::vector<int32_t> digits;
    for (int32_t i = 0; i < count; ++i) {
        const char c = padded[size_t(i)];
        int32_t value = -1;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        }
        // Letters are converted whatever the base and refused here: 'A' is 10, valid in base 16
        // but not in base 10.
        if (value < 0 || value >= base) {
            return std::nullopt;
        }
        digits.push_back(value);
    }
    return digits;
}

std::optional<int32_t> JoinedNumber(int32_t tens, int32_t units) {
    if (tens < 0 || units < 0) {
        return std::nullopt;
    }
    // The digits are joined as text, not added: 2 and 3 give 23, while 1 and 12 give 112, which
    // the caller's range check refuses. The limit of four characters keeps std::stoi within range.
    const std::string text = std::to_string(tens) + std::to_string(units);
    return text.size() > 4 ? std::nullopt : std::optional<int32_t>(std::stoi(text));
}

}  // namespace

std::string DecimalCodeText(std::span<const int32_t> digits) {
    std::string text;
    for (int32_t digit : digits) {
        // A value outside 0 to 9 shows as '0', so the text keeps one character per digit.
        text += digit >= 0 && digit <= 9 ? char('0' + digit) : '0';
    }
    return text;
}

std::string JoinedDecimalText(std::span<const int32_t> digits) {
    std::string text;
    for (int32_t digit : digits) {
        // Values are written in full, so 12 adds two characters.
        text += std::to_string(digit);
    }
    return text;
}

std::string HexCodeText(std::span<const int32_t> digits) {
    static constexpr char kUpperHex[] = "0123456789ABCDEF";
    std::string text;
    for (int32_t digit : digits) {
        std::string one;
        uint32_t value = uint32_t(digit);
        // The body runs once even for zero, giving "0"; 26 gives "1A". The unsigned conversion
        // lets a negative value finish too: -1 gives "FFFFFFFF".
        do {
            one.insert(one.begin(), kUpperHex[value % 16]);
            value /= 16;
        } while (value != 0);
        text += one;
    }
    return text;
}

std::string PadWithZeros(std::string text, int32_t count) {
    // "12" padded to 4 becomes "1200"; longer text is not cut.
    while (int32_t(text.size()) < count) {
        text += '0';
    }
    return text;
}

std::string PadWithZerosInFront(std::string text, int32_t count) {
    // "12" padded to 4 becomes "0012". The test also keeps the unsigned subtraction from wrapping
    // on longer text.
    if (int32_t(text.size()) < count) {
        text.insert(0, size_t(count) - text.size(), '0');
    }
    return text;
}

std::optional<std::vector<int32_t>> DecimalDigitsOf(const std::string& text, int32_t count) {
    return DigitsOfPadded(text, count, 10);
}

std::optional<std::vector<int32_t>> HexDigitsOf(const std::string& text, int32_t count) {
    return DigitsOfPadded(text, count, 16);
}

std::vector<int32_t> SwapPairs(std::span<const int32_t> digits) {
    std::vector<int32_t> swapped(digits.begin(), digits.end());
    // An odd last digit stays in place: 1, 2, 3 becomes 2, 1, 3.
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) {
        std::swap(swapped[i], swapped[i + 1]);
    }
    return swapped;
}

std::optional<ClockTime> DecodeTimeDigits(std::span<const int32_t> digits) {
    if (digits.size() < 4) {
        return std::nullopt;
    }
    // The units come before the tens, so 23:59 is held as 3, 2, 9, 5.
    const auto hour = JoinedNumber(digits[1], digits[0]);
    const auto minute = JoinedNumber(digits[3], digits[2]);
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    return ClockTime{*hour, *minute};
}

std::vector<int32_t> EncodeTimeDigits(const ClockTime& time) {
    return {time.hour % 10, time.hour / 10, time.minute % 10, time.minute / 10};
}

uint8_t HexDigitCharacter(int32_t value, bool upperCase) {
    if (value < 0 || value > 15) {
        // The answer is a zero byte, not the character '0'.
        return 0;
    }
    return uint8_t((upperCase ? "0123456789ABCDEF" : "0123456789abcdef")[value]);
}

std::array<uint8_t, 4> EncodeHexTime(const ClockTime& time) {
    // Minutes come first, low digit first: 23:59 is 0x17 and 0x3B, stored as 'B', '3', '7', '1'.
    return {HexDigitCharacter(time.minute % 16, true), HexDigitCharacter(time.minute / 16, true),
            HexDigitCharacter(time.hour % 16, true), HexDigitCharacter(time.hour / 16, true)};
}

std::optional<ClockTime> DecodeHexTime(std::span<const uint8_t, 4> characters) {
    // Two characters, high first; -1 when either is no digit.
    const auto pair = [](uint8_t high, uint8_t low) {
        const int32_t h = DigitOfByte(DigitForm::HexCharacter, high);
        const int32_t l = DigitOfByte(DigitForm::HexCharacter, low);
        return h < 0 || l < 0 ? -1 : h * 16 + l;
    };
    const int32_t minute = pair(characters[1], characters[0]);
    const int32_t hour = pair(characters[3], characters[2]);
    if (minute < 0 || hour < 0 || minute > 59 || hour > 23) {
        return std::nullopt;
    }
    return ClockTime{hour, minute};
}

int32_t EncodeOutputAssignment(const OutputAssignment& assignment) {
    // Outputs count from 1 to kOutputCount, which leaves value 0 free to mean no assignment.
    return assignment.action * kOutputCount + assignment.output;
}

std::optional<OutputAssignment> DecodeOutputAssignment(int32_t value) {
    if (value == 0) {
        return std::nullopt;
    }
    // The last output of an action leaves remainder 0, so it is mapped back to kOutputCount;
    // subtracting it then gives the right action.
    const int32_t output = value % kOutputCount == 0 ? kOutputCount : value % kOutputCount;
    return OutputAssignment{output, (value - output) / kOutputCount};
}

NibbleFlag ZoneNibbleFlag(int32_t zone) {
    // Zones count from 1, four to a byte: zone 6 is byte 1, bit 1. A two-byte pair therefore
    // covers zones 1 to 8.
    return {(zone - 1) / 4, (zone - 1) % 4};
}

bool NibbleFlagSet(std::span<const uint8_t> pair, int32_t zone) {
    const NibbleFlag flag = ZoneNibbleFlag(zone);
    return (pair[size_t(flag.byte)] >> flag.bit) & 1;
}

void SetNibbleFlag(std::span<uint8_t> pair, int32_t zone, bool set) {
    const NibbleFlag flag = ZoneNibbleFlag(zone);
    uint8_t& byte = pair[size_t(flag.byte)];
    // Only this zone's bit changes; the upper half of the byte keeps its value.
    byte = set ? uint8_t(byte | (1u << flag.bit)) : uint8_t(byte & ~(1u << flag.bit));
}

}  // namespace corvane::plugin::pagekit
