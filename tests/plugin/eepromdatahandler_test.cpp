/*
 * Checks how table rows map a location number to bits of a 512-byte image, and how those bits move
 * as bytes, hex digits or bit characters. The fixture holds the rows, a handler that points at
 * them and a patterned image; a test stores through one family of calls and reads back through
 * another, or looks at the image itself. Calls answer the count of units moved, -1 for a location
 * without rows and -2 for a short buffer, and throw for a row they refuse. Separate tests cover
 * address ranges and digit text.
 */
#include "plugin/core/eepromdatahandler.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plugin/core/digittext.h"

using corvane::plugin::AddressBlockList;
using corvane::plugin::AddressRange;
using corvane::plugin::CEepromDataHandler;
using corvane::plugin::EepromPropertyError;

namespace {

// The handler gets this length as its bound and image_ has the same size; address 511 is the last
// one inside.
constexpr int32_t kImageLength = 512;

// bitOffset counts from the top bit of the byte. For a field inside one byte, bitCount is the bit
// where the field ends, not its width: count 8 with offset 4 means the low nibble, and count 4
// with offset 4 is empty.
PanelConfig Row(int64_t seq, int32_t number, int32_t address, int32_t bitCount,
                int32_t bitOffset = 0) {
    PanelConfig row{};
    row.Seq = seq;
    row.Panels_Seq = 1;
    row.Number = number;
    row.EEPROM_Address = address;
    row.EEPROM_BitCount = bitCount;
    row.EEPROM_BitOffset = bitOffset;
    return row;
}

// A small layout with every kind of property the pages use.
enum Location : int32_t {
    kByte = 10,       // one byte at 100
    kMultiByte = 11,  // two bytes at 110
    kDigits = 12,     // a three-byte code at 120
    kSubByte = 13,    // the high nibble of 130, then the low nibble of 130, then the top bit of 131
    kTwoRows = 14,    // one byte at 300, then one at 200, in that table order
    kUnknown = 99,
};

class EepromDataHandlerTest : public ::testing::Test {
protected:
    EepromDataHandlerTest() {
        for (int32_t i = 0; i < kImageLength; ++i) {
            // Neighbouring addresses get different bytes, so a read from the wrong place shows.
            // The cast keeps the low 8 bits: address 100 holds 703 - 512 = 191, or 0xBF.
            image_[i] = static_cast<uint8_t>(i * 7 + 3);
        }
    }

    // Declared before handler_, because members are built in order of declaration and the
    // handler's constructor is given this vector.
    std::vector<PanelConfig> rows_ = {
        Row(1, kByte, 100, 8),       Row(2, kMultiByte, 110, 16), Row(3, kDigits, 120, 24),
        Row(4, kSubByte, 130, 4, 0), Row(5, kSubByte, 130, 8, 4), Row(6, kSubByte, 131, 1, 0),
        Row(7, kTwoRows, 300, 8),    Row(8, kTwoRows, 200, 8),
    };
    CEepromDataHandler handler_{&rows_, kImageLength};
    std::array<uint8_t, kImageLength> image_{};
};

// Storing back what was just loaded must leave all 512 bytes alone, so a store that spills into a
// neighbouring bit or byte shows as well.
TEST_F(EepromDataHandlerTest, EveryFamilyLoadsAndStoresWithoutChangingTheImage) {
    for (const int32_t location : {kByte, kMultiByte, kDigits, kSubByte, kTwoRows}) {
        const auto before = image_;

        std::array<uint8_t, 64> bytes{};
        const int32_t byteCount = handler_.GetBytes(location, image_.data(), bytes.data(), 64);
        ASSERT_GT(byteCount, 0) << location;
        EXPECT_EQ(handler_.PutBytes(location, image_.data(), bytes.data(), 64), byteCount);
        EXPECT_EQ(image_, before) << "bytes of " << location;

        std::array<int32_t, 64> digits{};
        const int32_t digitCount = handler_.GetDigits(location, image_.data(), digits.data(), 64);
        // A row counts as whole bytes even when it covers fewer bits: kSubByte has rows of 4, 4
        // and 1 bits and gives 3 bytes, 6 digits and 24 characters.
        EXPECT_EQ(digitCount, 2 * byteCount) << location;
        EXPECT_EQ(handler_.PutDigits(location, image_.data(), digits.data(), 64), digitCount);
        EXPECT_EQ(image_, before) << "digits of " << location;

        std::array<char, 256> text{};
        const int32_t textCount = handler_.GetBitText(location, image_.data(), text.data(), 256);
        EXPECT_EQ(textCount, 8 * byteCount) << location;
        EXPECT_EQ(handler_.PutBitText(location, image_.data(), text.data(), 256), textCount);
        EXPECT_EQ(image_, before) << "bit text of " << location;
    }
}

TEST_F(EepromDataHandlerTest, StoredValuesReadBackInEveryFamily) {
    const std::array<uint8_t, 3> code = {0x12, 0x34, 0x56};
    ASSERT_EQ(handler_.PutBytes(kDigits, image_.data(), code.data(), 3), 3);
    EXPECT_EQ(image_[120], 0x12);
    EXPECT_EQ(image_[122], 0x56);

    std::array<int32_t, 6> digits{};
    ASSERT_EQ(handler_.GetDigits(kDigits, image_.data(), digits.data(), 6), 6);
    EXPECT_EQ(digits, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));

