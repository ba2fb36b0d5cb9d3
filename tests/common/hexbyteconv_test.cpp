/*
 * Pins the conversions between bytes, hexadecimal text and four-bit binary text down to the exact
 * bytes written. The writing functions get no buffer size from their caller, so the tests fill the
 * buffers beforehand and check that whatever lies behind the result is unchanged. Letter case
 * matters: HexToDec raises its input to upper case in place, HexTextToBytes takes upper-case
 * digits as they stand, and BinaryTextToHexDigit answers in lower case. The round trips hold the
 * paired functions to the same conventions.
 */
#include "common/core/hexbyteconv.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace corvane::common;

namespace {

// Fill value for output buffers. None of the expected results contains it, so a position that
// still holds it was not written.
constexpr uint8_t kGuard = 0xA5;

// Carries the text after the call as well, because HexToDec rewrites its input.
struct HexToDecCase {
    const char* text;
    int32_t length;
    int32_t value;
    const char* textAfter;
};

// A non-zero first pair is the whole result, read as hexadecimal: "1234" gives 0x12, which is 18.
// If the first pair is zero, the text is read as a decimal number instead: "0012" gives 12, and
// "00AB" gives 0. A length of zero or less gives 0 and leaves the text unchanged.
TEST(HexToDecTest, ValueOfTheFirstByteOrTheDecimalReading) {
    const HexToDecCase cases[] = {
        {"f", 1, 15, "F"},
        {"0", 1, 0, "0"},
        {"7F", 2, 127, "7F"},
        {"ff", 2, 255, "FF"},
        {"1234", 4, 18, "1234"},
        {"0012", 4, 12, "0012"},
        {"00AB", 4, 0, "00AB"},
        {"abcd", 2, 171, "ABcd"},  // only the first `length` characters change
        {"12", 0, 0, "12"},
        {"12", -3, 0, "12"},
        {"0000000000000010", 16, 10, "0000000000000010"},
        {"123456789abcdef0", 16, 0x12, "123456789ABCDEF0"},
        // A zero first byte beyond the 32-bit range is held at the largest value.
        {"0099999999999999", 16, INT32_MAX, "0099999999999999"},
    };
    for (const auto& c : cases) {
        // A writable copy, since the string literal in the table must not be modified.
        std::string text = c.text;
        EXPECT_EQ(HexToDec(text.data(), c.length), c.value) << c.text << " / " << c.length;
        EXPECT_EQ(text, c.textAfter) << c.text;
    }
}

TEST(HexToDecTest, LengthAboveSixteenThrowsAndLeavesTheTextAlone) {
    std::string text = "abcdefabcdefabcdef";
    try {
        HexToDec(text.data(), 17);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "HexToDec: Length > 16");
    }
    // The unchanged lower case shows that the length is checked before the upper-casing starts.
    EXPECT_EQ(text, "abcdefabcdefabcdef");
}

// Characters up to '9' have 48 subtracted, later ones 55. So 'a' (97) gives 42, ':' (58) gives 3,
// and '\xFF', which is -1 as a signed byte, gives -49.
TEST(HexDigitValueTest, UncheckedDigitArithmetic) {
    const std::pair<char, int32_t> cases[] = {
        {'0', 0},  {'9', 9}, {'A', 10}, {'F', 15},
        {'a', 42}, {':', 3}, {'G', 16}, {'\xFF', -49},  // not validated; bytes are signed
    };
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(HexDigitValue(c), value) << static_cast<int>(c);
    }
}

struct HexTextCase {
    const char* text;
    std::vector<uint8_t> bytes;
};

// With an odd number of digits the first one stands alone, so "ABC" becomes 0A BC.
TEST(HexTextToBytesTest, WritesThePairsAndOneNulAndNothingMore) {
    const HexTextCase cases[] = {
        {"ABC", {0x0A, 0xBC}}, {"", {}}, {"1", {0x01}}, {"00FF10", {0x00, 0xFF, 0x10}},
        {"G1", {0x01}},  // 'G' counts 16: (16 * 16 + 1) modulo 256
        {"ab", {0xCB}},  // lower case is not hexadecimal here: 42 * 16 + 43
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 16> buffer;
        buffer.fill(kGuard);
        EXPECT_EQ(HexTextToBytes(c.text, buffer.data()), buffer.data());
        std::vector<uint8_t> expected = c.bytes;
        expected.push_back(0);
        // Behind the bytes and their NUL the rest of the buffer must still be guard bytes.
        expected.resize(buffer.size(), kGuard);
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end()), expected) << c.text;
    }
}

