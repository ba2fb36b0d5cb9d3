/*
 * Checks the helpers that find and change single flags in an image written out as a text of bits,
 * and those that turn a byte into a set of days. Zone positions are checked against byte and bit
 * numbers first, then against ReverseRuns, which must bring a whole text into the same zone order.
 * The day tests go from byte to set to text and back.
 */
#include "plugin/core/pagekit/bitcodecs.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace corvane::plugin::pagekit {
namespace {

// Byte and bit (0 = least significant) a bit-text character stands for.
struct ByteBit {
    int32_t byte;
    int32_t bit;
    bool operator==(const ByteBit&) const = default;
};
// The text runs from the most significant bit down: position 8 is bit 7 of byte 1, and position 15
// is bit 0 of byte 1, where zone 1 of the first group lies.
ByteBit Locate(int32_t position) {
    return {position / 8, 7 - position % 8};
}

TEST(ZoneBitGroups, ZonesLieInBigEndianWordsOfSixteen) {
    struct Case {
        int32_t groupStart;
        int32_t zone;
        ByteBit expected;
    } cases[] = {
        {0, 0, {1, 0}},     // zone 1: bit 0 of the group's second byte
        {0, 7, {1, 7}},     //
        {0, 8, {0, 0}},     // zone 9: bit 0 of the first byte
        {0, 15, {0, 7}},    //
        {0, 16, {3, 0}},    // zone 17 opens the second word
        {0, 63, {6, 7}},    //
        {64, 8, {8, 0}},    // group 1 starts at byte 8
        {896, 0, {113, 0}}  // group 14: the last group of the zone options
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Locate(ZoneBitPosition(c.groupStart, c.zone)), c.expected)
            << "start " << c.groupStart << " zone " << c.zone;
    }
}

// Zone index 10 of the group starting at bit 64 belongs in byte 9, bit 2, which is text position
// 77.
TEST(ZoneBitGroups, RunsOfEightPutZoneZAtBitZOfItsByte) {
    for (int32_t zone = 0; zone < 64; ++zone) {
        EXPECT_EQ(Locate(ZoneBytePosition(64, zone)), (ByteBit{8 + zone / 8, zone % 8}));
    }
}

TEST(ZoneBitGroups, ReversingRunsPutsTheTextInZoneOrderAndBack) {
    std::string bits(192, '0');
    for (int32_t i = 0; i < 192; ++i) {
        // Gives 1, 0, 1, 0 and so on, so reversing a run of even length changes what each position
        // holds.
        bits[size_t(i)] = char('0' + (i * 7 + 3) % 2);
    }
    const std::string original = bits;
    // The first group is reversed in runs of 16, and the two groups after it in runs of 8 with a
    // single call over 128 characters.
    ReverseRuns(bits, 0, 64, 16);
    ReverseRuns(bits, 64, 128, 8);
    for (int32_t zone = 0; zone < 64; ++zone) {
        EXPECT_EQ(bits[size_t(zone)], original[size_t(ZoneBitPosition(0, zone))]);
        EXPECT_EQ(bits[size_t(64 + zone)], original[size_t(ZoneBytePosition(64, zone))]);
        EXPECT_EQ(bits[size_t(128 + zone)], original[size_t(ZoneBytePosition(128, zone))]);
    }
    // Reversing is its own inverse, so the same calls restore the text.
    ReverseRuns(bits, 0, 64, 16);
    ReverseRuns(bits, 64, 128, 8);
    EXPECT_EQ(bits, original);
}

TEST(BitText, OnlyAOneIsSetAndPositionsOutsideAreIgnored) {
    // The s suffix keeps the embedded null as a fourth character, so position 3 is inside the text
    // and position 4 is the first one outside.
    std::string bits = "10x\0"s;
    EXPECT_TRUE(FlagAt(bits, 0));
    EXPECT_FALSE(FlagAt(bits, 1));
    EXPECT_FALSE(FlagAt(bits, 2));
    EXPECT_FALSE(FlagAt(bits, 3));
    EXPECT_FALSE(FlagAt(bits, 4));
    EXPECT_FALSE(FlagAt(bits, -1));
    SetFlag(bits, 3, true);
    SetFlag(bits, 0, false);
    // Writing past the end must not lengthen the text.
    SetFlag(bits, 9, true);
    EXPECT_EQ(bits, "00x1");
}

TEST(DaySets, MondayIsBitZeroAndBitSevenIsKept) {
    struct Case {
        uint8_t byte;
        const char* text;
    } cases[] = {
        {0x00, ""},
        {0x01, "Mon"},
        {0x05, "Mon,Wed"},
        {0x40, "Sun"},
        {0x7F, "Mon,Tue,Wed,Thu,Fri,Sat,Sun"},
        {0x80, ""},
    };
    for (const Case& c : cases) {
        const DaySet days = DecodeDaySet(c.byte);
        EXPECT_EQ(DaySetText(days), c.text) << int(c.byte);
        EXPECT_EQ(DaySetFromText(c.text), days);
        EXPECT_EQ(EncodeDaySet(days, c.byte), c.byte);
        // Bit 7 comes from the second argument, not from the days: Monday and Wednesday put over
        // 0x85 give 0x85 again.
        EXPECT_EQ(EncodeDaySet(days, uint8_t(c.byte ^ 0x80)), uint8_t(c.byte ^ 0x80));
    }
}

TEST(DaySets, UnknownNamesInADayTextAreIgnored) {
    // Wednesday is 0x04 and Sunday 0x40; the unknown name and the empty one between the commas add
    // nothing.
    EXPECT_EQ(EncodeDaySet(DaySetFromText("Wed,Funday,,Sun"), 0), 0x44);
}

}  // namespace
}  // namespace corvane::plugin::pagekit