    const std::array<int32_t, 4> stored = {0xA, 0xB, 0xC, 0xD};
    ASSERT_EQ(handler_.PutDigits(kMultiByte, image_.data(), stored.data(), 4), 4);
    EXPECT_EQ(image_[110], 0xAB);  // address order, no byte swapping
    EXPECT_EQ(image_[111], 0xCD);

    std::array<char, 16> text{};
    ASSERT_EQ(handler_.GetBitText(kMultiByte, image_.data(), text.data(), 16), 16);
    // 0xAB is 10101011 and 0xCD is 11001101; the top bit of the lower address comes first.
    EXPECT_EQ(std::string(text.data(), 16), "1010101111001101");

    const std::string written = "00000101";
    ASSERT_EQ(handler_.PutBitText(kByte, image_.data(), written.data(), 8), 8);
    EXPECT_EQ(image_[100], 0x05);
    uint8_t byte = 0;
    ASSERT_EQ(handler_.GetBytes(kByte, image_.data(), &byte, 1), 1);
    EXPECT_EQ(byte, 0x05);
}

TEST_F(EepromDataHandlerTest, DigitAndBitTextConversions) {
    image_[100] = 0x9F;
    std::array<int32_t, 2> digits{};
    ASSERT_EQ(handler_.GetDigits(kByte, image_.data(), digits.data(), 2), 2);
    EXPECT_EQ(digits, (std::array<int32_t, 2>{9, 15}));

    const std::array<int32_t, 2> twelve = {1, 2};
    handler_.PutDigits(kByte, image_.data(), twelve.data(), 2);
    EXPECT_EQ(image_[100], 0x12);

    // Digits are not range-tested: 16 * 17 + 1 is cut to 8 bits.
    const std::array<int32_t, 2> large = {17, 1};
    handler_.PutDigits(kByte, image_.data(), large.data(), 2);
    EXPECT_EQ(image_[100], 0x11);

    // Only '1' sets a bit.
    const char text[] = {'1', 'A', '1', ' ', '0', '0', '0', '\0'};
    // The '1' at places 0 and 2 sets 0x80 and 0x20, together 0xA0. The letter, the space and the
    // null character are zero bits that still take their place, so the null does not end the text.
    handler_.PutBitText(kByte, image_.data(), text, 8);
    EXPECT_EQ(image_[100], 0xA0);
}