// Sharing one buffer works because two digits shrink to one byte, so writing does not overtake
// reading. Three digits need two bytes and a NUL, which fit in the four characters of "ABC".
TEST(HexTextToBytesTest, ConvertsABufferOntoItself) {
    char buffer[] = "ABC";
    HexTextToBytes(buffer, reinterpret_cast<uint8_t*>(buffer));
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 3), (std::vector<uint8_t>{0x0A, 0xBC, 0x00}));
}

struct HexWriteCase {
    std::vector<uint8_t> bytes;
    int32_t count;
    bool spaced;
    std::string written;  // every byte written, NULs included
};

// Spaced text takes 3 * count bytes, the last separator place holding the NUL: two bytes give 6.
// Unspaced text takes 2 * count + 2 bytes because two NULs follow it. A count of zero or less
// writes nothing, not even a NUL, so callers cannot rely on a terminated text then.
TEST(BytesToHexTextTest, WritesExactlyTheDocumentedBytes) {
    const HexWriteCase cases[] = {
        {{0x0A, 0xFF}, 2, true, std::string("0A FF\0", 6)},
        {{0x0A, 0xFF}, 2, false, std::string("0AFF\0\0", 6)},
        {{0x7F}, 1, true, std::string("7F\0", 3)},
        {{0x7F}, 1, false, std::string("7F\0\0", 4)},
        {{0x00, 0x9C, 0xE1}, 3, true, std::string("00 9C E1\0", 9)},
        {{0x0A}, 0, true, ""},
        {{0x0A}, 0, false, ""},
        {{0x0A}, -1, false, ""},
    };
    for (const auto& c : cases) {
        std::string buffer(16, static_cast<char>(kGuard));
        BytesToHexText(c.bytes.data(), c.count, c.spaced, buffer.data());
        std::string expected = c.written;
        expected.resize(buffer.size(), static_cast<char>(kGuard));
        EXPECT_EQ(buffer, expected) << "count " << c.count << " spaced " << c.spaced;
    }
}

// Covers all 256 byte values. It depends on BytesToHexText writing upper-case digits, as
// HexTextToBytes would misread lower-case ones.
TEST(BytesToHexTextTest, RoundTripsThroughHexTextToBytes) {
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    // 512 digits and the two NULs of the unspaced form.
    std::vector<char> text(2 * bytes.size() + 2);
    BytesToHexText(bytes.data(), static_cast<int32_t>(bytes.size()), false, text.data());
    // One extra byte for the NUL that HexTextToBytes appends, removed again before the comparison.
    std::vector<uint8_t> back(bytes.size() + 1);
    HexTextToBytes(text.data(), back.data());
    back.pop_back();
    EXPECT_EQ(back, bytes);
}

// NibbleToBinaryText writes four characters and no NUL, with dots for values outside 0 to 15; the
// fifth dot in the buffer must survive. In the other direction a character other than 0 or 1, or a
// text that ends early, gives a single dot.
TEST(NibbleTextTest, FourBitTextsBothWays) {
    const std::pair<int32_t, const char*> nibbles[] = {
        {0, "0000"}, {5, "0101"}, {10, "1010"}, {15, "1111"}, {16, "...."}, {-1, "...."},
    };
    for (const auto& [value, text] : nibbles) {
        char buffer[] = ".....";
        NibbleToBinaryText(value, buffer);
        EXPECT_EQ(std::string(buffer), std::string(text) + ".") << value;
    }
    const std::pair<const char*, char> digits[] = {
        {"1010", 'a'}, {"0000", '0'}, {"1001", '9'}, {"1111", 'f'},
        {"10x0", '.'}, {"2000", '.'}, {"10", '.'},   {"", '.'},
    };
    for (const auto& [text, digit] : digits) {
        char buffer[] = "..";
        BinaryTextToHexDigit(buffer, text);
        EXPECT_EQ(buffer[0], digit) << text;
        EXPECT_EQ(buffer[1], '.') << text;
    }
}

TEST(NibbleTextTest, EveryNibbleComesBackAsItsLowerCaseDigit) {
    for (int32_t value = 0; value < 16; ++value) {
        // No room for a terminator is needed, since one function writes four characters and the
        // other needs no more than four.
        char bits[4];
        NibbleToBinaryText(value, bits);
        char digit = '?';
        BinaryTextToHexDigit(&digit, bits);
        EXPECT_EQ(digit, "0123456789abcdef"[value]);
    }
}

}  // namespace
