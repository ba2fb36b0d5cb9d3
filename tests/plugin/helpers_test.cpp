/*
 * Checks three small conversions against tables or single values: binary text to an integer, an
 * integer to one hex character, and a byte to its two halves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "plugin/core/binarytext.h"
#include "plugin/core/nibblepair.h"

using namespace corvane::plugin;

namespace {

TEST(BinaryTextToIntTest, DigitsWeightedByPowersOfTwo) {
    // All 32 bits set read as -1 in an int32_t, and longer runs of ones keep that same low part.
    const std::string thirtyTwoOnes(32, '1');
    const std::string seventyOnes(70, '1');
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},
        {"1", 1},
        {"0101", 5},
        {"10000000", 128},
        {"21", 5},  // digits above 1 count with their value
        {thirtyTwoOnes.c_str(), -1},
        {seventyOnes.c_str(), -1},  // only the low 32 bits are kept
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(BinaryTextToInt(text), value) << text;
    }
    EXPECT_EQ(BinaryTextToInt(nullptr), 0);
}

TEST(BinaryTextToIntTest, NonDigitIsAConversionError) {
    // Signs and leading spaces are refused too, though std::stoi would take them.
    for (const char* text : {"1x", "x1", " 1", "-1", "+1"}) {
        EXPECT_THROW(BinaryTextToInt(text), std::invalid_argument) << text;
    }
}

TEST(IntToHexDigitTest, FirstLowerCaseHexCharacter) {
    // Negative values count as their 32-bit pattern: INT32_MIN is 80000000, so its first character
    // is 8.
    const std::pair<int32_t, char> cases[] = {{0, '0'},    {9, '9'},  {10, 'a'},
                                              {15, 'f'},   {16, '1'}, {255, 'f'},
                                              {0x7B, '7'}, {-1, 'f'}, {INT32_MIN, '8'}};
    for (const auto& [value, digit] : cases) {
        EXPECT_EQ(IntToHexDigit(value), digit) << value;
    }
}

TEST(SplitNibblesTest, HighHalfFirst) {
    NibblePair pair;
    SplitNibbles(pair, 0xA7);
    EXPECT_EQ(pair.High(), 10);
    EXPECT_EQ(pair.Low(), 7);
    // The pair is used again, so a high half left at 10 would show.
    SplitNibbles(pair, 0x0F);
    EXPECT_EQ(pair.High(), 0);
    EXPECT_EQ(pair.Low(), 15);
}

}  // namespace