TEST_F(EepromDataHandlerTest, PropertiesComeInTableOrder) {
    image_[300] = 0x33;
    image_[200] = 0x22;
    std::array<uint8_t, 2> out = {0xEE, 0xEE};
    // Two rows need two bytes. The 0xEE marks show that a short buffer gets nothing, not even the
    // first row, which would fit.
    EXPECT_EQ(handler_.GetBytes(kTwoRows, image_.data(), out.data(), 1), -2);
    EXPECT_EQ(out, (std::array<uint8_t, 2>{0xEE, 0xEE}));
    EXPECT_EQ(handler_.GetBytes(kTwoRows, image_.data(), out.data(), 2), 2);
    EXPECT_EQ(out, (std::array<uint8_t, 2>{0x33, 0x22}));
}

TEST_F(EepromDataHandlerTest, SubBytePropertiesKeepTheirNeighbours) {
    // 130 holds two nibble properties, 131 a flag in its top bit.
    image_[130] = 0xA7;
    image_[131] = 0x80;
    std::array<uint8_t, 3> out{};
    // The high nibble 1010 starts with a set bit and is filled up to 0xFA; the low nibble 0111
    // starts with a clear one and stays 0x07. A one-bit flag is its own first bit, so it reads as
    // 0xFF or 0x00.
    ASSERT_EQ(handler_.GetBytes(kSubByte, image_.data(), out.data(), 3), 3);
    // Right-aligned and sign-extended from each field's first bit.
    EXPECT_EQ(out, (std::array<uint8_t, 3>{0xFA, 0x07, 0xFF}));

    image_[131] = 0x7F;
    ASSERT_EQ(handler_.GetBytes(kSubByte, image_.data(), out.data(), 3), 3);
    EXPECT_EQ(out[2], 0x00);

    // Each value lands in its own bits only: 0x?3 into the high nibble, 0x?C into the low one,
    // and a set flag into bit 7 of 131 beside the seven bits already set.
    const std::array<uint8_t, 3> in = {0x03, 0xFC, 0x01};
    // Only the low 4, 4 and 1 bits of the three values are stored. The upper half of 0xFC is
    // ignored, which lets a sign-extended value go back just as it was read.
    ASSERT_EQ(handler_.PutBytes(kSubByte, image_.data(), in.data(), 3), 3);
    EXPECT_EQ(image_[130], 0x3C);
    EXPECT_EQ(image_[131], 0xFF);

    const std::array<uint8_t, 3> cleared = {0x00, 0x00, 0x00};
    handler_.PutBytes(kSubByte, image_.data(), cleared.data(), 3);
    EXPECT_EQ(image_[130], 0x00);
    EXPECT_EQ(image_[131], 0x7F);
}

TEST_F(EepromDataHandlerTest, BufferSizesCountTheUnitsMoved) {
    struct Case {
        int32_t location;
        int32_t bytes, digits, characters;  // the least each family accepts
    };
    const Case cases[] = {
        {kByte, 1, 2, 8},
        {kMultiByte, 2, 4, 16},  // one row of two bytes
        {kDigits, 3, 6, 24},
        {kSubByte, 3, 6, 24},  // sub-byte rows still move whole bytes and groups of eight
    };
    // Each case tries one unit less than needed and then the exact count, which fixes the limit
    // from both sides.
    for (const Case& c : cases) {
        // Zeroed buffers serve both directions: a refused Get must leave them zero, and a Put that
        // went ahead would write zeros over the patterned image.
        std::array<uint8_t, 64> bytes{};
        std::array<int32_t, 64> digits{};
        std::array<char, 64> text{};
        const auto before = image_;
        EXPECT_EQ(handler_.GetBytes(c.location, image_.data(), bytes.data(), c.bytes - 1), -2);
        EXPECT_EQ(handler_.GetDigits(c.location, image_.data(), digits.data(), c.digits - 1), -2);
        EXPECT_EQ(handler_.GetBitText(c.location, image_.data(), text.data(), c.characters - 1),
                  -2);
        EXPECT_EQ(handler_.PutBytes(c.location, image_.data(), bytes.data(), c.bytes - 1), -2);
        EXPECT_EQ(handler_.PutDigits(c.location, image_.data(), digits.data(), c.digits - 1), -2);
        EXPECT_EQ(handler_.PutBitText(c.location, image_.data(), text.data(), c.characters - 1),
                  -2);
        EXPECT_EQ(image_, before) << c.location;
        EXPECT_EQ(bytes, decltype(bytes){}) << c.location;
        EXPECT_EQ(digits, decltype(digits){}) << c.location;
        EXPECT_EQ(text, decltype(text){}) << c.location;

        EXPECT_EQ(handler_.GetBytes(c.location, image_.data(), bytes.data(), c.bytes), c.bytes);
        EXPECT_EQ(handler_.GetDigits(c.location, image_.data(), digits.data(), c.digits), c.digits);
        EXPECT_EQ(handler_.GetBitText(c.location, image_.data(), text.data(), c.characters),
                  c.characters);
    }
}

