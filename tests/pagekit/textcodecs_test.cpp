/*
 * Pins the conversions between text typed on a page and the bytes stored for it: two-digit hex
 * codes, telephone numbers, names and packed digits. Several tables run both ways, text to bytes
 * and bytes back to text. Where the two ways differ, as with padding, cut text or unknown
 * characters, the expected values hold the loss too.
 */
#include "plugin/core/pagekit/textcodecs.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::plugin::pagekit {
namespace {

TEST(ReportCodes, ShortEntriesArePaddedAndBytesShowInUpperCase) {
    struct Case {
        const char* entered;
        uint8_t byte;
        const char* shown;
    } cases[] = {{"", 0x00, "00"},   {"7", 0x07, "07"},  {"A", 0x0A, "0A"}, {"3c", 0x3C, "3C"},
                 {"FF", 0xFF, "FF"}, {"12", 0x12, "12"}, {"G1", 0x01, "01"}};
    for (const Case& c : cases) {
        // A short entry is padded on the left, so "7" is 0x07, and a character that is no hex
        // digit counts as 0, so "G1" is 0x01.
        EXPECT_EQ(ReportCodeByte(c.entered), c.byte) << c.entered;
        EXPECT_EQ(ReportCodeText(c.byte), c.shown);
    }
}

// Digit 0 is stored as 10 because a 0 byte means no digit.
TEST(TelephoneNumbers, EachDialledCharacterHasItsCodeAndTheRestIsZero) {
    struct Case {
        const char* entered;
        std::vector<uint8_t> codes;  // the first codes; the rest of the 24 are 0
        const char* shown;
    } cases[] = {
        {"", {}, ""},
        {"0123", {10, 1, 2, 3}, "0123"},
        {"*#+=-9", {11, 12, 13, 14, 15, 9}, "*#+=-9"},
        {"01 23-4", {10, 1, 2, 3, 15, 4}, "0123-4"},  // a blank is no dialled character
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> expected = c.codes;
        expected.resize(kPhoneLength, 0);
        EXPECT_EQ(EncodePhone(c.entered), expected) << c.entered;
        EXPECT_EQ(DecodePhone(expected), c.shown);
    }
    EXPECT_EQ(DecodePhone(EncodePhone(std::string(30, '5'))), std::string(24, '5'));
    // A 0 inside the stored number is skipped, not an end.
    EXPECT_EQ(DecodePhone({1, 0, 2, 16}), "12");
}

TEST(Names, TheDefaultOrBlanksAreStoredAsTheMarker) {
    const std::vector<uint8_t> marker = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    // Only the exact default or blank text becomes the marker; "Zone 6" is written out, and the
    // blanks around "Hall" stay. Thirteen bytes hold twelve characters and a zero. The euro sign
    // has no Latin-1 byte and becomes '?'.
    struct Case {
        std::u16string text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {u"Zone 5", marker},
        {u"", marker},
        {u"   ", marker},
        {u" Hall ", {' ', 'H', 'a', 'l', 'l', ' ', 0, 0, 0, 0, 0, 0, 0}},
        {u"Zone 6", {'Z', 'o', 'n', 'e', ' ', '6', 0, 0, 0, 0, 0, 0, 0}},
        {u"ABCDEFGHIJKL", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0}},
        {u"Caf\u00e9\u20ac", {'C', 'a', 'f', 0xE9, '?', 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeName(c.text, u"Zone 5", 13), c.bytes);
    }
}

TEST(Names, TheMarkerLoadsAsTheDefaultAndTextUpToItsFirstZero) {
    const uint8_t marker[13] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_EQ(DecodeName(marker, 13, u"Zone 3"), u"Zone 3");
    const uint8_t full[13] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0};
    EXPECT_EQ(DecodeName(full, 13, u"Zone 3"), u"ABCDEFGHIJKL");
    // Reading stops at the zero, so the x after it is dropped.
    const uint8_t latin[4] = {'C', 0xE9, 0, 'x'};
    EXPECT_EQ(DecodeName(latin, 4, u"Zone 3"), u"C\u00e9");
    // Twelve 0xFF bytes are no marker unless a zero follows.
    const uint8_t markerWithoutZero[13] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'};
    EXPECT_FALSE(IsBlankNameMarker(markerWithoutZero, 13));
}

TEST(DigitRunsAndBcd, DigitsPackHighNibbleFirst) {
    struct Case {
        const char* text;
        std::vector<uint8_t> packed;
        const char* unpacked;
    } cases[] = {
        {"1234", {0x12, 0x34, 0x00, 0x00}, "12340000"},
        {"12345678", {0x12, 0x34, 0x56, 0x78}, "12345678"},
        {"", {0, 0, 0, 0}, "00000000"},
        {"9A", {0x9A, 0, 0, 0}, "9A000000"},  // a stored nibble above 9 survives a round trip
    };
    for (const Case& c : cases) {
        // Padding goes on the right and the length is not kept, so "1234" comes back as
        // "12340000".
        EXPECT_EQ(PackBcd(c.text, 4), c.packed) << c.text;
        EXPECT_EQ(UnpackBcd(c.packed.data(), 4), c.unpacked);
    }
    const int32_t digits[] = {1, 0, 15, 16};
    // 16 is no hex digit and shows as '?'.
    EXPECT_EQ(DigitRunText(digits, 4), "10F?");
    EXPECT_EQ(DigitRun("10f", 5), (std::vector<int32_t>{1, 0, 15, 0, 0}));
}

}  // namespace
}  // namespace corvane::plugin::pagekit
