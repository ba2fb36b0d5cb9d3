// The M355 request texts and the reply reader, without a line.
#include <gtest/gtest.h>

#include "protocol/qorm355/m355wire.h"
#include "protocol/textframe.h"

namespace corvane::protocol::m355 {
namespace {

using namespace std::string_literals;

TEST(M355Wire, RequestsCarryHexadecimalAddressesCountsAndBytes) {
    // The request is the command N08, the address as four hexadecimal digits and the count as two:
    // 0x82 becomes 0082 and 32 becomes 20.
    EXPECT_EQ(ReadText(0x82, 32), "N08008220");
    const uint8_t bytes[] = {0x0F, 0xA0, 0x5C};
    // The byte count stands between address and data, so N09, 0004 and 03 come before the three
    // bytes, each written as two upper-case digits.
    EXPECT_EQ(WriteText(4, bytes),
              "N09000403"
              "0FA05C");
    EXPECT_EQ(SetArmText(true, false), "N0510");
    // Each flag becomes one digit in array order, so the first and last of the eight flags give
    // 10000001 after N07.
    EXPECT_EQ(SetBypassText({true, false, false, false, false, false, false, true}), "N0710000001");
    EXPECT_EQ(LoginText("4321", "8765"), "N024321,8765");
}

// LoginText joins its two codes with a comma, so a comma inside a code would move the place where
// they split.
TEST(M355Wire, OnlyPrintableCodesWithoutTheSeparatorTravel) {
    EXPECT_TRUE(IsSendableCode(""));
    EXPECT_TRUE(IsSendableCode("0A9f"));
    EXPECT_TRUE(IsSendableCode(std::string(kMaxCodeLength, '7')));
    EXPECT_FALSE(IsSendableCode(std::string(kMaxCodeLength + 1, '7')));
    EXPECT_FALSE(IsSendableCode("12,4"));
    // The literal is cut in two because a hexadecimal escape takes every digit that follows:
    // "\x034" would be one escape, not byte 3 and the character 4.
    EXPECT_FALSE(
        IsSendableCode("12\x03"
                       "4"));
    EXPECT_FALSE(IsSendableCode("\xE9"));
}

// The reader gives the same reply whichever way the bytes are cut into chunks.
TEST(M355Wire, ReaderCutsOneReplyFromAnyChunking) {
    const std::string frame = BuildTextFrame("N0410");
    std::string badCrc = frame;
    // The last byte of a frame ends it, so the one before it is the last CRC character. Choosing
    // between 0 and 1 makes sure the character really changes.
    badCrc[frame.size() - 2] = badCrc[frame.size() - 2] == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string bytes;
        Reply::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"ack", "\x06", Reply::Kind::Ack, ""},
        {"nak", "\x15", Reply::Kind::Nak, ""},
        {"frame", frame, Reply::Kind::Frame, "N0410"},
        {"bad crc", badCrc, Reply::Kind::BadFrame, ""},
        {"too short to hold a crc", "\x02N\x03", Reply::Kind::BadFrame, ""},
        {"noise before the frame", "Z" + frame, Reply::Kind::Foreign, ""},
        {"endless frame", "\x02" + std::string(200, 'A'), Reply::Kind::Foreign, ""},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, c.bytes.size()}) {
            ReplyReader reader;
            std::optional<Reply> reply;
            // Feeding stops at the first reply. The last chunk may be shorter than the rest, since
            // substr clamps the length.
            for (std::size_t at = 0; at < c.bytes.size() && !reply; at += chunk) {
                reply = reader.Feed(std::string_view(c.bytes).substr(at, chunk));
            }
            ASSERT_TRUE(reply.has_value()) << c.name << " in chunks of " << chunk;
            EXPECT_EQ(reply->kind, c.kind) << c.name;
            EXPECT_EQ(reply->text, c.text) << c.name;
        }
    }
    ReplyReader reader;
    // Without its end byte the frame gives no reply yet; the reader keeps what it has for the next
    // Feed.
    EXPECT_FALSE(reader.Feed(frame.substr(0, frame.size() - 1)).has_value());
    std::size_t taken = 0;
    // This chunk brings the missing end byte and one byte more. Only the first belongs to the
    // reply, so taken must be 1.
    const auto ack = reader.Feed("\x03\x06", &taken);
    ASSERT_TRUE(ack.has_value());
    EXPECT_EQ(taken, 1u) << "the byte after the reply stays unread";
}

TEST(M355Wire, RepliesMustEchoTheirRequest) {
    EXPECT_EQ(ParseRead("N0800821A2F", 0x82, 2), (std::vector<uint8_t>{0x1A, 0x2F}));
    EXPECT_FALSE(ParseRead("N0800841A2F", 0x82, 2)) << "another address";
    EXPECT_FALSE(ParseRead("N0800821A", 0x82, 2)) << "fewer bytes than asked";
    EXPECT_FALSE(ParseRead("N0800821A2G", 0x82, 2)) << "not a hexadecimal digit";

    // The digit after N02 is the result: 4 has a meaning here, 2 is refused, and N04 answers
    // another command.
    EXPECT_EQ(ParseLogin("N024"), LoginResult::InstallerBusy);
    EXPECT_FALSE(ParseLogin("N022"));
    EXPECT_FALSE(ParseLogin("N040"));

    EXPECT_EQ(ParseArm("N0401"), (std::pair{false, true}));
    EXPECT_FALSE(ParseArm("N0412"));
    // Seven flags follow N06, one short of the eight a bypass text carries.
    EXPECT_FALSE(ParseBypass("N061000000"));

    // The version starts after N03 and 24 further characters; it may be neither missing nor seven
    // characters long.
    const auto identity = ParseIdentity("N03" + std::string(24, 'x') + "1.02");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->version, "1.02");
    EXPECT_FALSE(ParseIdentity("N03" + std::string(24, 'x'))) << "no version";
    EXPECT_FALSE(ParseIdentity("N03" + std::string(24, 'x') + "1.02.03")) << "too long a version";
}

}  // namespace
}  // namespace corvane::protocol::m355