TEST_F(EepromDataHandlerTest, LocationWithoutRowsIsMinusOneEverywhere) {
    const std::vector<PanelConfig> empty;
    const CEepromDataHandler emptyTable(&empty, kImageLength);
    const CEepromDataHandler noTable(nullptr, kImageLength);
    // Three ways to have no rows: a filled table without this location, an empty table and a null
    // table pointer. The cast gives the list one element type, since handler_ is not const.
    for (const CEepromDataHandler* handler :
         {static_cast<const CEepromDataHandler*>(&handler_), &emptyTable, &noTable}) {
        // kByte has rows in the fixture's table, so that one is asked for kUnknown instead.
        const int32_t location = handler == &handler_ ? kUnknown : kByte;
        std::array<uint8_t, 8> bytes{};
        std::array<int32_t, 8> digits{};
        std::array<char, 8> text{};
        EXPECT_EQ(handler->GetBytes(location, image_.data(), bytes.data(), 8), -1);
        EXPECT_EQ(handler->GetDigits(location, image_.data(), digits.data(), 8), -1);
        EXPECT_EQ(handler->GetBitText(location, image_.data(), text.data(), 8), -1);
        EXPECT_EQ(handler->PutBytes(location, image_.data(), bytes.data(), 8), -1);
        EXPECT_EQ(handler->PutDigits(location, image_.data(), digits.data(), 8), -1);
        EXPECT_EQ(handler->PutBitText(location, image_.data(), text.data(), 8), -1);
        int32_t first = 0;
        int32_t last = 0;
        EXPECT_FALSE(handler->GetAddressRange(location, first, last));
        // A failed lookup overwrites both outputs with -1; the caller's earlier values do not
        // survive.
        EXPECT_EQ(first, -1);
        EXPECT_EQ(last, -1);
        AddressBlockList blocks;
        handler->AddLocationBlocks(blocks, location);
        EXPECT_TRUE(blocks.empty());
        // Starts with one row to show that a failed collect empties the vector and does not merely
        // add nothing.
        std::vector<PanelConfig> collected = {Row(0, 0, 0, 8)};
        EXPECT_FALSE(handler->CollectLocation(location, collected));
        EXPECT_TRUE(collected.empty());
    }
}

