/*
 * Checks the conversions between the digits kept in image bytes and the texts, times, output
 * assignments and zone flags they represent. Most tests are tables run in both directions, so a
 * value that decodes must encode to the same bytes. Where several stored forms are readable, or
 * the input is not valid, only one direction is checked. Unreadable input is expected to give an
 * empty optional, not a default value.
 */
#include "plugin/core/pagekit/digitcodecs.h"

#include <gtest/gtest.h>

#include <array>

namespace corvane::plugin::pagekit {
namespace {

using Digits = std::vector<int32_t>;

// The three texts differ once a value exceeds 9. For 10, 1, 11, 2 the first writes 0 for 10 and
// 11, the second writes each number in full, and the third uses hex digits. A 255 becomes FF, so
// the hex text can be longer than the list of digits.
TEST(DigitCodes, TextsOfDigitsPerByte) {
    struct Case {
        Digits digits;
        std::string decimal;
        std::string joined;
        std::string hex;
    } cases[] = {
        {{1, 2, 0, 0}, "1200", "1200", "1200"},
        {{10, 1, 11, 2}, "0102", "101112", "A1B2"},   // the account code a1b2
        {{255, 9, 0, 3}, "0903", "255903", "FF903"},  // an erased byte
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalCodeText(c.digits), c.decimal);
        EXPECT_EQ(JoinedDecimalText(c.digits), c.joined);
        EXPECT_EQ(HexCodeText(c.digits), c.hex);
    }
}

// One bad character refuses the whole text: 12g gives no digits at all, not 1 and 2. Short texts
// are filled with zeros at the end, and hex letters are accepted in either case.
TEST(DigitCodes, TextsToDigitsArePaddedAndCheckedWhole) {
    struct Case {
        std::string text;
        std::optional<Digits> decimal;
        std::optional<Digits> hex;
    } cases[] = {
        {"1234", Digits{1, 2, 3, 4}, Digits{1, 2, 3, 4}},
        {"12", Digits{1, 2, 0, 0}, Digits{1, 2, 0, 0}},
        {"", Digits{0, 0, 0, 0}, Digits{0, 0, 0, 0}},
        {"a1B2", std::nullopt, Digits{10, 1, 11, 2}},
        {"12g", std::nullopt, std::nullopt},
        {"123456", Digits{1, 2, 3, 4}, Digits{1, 2, 3, 4}},  // only the first four count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalDigitsOf(c.text, 4), c.decimal) << c.text;
        EXPECT_EQ(HexDigitsOf(c.text, 4), c.hex) << c.text;
    }
    EXPECT_EQ(PadWithZeros("123", 8), "12300000");
    // Padding never shortens; the cut to four digits seen above belongs to the digit conversions.
    EXPECT_EQ(PadWithZeros("123456789", 8), "123456789");
    const struct {
        const char* text;
        int32_t count;
        const char* padded;
    } inFront[] = {{"12", 4, "0012"}, {"", 4, "0000"}, {"1234", 4, "1234"}, {"12345", 4, "12345"},
                   {"5", 2, "05"},    {"", 2, "00"},   {"", 1, "0"},        {"7", 1, "7"}};
    for (const auto& c : inFront) {
        EXPECT_EQ(PadWithZerosInFront(c.text, c.count), c.padded) << c.text << "/" << c.count;
    }
}

// Neighbours trade places, and a last digit without a partner stays where it is, as in 1, 2, 3 to
// 2, 1, 3. Swapping twice restores the list, so one function serves loading and storing.
TEST(DigitCodes, SerialPairsAreSwappedBothWays) {
    struct Case {
        Digits text;
        Digits stored;
    } cases[] = {
        {{1, 2, 3, 0, 0, 0, 0, 0}, {2, 1, 0, 3, 0, 0, 0, 0}},  // "123" padded
        {{1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 4, 3, 6, 5, 8, 7}},
        {{1, 2, 3}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwapPairs(c.text), c.stored);
        EXPECT_EQ(SwapPairs(SwapPairs(c.text)), c.text);
    }
}

// The units come before the tens: 7, 0, 5, 4 reads as 07:45. Digits that do not form a time within
// 23:59 give no time.
TEST(TimeDigits, HoursAndMinutesAsUnitsThenTens) {
    struct Case {
        Digits stored;  // hour units, hour tens, minute units, minute tens
        std::optional<ClockTime> time;
    } cases[] = {
        {{7, 0, 5, 4}, ClockTime{7, 45}}, {{3, 2, 9, 5}, ClockTime{23, 59}},
        {{0, 0, 0, 0}, ClockTime{0, 0}},  {{9, 9, 9, 9}, std::nullopt},  // auto arm off
        {{4, 2, 0, 0}, std::nullopt},                                    // hour 24
        {{0, 0, 0, 6}, std::nullopt},                                    // minute 60
        {{15, 1, 0, 0}, std::nullopt},                                   // the texts joined: "115"
        {{255, 255, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeTimeDigits(c.stored), c.time);
        // An unreadable entry has no time to encode, so the way back is checked for real times
        // alone.
        if (c.time) {
            EXPECT_EQ(EncodeTimeDigits(*c.time), c.stored);
        }
    }
}

// The minutes come first, each number with its low digit ahead: 23:59 is 0x17 and 0x3B, stored as
// B, 3, 7, 1.
TEST(HexTime, TwoUpperCaseHexDigitsLeastSignificantFirst) {
    // Takes exactly four characters and drops the terminator, so each text in the tables must have
    // at least four.
    const auto characters = [](const char* text) {
        return std::array<uint8_t, 4>{uint8_t(text[0]), uint8_t(text[1]), uint8_t(text[2]),
                                      uint8_t(text[3])};
    };
    struct Case {
        ClockTime time;
        const char* characters;
    } cases[] = {{{23, 59}, "B371"}, {{0, 0}, "0000"}, {{18, 30}, "E121"}, {{9, 5}, "5090"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeHexTime(c.time), characters(c.characters)) << c.characters;
        EXPECT_EQ(DecodeHexTime(characters(c.characters)), c.time) << c.characters;
    }
    // Read-only cases: lower-case b371 is understood, but encoding would write it as B371, so it
    // cannot make the round trip.
    struct Read {
        const char* characters;
        std::optional<ClockTime> time;
    } reads[] = {
        {"b371", ClockTime{23, 59}}, {"9999", std::nullopt},  // 0x99 hours and minutes
        {"C300", std::nullopt},                               // minute 60
        {"0081", std::nullopt},                               // hour 24
        {"FFFF", std::nullopt},      {"0z00", std::nullopt}, {"E1C0", ClockTime{12, 30}},
    };
    for (const Read& c : reads) {
        EXPECT_EQ(DecodeHexTime(characters(c.characters)), c.time) << c.characters;
    }
    EXPECT_EQ(HexDigitCharacter(10, false), 'a');
    EXPECT_EQ(HexDigitCharacter(10, true), 'A');
    // Outside 0 to 15 the result is the null character, not the digit '0'.
    EXPECT_EQ(HexDigitCharacter(16, true), 0);
    EXPECT_EQ(HexDigitCharacter(-1, false), 0);
}

// Values count through five outputs for each action, starting at 1. For 8, (8 - 1) / 5 gives
// action 1 and the remainder 2 gives output 3; 0 means no assignment.
TEST(OutputAssignments, ValuesDecodeAsTheirOutputAndAction) {
    struct Case {
        int32_t value;
        std::optional<OutputAssignment> assignment;
    } cases[] = {
        {0, std::nullopt},           {1, OutputAssignment{1, 0}},  {5, OutputAssignment{5, 0}},
        {8, OutputAssignment{3, 1}}, {10, OutputAssignment{5, 1}}, {15, OutputAssignment{5, 2}},
        {16, OutputAssignment{1, 3}}};
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeOutputAssignment(c.value), c.assignment) << c.value;
        // Action 3 can be decoded, as 16 shows, but the way back is checked just for actions 0 to
        // 2.
        if (c.assignment && c.assignment->action < 3) {
            EXPECT_EQ(EncodeOutputAssignment(*c.assignment), c.value);
        }
    }
}

