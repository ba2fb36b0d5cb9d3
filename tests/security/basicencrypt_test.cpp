// The account-field scrambler.
#include "common/security/basicencrypt.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::security {
namespace {

// The expected result for one unit, worked out apart from the code under test: the top bit is
// dropped, then the constant is applied by XOR. 0x8041 and 0x0041 therefore scramble to the same
// unit.
constexpr char16_t Scrambled(char16_t unit) {
    return static_cast<char16_t>((unit & 0x7FFF) ^ kScrambleConstant);
}

TEST(BasicEncrypt, WritesOnlyTheUnitsThatFitAndNoTerminator) {
    // The count written is the smaller of length and capacity, and none for a negative length; the
    // call reports success in each case. With length 5 and capacity 3, units 0 to 2 are scrambled
    // and 3 to 7 keep the '#' filler, which would also reveal a terminator.
    struct Case {
        int32_t sourceLength;
        uint32_t capacity;
        size_t written;
    };
    const std::u16string source = u"ABCDE";
    for (const Case& c :
         {Case{5, 3, 3}, Case{5, 8, 5}, Case{0, 8, 0}, Case{3, 0, 0}, Case{-1, 8, 0}}) {
        std::u16string destination(8, u'#');
        EXPECT_TRUE(BasicEncrypt().EncryptText(source.data(), c.sourceLength, destination.data(),
                                               c.capacity));
        for (size_t i = 0; i < destination.size(); ++i) {
            const char16_t want = i < c.written ? Scrambled(source[i]) : u'#';
            EXPECT_EQ(destination[i], want) << "length " << c.sourceLength << " unit " << i;
        }
    }
}

TEST(BasicEncrypt, IsItsOwnInverseInPlaceBelowTheTopBit) {
    // U+7FFF is the largest unit that survives the round trip, as its top bit is clear.
    std::u16string text = u"Zoë 12-34 \u4e2d\u6587 \u7fff";
    const std::u16string original = text;
    const BasicEncrypt encrypt;
    encrypt.EncryptText(text.data(), static_cast<int32_t>(text.size()), text.data(),
                        static_cast<uint32_t>(text.size()));
    EXPECT_NE(text, original);
    encrypt.DecryptText(text.data(), static_cast<int32_t>(text.size()), text.data(),
                        static_cast<uint32_t>(text.size()));
    EXPECT_EQ(text, original);

    // Units with the top bit set lose it for good: 0x8041 comes back as 0x0041 and 0xFFFF as
    // 0x7FFF.
    std::u16string high = u"\u8041\uffff";
    encrypt.EncryptText(high.data(), 2, high.data(), 2);
    encrypt.DecryptText(high.data(), 2, high.data(), 2);
    EXPECT_EQ(high, u"\u0041\u7fff");
}

TEST(BasicEncrypt, TransformTwiceGivesTheBytesBack) {
    // Transform works on bytes and, unlike the 16-bit form, keeps the top bit, so 0xFF returns
    // whole.
    std::string text = "abc\xff";
    BasicEncrypt().Transform(text.data(), 4, text.data(), 4);
    EXPECT_NE(text, "abc\xff");
    BasicEncrypt().Transform(text.data(), 4, text.data(), 4);
    EXPECT_EQ(text, "abc\xff");
}

// Writes no terminator and does not check the size: the field must be zeroed beforehand and longer
// than `text`.
template <size_t N>
void Set(char16_t (&field)[N], std::u16string_view text) {
    text.copy(field, text.size());
}

TEST(ScrambleAccount, ScramblesTheFiveProtectedFieldsOnceAndOnlyThem) {
    Account account{};
    Set(account.Code, u"A100");
    Set(account.Name, u"Client");
    Set(account.InstallerCode, u"123456");
    Set(account.DownloadCode, u"9999");
    Set(account.IMEINumber, u"356938035643809");
    Set(account.Address1, u"Street");

    ScrambleAccount(account);
    EXPECT_EQ(account.IsScrambled, 1);
    EXPECT_EQ(account.Code[0], Scrambled(u'A'));
    // The fifteen digits fill units 0 to 14, so unit 15 is the terminator and has to stay zero.
    EXPECT_EQ(account.IMEINumber[14], Scrambled(u'9'));
    EXPECT_EQ(account.IMEINumber[15], u'\0');
    EXPECT_EQ(std::u16string(account.Address1), u"Street");
    // XOR undoes itself, so a second pass would bring the clear text back; the flag is what
    // prevents it.
    const Account once = account;
    ScrambleAccount(account);
    EXPECT_EQ(std::u16string(account.Name), std::u16string(once.Name));

    UnscrambleAccount(account);
    EXPECT_EQ(account.IsScrambled, 0);
    EXPECT_EQ(std::u16string(account.Code), u"A100");
    EXPECT_EQ(std::u16string(account.DownloadCode), u"9999");
    // Without the flag check this second call would scramble the code again.
    UnscrambleAccount(account);
    EXPECT_EQ(std::u16string(account.Code), u"A100");
}

// A zero unit ends a field before it is transformed; otherwise it would turn into the constant
// itself.
TEST(ScrambleAccount, EmptyFieldsStayEmptyAndOnlyTheFlagChanges) {
    Account account{};
    ScrambleAccount(account);
    EXPECT_EQ(account.IsScrambled, 1);
    EXPECT_EQ(account.Code[0], u'\0');
    EXPECT_EQ(account.Name[0], u'\0');
    UnscrambleAccount(account);
    EXPECT_EQ(account.IsScrambled, 0);
}

TEST(ScrambleAccount, AFullFieldWithoutTerminatorStaysInsideTheField) {
    Account account{};
    // With no zero unit in Code, only the field's size can end the pass. Name[0] must be
    // transformed exactly once, as a second pass would restore u'N'.
    std::fill(std::begin(account.Code), std::end(account.Code), u'7');
    account.Name[0] = u'N';
    ScrambleAccount(account);
    EXPECT_EQ(account.Code[45], Scrambled(u'7'));
    EXPECT_EQ(account.Name[0], Scrambled(u'N'));
    EXPECT_EQ(account.Name[1], u'\0');
}

}  // namespace
}  // namespace corvane::security