TEST_F(EepromDataHandlerTest, RefusedRowsThrowBeforeAnythingMoves) {
    struct Case {
        PanelConfig row;
        const char* messageStart;
    };
    // Above 8 bits a row must be whole bytes from bit 0. The 12-bit rows are refused with either
    // offset; the non-zero one only selects this longer message.
    const char* const kPartial =
        "Unsupported EEPROM property set BitOffset is not zero, BitCount > 8 and BitCount is not "
        "a complete byte-forming bit set.\r\n";
    const char* const kUnsupported = "Unsupported EEPROM property:\r\n";
    const char* const kOutside = "EEPROM property lies outside the image of 512 bytes:\r\n";
    // The shape of a row is judged before its place: 513 bytes at address 400 would also pass the
    // end of the image, yet the answer is the unsupported error. The 16-bit row at 511 needs bytes
    // 511 and 512, one too many.
    const Case cases[] = {
        {Row(41, 50, 400, 12, 2), kPartial},
        {Row(42, 50, 400, 12, 0), kUnsupported},
        {Row(43, 50, 400, 0, 0), kUnsupported},
        {Row(44, 50, 400, 4, 4), kUnsupported},        // an empty field
        {Row(45, 50, 400, 8 * 513, 0), kUnsupported},  // larger than one piece of 512 bytes
        {Row(46, 50, kImageLength - 1, 16), kOutside},
        {Row(47, 50, kImageLength, 8), kOutside},
        {Row(48, 50, -1, 8), kOutside},
    };
    for (const Case& c : cases) {
        // A good row first: it must not move either.
        std::vector<PanelConfig> rows = {Row(40, 50, 10, 8), c.row};
        const CEepromDataHandler handler(&rows, kImageLength);
        const auto before = image_;
        // The rows here would need at most 1 + 513 bytes, so -2 for a short buffer cannot take the
        // place of the error.
        std::array<uint8_t, 2048> out{};
        try {
            handler.GetBytes(50, image_.data(), out.data(), 2048);
            FAIL() << "no error for row " << c.row.Seq;
        } catch (const EepromPropertyError& error) {
            // rfind with position 0 looks only at the start of the text, which makes this a prefix
            // test.
            EXPECT_EQ(std::string(error.what()).rfind(c.messageStart, 0), 0u) << error.what();
        }
        EXPECT_THROW(handler.PutBytes(50, image_.data(), out.data(), 2048), EepromPropertyError);
        EXPECT_EQ(image_, before);
        EXPECT_EQ(out, decltype(out){});

        // The list already holds an entry and the first row is good, so an unchanged list shows
        // that no block is added until every row has been accepted.
        AddressBlockList blocks = {{1, 2}};
        EXPECT_THROW(handler.AddLocationBlocks(blocks, 50), EepromPropertyError);
        EXPECT_EQ(blocks, (AddressBlockList{{1, 2}}));
    }
}

TEST_F(EepromDataHandlerTest, ErrorQuotesTheRow) {
    std::vector<PanelConfig> rows = {Row(77, 60, 400, 12, 2)};
    const CEepromDataHandler handler(&rows, kImageLength);
    std::array<int32_t, 8> digits{};
    try {
        handler.GetDigits(60, image_.data(), digits.data(), 8);
        FAIL() << "no error";
    } catch (const EepromPropertyError& error) {
        EXPECT_STREQ(error.what(),
                     "Unsupported EEPROM property set BitOffset is not zero, BitCount > 8 and "
                     "BitCount is not a complete byte-forming bit set.\r\nPanel Config:\r\n"
                     "Seq=77\r\nLocation=60\r\nEEPROM_Address=400\r\nEEPROM_BitOffset=2\r\n"
                     "EEPROM_BitCount=12\r\n");
    }
}

TEST_F(EepromDataHandlerTest, BlocksAndAddressRangeComeFromTheRows) {
    std::vector<PanelConfig> rows = {Row(1, 70, 500, 16), Row(2, 71, 500, 4), Row(3, 72, 300, 24),
                                     Row(4, 72, 310, 8)};
    const CEepromDataHandler handler(&rows, kImageLength);
    AddressBlockList blocks;
    handler.AddLocationBlocks(blocks, 70);
    handler.AddLocationBlocks(blocks, 71);
    handler.AddLocationBlocks(blocks, 72);
    // A block is its first address and the one past its end: 16 bits at 500 give 500 to 502.
    // Length is counted in whole bytes, so the 4-bit row gives 500 to 500. Blocks are appended
    // call by call, neither sorted nor joined.
    EXPECT_EQ(blocks, (AddressBlockList{{500, 502}, {500, 500}, {300, 303}, {310, 311}}));

    int32_t first = 0;
    int32_t last = 0;
    EXPECT_TRUE(handler.GetAddressRange(72, first, last));  // the first row only
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 303);
}

