// The users page's rules without a screen: the remote lookup, the code clash check, the
// code-length switch on the user codes and the output list of the V90 and V40.
#include "plugin/pages/v90/userrules.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/platform/settingsstore.h"
#include "plugin/pages/v90/usercodedefaults.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::plugin::pages {
namespace {

// A block of 64 empty records with remotes of several hubs' users placed in it.
struct RemoteRecord {
    // Zero-based position in the block. Block does not check it, so it has to stay below
    // kRemoteRecordCount, or the copies run past the end.
    int32_t index;
    std::vector<uint8_t> serial;   // bytes 0-3
    std::vector<uint8_t> code;     // bytes 7-9
    std::vector<uint8_t> buttons;  // bytes 12-19
};
// Bytes that a record does not list stay zero, so a code of two bytes leaves byte 9 at 00 and an
// empty buttons list leaves bytes 12 to 19 at 00.
std::vector<uint8_t> Block(const std::vector<RemoteRecord>& records) {
    std::vector<uint8_t> block(size_t(kRemoteRecordCount) * kRemoteRecordBytes, 0);
    for (const RemoteRecord& r : records) {
        uint8_t* record = block.data() + size_t(r.index) * kRemoteRecordBytes;
        std::copy(r.serial.begin(), r.serial.end(), record);
        // The whole vector is copied whatever its length. A code of more than five bytes would run
        // into the buttons at byte 12.
        std::copy(r.code.begin(), r.code.end(), record + 7);
        std::copy(r.buttons.begin(), r.buttons.end(), record + 12);
    }
    return block;
}

TEST(RemoteLookup, FindsTheFirstRecordWhoseUserCodeBytesReadAsTheCode) {
    // Records 3 and 17 both begin with 12 34, so "1234" fits both and the lower record has to win.
    // "123456" must pass over record 3, whose third byte is 99, and reach record 17.
    const std::vector<uint8_t> block = Block({
        {3, {0x00, 0x1A, 0x2B, 0x3C}, {0x12, 0x34, 0x99}, {0x09, 7, 0x05, 0, 0x74, 12, 0x0A, 0}},
        {17, {0xDE, 0xAD, 0xBE, 0xEF}, {0x12, 0x34, 0x56}, {0x40, 0, 0, 0, 0, 0, 0, 0}},
        {40, {0x11, 0x22, 0x33, 0x44}, {0x98, 0x76, 0x54}, {0x30, 1, 0, 0, 0, 0, 0, 0}},
        {63, {0x55, 0x66, 0x77, 0x88}, {0x24, 0x68, 0x00}, {0, 0, 0, 0, 0, 0, 0, 0x11}},
    });
    struct Case {
        std::string code;
        std::optional<std::string> serial;
    };
    const Case cases[] = {
        {"1234", "001A2B3C"},    // four digits: the third byte is not compared
        {"123456", "DEADBEEF"},  // six digits: all three bytes
        {"987654", "11223344"},   {"2468", "55667788"},  // the last record
        {"123457", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto remote = FindRemote(block, c.code);
        // This has to stop the test on a mismatch, because the comparison below dereferences
        // c.serial whenever a remote was found.
        ASSERT_EQ(remote.has_value(), c.serial.has_value()) << c.code;
        if (remote) {
            EXPECT_EQ(remote->serial, *c.serial) << c.code;
        }
    }
    const auto first = FindRemote(block, "1234");
    ASSERT_TRUE(first);
    // Command 09 is "Arm Only"; 05 is not in the table; 74 is the last entry.
    EXPECT_EQ(first->commands, (std::array<int32_t, 4>{1, 0, 25, 2}));
    // A parameter is shown two characters wide with a leading space, so 7 reads " 7" and 12 reads
    // "12". A parameter of 0 gives an empty text.
    EXPECT_EQ(first->parameters, (std::array<std::string, 4>{" 7", "", "12", ""}));
}

TEST(RemoteLookup, AShortBlockIsSearchedAsFarAsItGoes) {
    std::vector<uint8_t> block = Block({{1, {1, 2, 3, 4}, {0x12, 0x34}, {}}});
    // Record 1 now lacks its last byte. Its code bytes are still there, yet the record must not
    // match, since a record counts only when it is complete.
    block.resize(kRemoteRecordBytes * 2 - 1);
    EXPECT_FALSE(FindRemote(block, "1234"));
    // Growing the block adds a zero, which is the value the cut byte had, so record 1 is whole
    // again and is found.
    block.resize(kRemoteRecordBytes * 2);
    EXPECT_TRUE(FindRemote(block, "1234"));
}

TEST(RemoteCommands, LookUpByCodeText) {
    EXPECT_EQ(RemoteButtonCommands().size(), 26u);
    EXPECT_EQ(FindButtonCommand("09"), 1);
    EXPECT_EQ(FindButtonCommand("74"), 25);
    EXPECT_EQ(FindButtonCommand("05"), 0);
    // The text is compared with its case. Byte 0A of a record gives position 2 in the lookup test
    // above, while the lower-case text finds nothing and gives 0.
    EXPECT_EQ(FindButtonCommand("0a"), 0);
}

// User codes of location 701: user 1 "1234..", user 2 "5678..", user 3 unset, the rest unset.
std::vector<int32_t> Codes() {
    // One flat array with kUserCodeDigits values per user, so the digits of zero-based user u
    // start at u * kUserCodeDigits.
    std::vector<int32_t> codes(size_t(kUserCount) * kUserCodeDigits);
    for (int32_t u = 0; u < kUserCount; ++u) {
        // A digit of 15 is the nibble F. An unset code is four of them followed by two zeros, not
        // six of them.
        const std::vector<int32_t> code = u == 0   ? std::vector<int32_t>{1, 2, 3, 4, 5, 6}
                                          : u == 1 ? std::vector<int32_t>{5, 6, 7, 8, 0, 0}
                                                   : std::vector<int32_t>{15, 15, 15, 15, 0, 0};
        std::copy(code.begin(), code.end(), codes.begin() + u * kUserCodeDigits);
    }
    return codes;
}

TEST(CodeClash, AnotherUsersCodeTheInstallerCodeOrFree) {
    const std::vector<int32_t> installer = {4, 7, 1, 9, 0, 0};
    struct Case {
        const char* name;
        // Zero-based index of the user being edited, whose own entry is left out: user 1 may type
        // 5678 again, while user 5 typing it clashes.
        int32_t user;
        // How many digits are compared. At six digits "123400" differs from user 1's 123456,
        // though the first four agree.
        int32_t length;
        std::string typed;
        CodeClash expected;
    };
    const Case cases[] = {
        {"another user's code", 5, 4, "5678", CodeClash::OtherUser},
        {"user 1's six digits", 5, 6, "123456", CodeClash::OtherUser},
        {"the user's own code", 1, 4, "5678", CodeClash::None},
        {"only the first four of six", 5, 6, "123400", CodeClash::None},
        {"the installer code", 5, 4, "4719", CodeClash::InstallerCode},
        {"the installer code at six digits", 5, 6, "471900", CodeClash::InstallerCode},
        {"free", 5, 4, "2468", CodeClash::None},
        {"unset codes never clash with users", 5, 4, "FFFF", CodeClash::None},
        {"unset six-digit codes either", 5, 6, "FFFFFF", CodeClash::None},
        {"empty", 5, 4, "", CodeClash::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckCodeClash(Codes(), c.user, c.length, c.typed, installer), c.expected)
            << c.name;
    }
}

TEST(UserCodeSwitch, FourDigitsDefaultsEveryUserAndSixDigitsExtendsThem) {
    std::vector<int32_t> codes = Codes();
    // The suffix goes to the first user alone, whose digits five and six turn from 5, 6 into 4, 2.
    // The others get 0, 0 there, and the first four digits of a code are kept.
    ExtendUserCodes(codes, std::vector<int32_t>{4, 2});
    EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.begin() + 18),
              (std::vector<int32_t>{1, 2, 3, 4, 4, 2, 5, 6, 7, 8, 0, 0, 15, 15, 15, 15, 0, 0}));
    // The given code goes to the first user and the unset code to the others, so the second user's
    // 5678 is lost.
    DefaultUserCodes(codes, std::vector<int32_t>{9, 8, 7, 6, 0, 0});
    EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.begin() + 12),
              (std::vector<int32_t>{9, 8, 7, 6, 0, 0, 15, 15, 15, 15, 0, 0}));
    // The last user is checked too, which shows that the loop reaches the end of the array.
    EXPECT_EQ(std::vector<int32_t>(codes.end() - 6, codes.end()),
              (std::vector<int32_t>{15, 15, 15, 15, 0, 0}));
}