// Four zones share a byte, so zone 6 is bit 1 of the second byte, and setting it turns 0xA0 into
// 0xA2.
TEST(NibbleFlags, ZonesInTheLowNibblesOfAPair) {
    struct Case {
        int32_t zone;
        NibbleFlag flag;
    } cases[] = {{1, {0, 0}}, {4, {0, 3}}, {5, {1, 0}}, {6, {1, 1}}, {8, {1, 3}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneNibbleFlag(c.zone), c.flag) << c.zone;
        // The upper nibbles start out filled, and differently in each byte, so a write that
        // touches them or lands in the wrong byte is noticed.
        std::array<uint8_t, 2> pair = {0xF0, 0xA0};
        SetNibbleFlag(pair, c.zone, true);
        EXPECT_TRUE(NibbleFlagSet(pair, c.zone));
        EXPECT_EQ(pair[size_t(c.flag.byte)], (c.flag.byte == 0 ? 0xF0 : 0xA0) | (1 << c.flag.bit));
        EXPECT_EQ(pair[size_t(1 - c.flag.byte)], c.flag.byte == 0 ? 0xA0 : 0xF0);
        SetNibbleFlag(pair, c.zone, false);
        EXPECT_EQ(pair, (std::array<uint8_t, 2>{0xF0, 0xA0}));
    }
}

}  // namespace
}  // namespace corvane::plugin::pagekit
