// Texts cut to their fields and converted between UTF-8 and UTF-16.
#include "database/fieldtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::database {
namespace {

TEST(FieldText, ATextCutToItsFieldNeverKeepsPartOfACharacter) {
    struct Case {
        std::string text;
        std::string kept;
        bool fits;
    };
    // A field of 6 bytes keeps 5.
    const std::vector<Case> cases = {
        {"abcde", "abcde", true},
        {"abcdef", "abcde", false},
        {"abcdé", "abcd", false},             // é would straddle the cut
        {"abc€", "abc", false},               // a 3-byte character
        {"ab€", "ab€", true},                 // ends exactly at the limit
        {"a😀x", "a😀", false},                 // a 4-byte character kept whole
        {"abcd😀", "abcd", false},             // and dropped whole
        {"abcd\x80\x80", "abcd\x80", false},  // stray continuation bytes are no character
        {"", "", true},
    };
    for (const Case& c : cases) {
        char field[6];
        EXPECT_EQ(CopyToField(field, c.text), c.fits) << c.text;
        EXPECT_EQ(std::string(field), c.kept) << c.text;
    }
}

TEST(FieldText, Utf16FieldsRoundTripAndKeepSurrogatePairsWhole) {
    struct Case {
        std::string text;
        std::string kept;
        bool fits;
    };
    // A field of 5 units keeps 4.
    const std::vector<Case> cases = {
        {"Door", "Door", true}, {"Door 1", "Door", false},
        {"Tür", "Tür", true},   {"abc😀", "abc", false},            // the pair needs two units
        {"ab😀", "ab😀", true},   {"a\xff", "a\xef\xbf\xbd", true},  // a malformed byte becomes
                                                                   // U+FFFD
    };
    for (const Case& c : cases) {
        char16_t field[5];
        EXPECT_EQ(CopyToField16(field, c.text), c.fits) << c.text;
        EXPECT_EQ(FieldToUtf8(field), c.kept) << c.text;
    }
    const char16_t unpaired[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(FieldToUtf8(unpaired),
              "a\xef\xbf\xbd"
              "b");
    const char16_t full[3] = {u'x', u'y', u'z'};  // no terminator
    EXPECT_EQ(FieldToUtf8(full), "xyz");
}

}  // namespace
}  // namespace corvane::database