TEST(UserOutputs, TheFullListNamesEveryOutputByItsNumber) {
    const std::vector<std::string> texts = UserOutputTexts();
    // The reads below go up to index 57, so a list of another size has to end the test here.
    ASSERT_EQ(texts.size(), 58u);
    EXPECT_EQ(texts[0], "00 - None");
    EXPECT_EQ(texts[7], "07 - Zone Expander 1, Output 2");
    // In the full list the position equals the number in the text. One entry too many or too few
    // would shift those after it.
    EXPECT_EQ(texts[33], "33 - Output Expander 2, Output 8");
    EXPECT_EQ(texts[41], "41 - Keypad 8 Output");
    EXPECT_EQ(texts[57], "57 - Skyra 2 Hub 4, I/O Module Output 4");
}

}  // namespace
}  // namespace corvane::plugin::pages

namespace corvane::plugin::pages {
namespace {

// The factory-default codes come from the program's settings; a value of the wrong shape keeps
// its default.
TEST(UserCodeDefaultsSettings, ReadFromTheProgramSettings) {
    testkit::TempSettingsScope scope;
    EXPECT_EQ(ReadUserCodeDefaults().installerCode, "4719");
    EXPECT_EQ(ReadUserCodeDefaults().maintenanceCode, "8352");
    EXPECT_EQ(ReadUserCodeDefaults().masterCode, "123400");
    platform::WriteSetting(QString::fromLatin1(kInstallerCodeSetting), QStringLiteral("1111"));
    // The length is right but the letter is not a digit, so the maintenance code keeps its
    // default.
    platform::WriteSetting(QString::fromLatin1(kMaintenanceCodeSetting), QStringLiteral("12a4"));
    // Five digits are one short of the six a master code has, so 123400 stays.
    platform::WriteSetting(QString::fromLatin1(kMasterCodeSetting), QStringLiteral("12345"));
    platform::WriteSetting(QString::fromLatin1(kMasterSuffixSetting), QStringLiteral("77"));
    const UserCodeDefaults defaults = ReadUserCodeDefaults();
    EXPECT_EQ(defaults.installerCode, "1111");
    EXPECT_EQ(defaults.maintenanceCode, "8352");
    EXPECT_EQ(defaults.masterCode, "123400");
    EXPECT_EQ(defaults.masterSuffix, "77");
    // No suffix was written for the installer, so it still has its default, and the refused values
    // beside it have not kept the valid ones from being read.
    EXPECT_EQ(defaults.installerSuffix, "00");
}

}  // namespace
}  // namespace corvane::plugin::pages