// The host loads its rows ordered by location, but any order must give each location its rows in
// table order; rows that grew or changed after the handler was made count as they are now.
TEST_F(EepromDataHandlerTest, RowsCountInTableOrderWhateverTheTableOrder) {
    const std::vector<PanelConfig> ordered = {Row(1, 10, 100, 8), Row(2, 10, 101, 8),
                                              Row(3, 20, 300, 8), Row(4, 20, 200, 16)};
    const std::vector<PanelConfig> interleaved = {Row(3, 20, 300, 8), Row(1, 10, 100, 8),
                                                  Row(4, 20, 200, 16), Row(2, 10, 101, 8)};
    // Both tables hold the same rows, and the order within each location is the same, so one set
    // of expectations fits both.
    for (const std::vector<PanelConfig>& layout : {ordered, interleaved}) {
        std::vector<PanelConfig> rows = layout;
        const CEepromDataHandler handler(&rows, kImageLength);
        std::array<uint8_t, 8> out{};
        ASSERT_EQ(handler.GetBytes(20, image_.data(), out.data(), 8), 3);
        EXPECT_EQ(out[0], image_[300]);
        EXPECT_EQ(out[1], image_[200]);
        EXPECT_EQ(out[2], image_[201]);
        ASSERT_EQ(handler.GetBytes(10, image_.data(), out.data(), 8), 2);
        EXPECT_EQ(out[1], image_[101]);
        std::vector<PanelConfig> collected;
        ASSERT_TRUE(handler.CollectLocation(20, collected));
        ASSERT_EQ(collected.size(), 2u);
        EXPECT_EQ(collected[0].Seq, 3);
        EXPECT_EQ(collected[1].Seq, 4);
        AddressBlockList blocks;
        handler.AddLocationBlocks(blocks, 20);
        EXPECT_EQ(blocks, (AddressBlockList{{300, 301}, {200, 202}}));

        // The row changes in place and the row count stays the same, so a handler that noticed
        // only a new size would still read address 300.
        for (PanelConfig& row : rows) {
            if (row.Seq == 3) {
                row.EEPROM_Address = 310;
            }
        }
        ASSERT_EQ(handler.GetBytes(20, image_.data(), out.data(), 8), 3);
        EXPECT_EQ(out[0], image_[310]);

        // Growing the vector may move its elements, so the handler must go through the vector and
        // cannot rely on a kept pointer to a row.
        rows.push_back(Row(5, 20, 400, 8));
        EXPECT_EQ(handler.GetBytes(20, image_.data(), out.data(), 8), 4);
        EXPECT_EQ(out[3], image_[400]);
        int32_t first = 0;
        int32_t last = 0;
        EXPECT_TRUE(handler.GetAddressRange(20, first, last));
        EXPECT_EQ(first, 310);
        EXPECT_FALSE(handler.GetAddressRange(30, first, last));
    }
}

TEST(DigitTextTest, PhoneDigitsAndSingleDigits) {
    std::array<uint8_t, 24> codes{};
    const uint8_t start[] = {1, 10, 0, 11, 15, 16, 12, 13, 14, 9, 0xFF};
    std::copy(std::begin(start), std::end(start), codes.begin());
    std::string text = "x";
    // The function appends to the string it is given and returns that same string. The ten codes
    // before 0xFF give eight characters, so not every code adds one.
    EXPECT_EQ(&corvane::plugin::PhoneDigitsToText(text, codes.data()), &text);
    EXPECT_EQ(text, "x10*-#+=9");

    // In ASCII '/' stands just below '0' and ':' just above '9', which tests both ends of the
    // range. Anything but a digit gives 0, the same as '0' itself.
    const std::pair<char, int32_t> digits[] = {{'0', 0}, {'7', 7}, {'9', 9}, {'\0', 0},
                                               {'A', 0}, {'/', 0}, {':', 0}};
    for (const auto& [c, value] : digits) {
        EXPECT_EQ(corvane::plugin::DigitToInt(c), value) << static_cast<int>(c);
    }
}

}  // namespace
