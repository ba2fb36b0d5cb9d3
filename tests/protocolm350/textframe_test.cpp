/*
 * Checks the M350 text protocol in two layers: the frame around a text, and the status and block
 * texts carried inside it. A frame is STX, the text, two CRC characters and ETX, so each frame
 * here is four bytes longer than its text, and the sizes in the tests follow from that.
 * BuildTextFrame supplies sound frames, which the tests then damage, split or delay before giving
 * them to VerifyTextFrame and ReadReply. The tests share no state, and a scripted line stands in
 * for the port.
 */
#include "protocol/textframe.h"

#include <gtest/gtest.h>

#include "m350testing.h"
#include "protocol/protocolerror.h"
#include "protocol/qorm350/blocktext.h"
#include "protocol/qorm350/statusbits.h"
#include "protocol/qorm350/textexchange.h"

namespace corvane::protocol::m350 {
namespace {

using namespace std::string_literals;

TEST(M350TextFrame, CarriesTheCrcAsTwoUpperCaseCharacters) {
    EXPECT_EQ(CrcText(0x0A), "0A");
    EXPECT_EQ(CrcText(0xA1), "A1");
    EXPECT_EQ(CrcText(Crc8Maxim("")), "00");

    const std::string frame = BuildTextFrame("G00");
    ASSERT_EQ(frame.size(), 7u);
    // The CRC covers the text alone, without STX or ETX. The three characters of G00 give 1 + 3 +
    // 2 + 1 = 7 bytes.
    EXPECT_EQ(frame, "\x02G00"s + CrcText(Crc8Maxim("G00")) + "\x03");
    EXPECT_NO_THROW(BuildTextFrame(std::string(kMaxFrameText, 'A')));
    EXPECT_THROW(BuildTextFrame(std::string(kMaxFrameText + 1, 'A')), ProtocolError);
}

TEST(M350TextFrame, VerificationFindsEachFaultInOrder) {
    const std::string sound = BuildTextFrame("44350104");
    std::string badCrc = sound;
    // In this 12-byte frame the text fills indexes 1 to 8 and the CRC indexes 9 and 10. The choice
    // between '0' and '1' makes sure the character really changes.
    badCrc[9] = badCrc[9] == '0' ? '1' : '0';
    std::string noStx = sound;
    noStx[0] = 'X';
    std::string noEtx = sound;
    noEtx.back() = 'X';
    struct Case {
        const char* name;
        std::string reply;
        int expected;
        int data;
        int code;
    };
    // An empty reply is reported as empty even when its size matches the expected 0. The last case
    // has the expected 4 bytes, but 4 data characters would need 8. Its literal is split because A
    // and B are hex digits and would otherwise join the \x02 escape.
    const Case cases[] = {
        {"sound", sound, 12, 8, kTextFrameSound},
        {"longer than expected", sound + "X", 12, 8, kTextFrameWrongSize},
        {"shorter than expected", sound.substr(0, 11), 12, 8, kTextFrameWrongSize},
        {"empty", "", 0, 8, kTextFrameEmpty},
        {"no STX", noStx, 12, 8, kTextFrameNoStxOrEtx},
        {"no ETX", noEtx, 12, 8, kTextFrameNoStxOrEtx},
        {"bad CRC", badCrc, 12, 8, kTextFrameBadCrc},
        // A frame too short for its data and CRC is never read past its end.
        {"too short for the data",
         "\x02"
         "AB\x03",
         4, 4, kTextFrameWrongSize},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerifyTextFrame(c.reply, c.expected, c.data), c.code) << c.name;
    }
}

TEST(M350TextFrame, RepliesEndAtTheirFirstNul) {
    const char bytes[] = {kStx, 'A', '\0', 'B'};
    EXPECT_EQ(ReplyText(bytes, 4), std::string_view("\x02"
                                                    "A"));
    EXPECT_EQ(ReplyText(bytes, 0), std::string_view());
}

// A reply read asks for the frame it expects, and for more only while what came does not end on
// ETX: never for bytes past a whole frame, which a real port would wait out.
TEST(M350TextFrame, ReplyReadsFollowTheFrame) {
    const std::string frame = BuildTextFrame("ABCD");  // 8 bytes
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::string read;
        std::vector<int32_t> asked;
    };
    // With a limit of 10, the late ACK makes 9 bytes: the first 8 miss the ETX and one more brings
    // it. Twelve Z characters never show an ETX, so reading stops at 8 + 2 and leaves two behind.
    const Case cases[] = {
        {"whole", {frame}, frame, {8}},
        {"in bursts", {frame.substr(0, 3), frame.substr(3)}, frame, {8, 5}},
        {"behind a late ACK", {"\x06"s + frame}, "\x06"s + frame, {8, 1}},
        {"nothing", {}, "", {8}},
        {"no frame at all", {std::string(12, 'Z')}, std::string(10, 'Z'), {8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedLine line;
        for (const std::string& chunk : c.chunks) {
            line.Arrive(chunk);
        }
        const Reply reply = ReadReply(line, 10, 8);
        EXPECT_EQ(reply.bytes, c.read);
        EXPECT_EQ(reply.count, static_cast<int32_t>(c.read.size()));
        EXPECT_EQ(line.Asked(), c.asked);
    }
}

TEST(M350StatusBits, EncodeGroupsOfFourIntoDigits) {
    struct Case {
        std::string bits;
        std::string digits;
    };
    // The leftmost character of a group is the high bit, so 1x1y reads as 1010, which is A.
    const Case cases[] = {
        {"1000010000100001", "8421"},
        {"1111111111111111", "FFFF"},
        {"1x1y0000000000001111", "A000"},  // only '1' counts; characters past 16 are not read
        {"11", "C000"},                    // a short text counts its missing characters as 0
        {"", "0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeStatusBits(c.bits), c.digits) << c.bits;
    }
}

TEST(M350StatusBits, DecodeDigitsOrRefuseABadOne) {
    EXPECT_EQ(DecodeStatusDigits("842A"), "1000010000101010");
    EXPECT_EQ(DecodeStatusDigits("0f"), "00001111");
    EXPECT_EQ(DecodeStatusDigits("84Z1"), std::nullopt);
    EXPECT_EQ(DecodeStatusDigits(":"), std::nullopt);  // just above '9'
    EXPECT_EQ(DigitBits('G'), std::nullopt);
}

TEST(M350Blocks, RequestTextsAndImageOrder) {
    EXPECT_EQ(BlockReadText(0), "1000");
    // The text is 0x100 plus the block number in three hex digits, then a 0: 0x2A gives 12A and 0.
    // Block 256 therefore carries into the first digit.
    EXPECT_EQ(BlockReadText(0x2A), "12A0");
    EXPECT_EQ(BlockReadText(255), "1FF0");
    EXPECT_EQ(BlockReadText(256), "2000");

    const uint8_t block[] = {'1', '2', '3', '4'};
    // The four bytes travel last one first, and StoreBlock turns them round again on the way back.
    EXPECT_EQ(BlockWriteText(0x2A, block), "12A04321");
    const uint8_t lower[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(BlockWriteText(0x2A, lower), "12A0DCBA");
    const uint8_t control[] = {'1', '\x03', '3', '4'};
    // 0x03 is ETX, which may not stand inside a frame's text.
    EXPECT_THROW(BlockWriteText(0x2A, control), ProtocolError);

    uint8_t stored[4] = {};
    StoreBlock("ABCD", stored);
    EXPECT_EQ(std::string(stored, stored + 4), "DCBA");
}

}  // namespace
}  // namespace corvane::protocol::m350
