/*
 * Checks how panel frames are built, summed, verified, sent and acknowledged, with a fake
 * transport and a manual clock in place of a panel. One keep-alive payload and its finished frame
 * serve as the reference: builder and sender must produce that frame, and the verifier must accept
 * it and name the fault once a byte is changed. The acknowledgement tests queue a reply before
 * sending, then look at the result, the reads asked for and the pauses.
 */
#include "protocol/panelframe.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/platform/clock.h"
#include "faketransport.h"

namespace corvane::protocol {
namespace {

using testing::Bytes;
using testing::FakeTransport;

const Bytes kKeepAlivePayload = {0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B};
// Payload bytes 2 and 3 give the number of data bytes, here 3. The frame adds a start byte, two
// check bytes and an end byte, 7 + 4 = 11. The first check byte is the payload's sum, 150 or 0x96.
// The second adds up the running sums, 2 + 3 + 3 + 6 + 74 + 75 + 150 = 313, and 313 - 255 = 58 or
// 0x3A.
const Bytes kKeepAliveFrame = {0x58, 0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B, 0x96, 0x3A, 0x5A};

Bytes Ramp(int n) {
    Bytes bytes;
    for (int i = 1; i <= n; ++i) {
        bytes.push_back(static_cast<uint8_t>(i));
    }
    return bytes;
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // Comparing i + 1 with the size drops an odd last digit and keeps an empty string out of the
    // loop.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Builds an acknowledgement: a length field of 1 with the status as its only data byte, which
// lands at frame byte 5.
Bytes Ack(uint8_t status) {
    const Bytes payload = {0x00, 0x01, 0x00, 0x01, status};
    return BuildPanelFrame(payload.data(), static_cast<int32_t>(payload.size()));
}

TEST(PanelFrame, KeepAliveFrameIsBuiltByteForByte) {
    EXPECT_EQ(BuildPanelFrame(kKeepAlivePayload.data(), 7), kKeepAliveFrame);

    FakeTransport comms;
    int32_t written = 0;
    ASSERT_TRUE(SendPanelFrame(kKeepAlivePayload.data(), 7, comms, &written, true));
    EXPECT_EQ(written, 11);
    ASSERT_EQ(comms.writes.size(), 1u);
    EXPECT_EQ(comms.writes[0].data, kKeepAliveFrame);
    EXPECT_EQ(comms.writes[0].third, 11);
    EXPECT_EQ(comms.writes[0].fourth, 0);  // direct link

    comms.writes.clear();
    SendPanelFrame(kKeepAlivePayload.data(), 7, comms, &written, false);
    EXPECT_EQ(comms.writes[0].fourth, 1);  // modem link
}

// Expected values come from an independent implementation of the block-wise sum.
TEST(PanelFrame, CheckBytesAcrossTheBlockBoundary) {
    struct Case {
        const char* name;
        Bytes data;
        CheckBytes expected;
    };
    // A block is 21 bytes, so the ramps end next to or on its boundaries. Ramp(21) sums to 231,
    // 0xE7; its running sums add up to 1771, and 1771 - 6 * 255 = 241, 0xF1.
    const Case cases[] = {
        {"keep-alive payload", kKeepAlivePayload, {0x96, 0x3A}},
        {"20 bytes", Ramp(20), {0xD2, 0x0A}},
        {"one whole block", Ramp(21), {0xE7, 0xF1}},
        {"one block and one byte", Ramp(22), {0xFD, 0xEF}},
        {"two blocks", Ramp(42), {0x8A, 0xEF}},
        {"two blocks and one byte", Ramp(43), {0xB5, 0xA5}},
        // A fold after every block, not once at the end, decides the second byte here.
        {"folded per block",
         FromHex("01ffff00fefe7f007fff808000807f00ff008000fe7f8080800180808001fffefe007f807f017f"
                 "00feff00"),
         {0xFF, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeCheckBytes(c.data.data(), c.data.size()), c.expected);
        uint8_t check1 = 0;
        uint8_t check2 = 0;
        ASSERT_TRUE(
            GenerateCRC(c.data.data(), 0, static_cast<int32_t>(c.data.size()), &check1, &check2));
        EXPECT_EQ((CheckBytes{check1, check2}), c.expected);
        const uint8_t check[] = {c.expected.first, c.expected.second};
        EXPECT_TRUE(CheckCRC(c.data.data(), static_cast<int32_t>(c.data.size()), check));
    }
}

TEST(PanelFrame, GenerateCrcRefusesBadRangesWithoutTouchingTheOutputs) {
    const Bytes data = Ramp(16);
    struct Case {
        int32_t offset;
        int32_t length;
    };
    // A zero or negative length, a negative offset, and offset 8 with length 7, which is refused
    // although 8 + 7 = 15 lies inside the 16 bytes.
    for (const Case c : {Case{0, 0}, Case{-1, 5}, Case{8, 7}, Case{0, -3}}) {
        SCOPED_TRACE(::testing::PrintToString(c.offset) + "/" + ::testing::PrintToString(c.length));
        uint8_t check1 = 0xAA;
        uint8_t check2 = 0xBB;
        EXPECT_FALSE(GenerateCRC(data.data(), c.offset, c.length, &check1, &check2));
        EXPECT_EQ(check1, 0xAA);
        EXPECT_EQ(check2, 0xBB);
    }
    uint8_t check1 = 0;
    EXPECT_FALSE(GenerateCRC(nullptr, 0, 4, &check1, &check1));
    EXPECT_FALSE(GenerateCRC(data.data(), 0, 4, nullptr, &check1));
}

TEST(PanelFrame, GenerateCrcSumsFromTheOffset) {
    const Bytes data = {0xEE, 0xEE, 0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B};
    uint8_t check1 = 0;
    uint8_t check2 = 0;
    // The length counts from the offset: the two 0xEE are skipped, and the seven bytes after them
    // give the keep-alive's check bytes.
    ASSERT_TRUE(GenerateCRC(data.data(), 2, 7, &check1, &check2));
    EXPECT_EQ((CheckBytes{check1, check2}), (CheckBytes{0x96, 0x3A}));
}

TEST(PanelFrame, CheckCrcOfNothingAcceptsOnlyZeroes) {
    // Both sums start at 0 and stay there without data. 0xFF equals 0 modulo 255, but the check
    // bytes are compared as they stand, so it is refused.
    const uint8_t zeroes[] = {0x00, 0x00};
    const uint8_t other[] = {0xFF, 0xFF};
    EXPECT_TRUE(CheckCRC(nullptr, 0, zeroes));
    EXPECT_FALSE(CheckCRC(nullptr, 0, other));
    const uint8_t wrong[] = {0x96, 0x3B};
    EXPECT_FALSE(CheckCRC(kKeepAlivePayload.data(), 7, wrong));
}

TEST(PanelFrame, VerifyNamesEachFault) {
    auto with = [](std::function<void(Bytes&)> change) {
        Bytes frame = kKeepAliveFrame;
        change(frame);
        return frame;
    };
    struct Case {
        const char* name;
        Bytes frame;
        int expected;
    };
    // The frame without its last byte also lacks an end byte, yet the answer is kFrameShort, so
    // the length is judged first. A length field of 0x40 would need 64 + 8 = 72 bytes.
    const Case cases[] = {
        {"sound", kKeepAliveFrame, kFrameSound},
        {"extra bytes after the frame", with([](Bytes& f) {
             f.insert(f.end(), {0x58, 0x00});
         }),
         kFrameSound},
        {"seven bytes", Bytes(kKeepAliveFrame.begin(), kKeepAliveFrame.begin() + 7), kFrameEmpty},
        {"nothing", Bytes{}, kFrameEmpty},
        {"shorter than its length field", with([](Bytes& f) { f.pop_back(); }), kFrameShort},
        {"length field larger than the frame", with([](Bytes& f) { f[4] = 0x40; }), kFrameShort},
        {"no start byte", with([](Bytes& f) { f[0] = 0x59; }), kFrameNoStart},
        {"wrong end byte", with([](Bytes& f) { f[10] = 0x5B; }), kFrameNoEnd},
        {"one data byte changed", with([](Bytes& f) { f[6] = 0x02; }), kFrameBadCheck},
        {"check byte changed", with([](Bytes& f) { f[9] ^= 0x01; }), kFrameBadCheck},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VerifyPanelFrame(c.frame.data(), static_cast<unsigned>(c.frame.size())),
                  c.expected);
    }
}

TEST(PanelFrame, FrameStatusOfAcknowledgementsAndDataReplies) {
    EXPECT_EQ(GetFrameStatus(Ack(0x60).data()), 0x60);
    EXPECT_EQ(GetFrameStatus(Ack(0x00).data()), 0);
    // A data reply carries no status; -1 cannot be mistaken for one, since a status is a byte from
    // 0 to 255.
    EXPECT_EQ(GetFrameStatus(kKeepAliveFrame.data()), -1);
}

TEST(PanelFrame, OversizedPayloadIsNotSent) {
    const Bytes payload(kMaxPayload + 1, 0x11);
    FakeTransport comms;
    // Starts at -1, so the 0 expected below must have been written by the refused call.
    int32_t written = -1;
    EXPECT_FALSE(SendPanelFrame(payload.data(), static_cast<int32_t>(payload.size()), comms,
                                &written, true));
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(comms.writes.empty());

    const Bytes largest(kMaxPayload, 0x11);
    EXPECT_TRUE(SendPanelFrame(largest.data(), kMaxPayload, comms, &written, true));
    EXPECT_EQ(written, kMaxPayload + 4);
}

TEST(PanelFrame, ShortWriteIsAFailedSend) {
    FakeTransport comms;
    comms.writeLimit = 10;
    int32_t written = 0;
    EXPECT_FALSE(SendPanelFrame(kKeepAlivePayload.data(), 7, comms, &written, true));
    EXPECT_EQ(written, 10);
}

TEST(PanelFrame, WaitForAckAcceptsOnlyAnAcknowledgementWithStatusZero) {
    Bytes corrupt = Ack(0x00);
    // Changes the status after the check bytes were worked out, so they no longer match it.
    corrupt[5] = 0x01;
    struct Case {
        const char* name;
        Bytes reply;
        bool expected;
    };
    const Case cases[] = {
        {"accepted", Ack(0x00), true},
        {"refused", Ack(0x60), false},
        {"data reply", kKeepAliveFrame, false},
        {"bad check bytes", corrupt, false},
        {"silence", Bytes{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTransport comms;
        platform::ManualClock clock;
        if (!c.reply.empty()) {
            comms.Arrive(c.reply);
        }
        EXPECT_EQ(SendFrameAndWaitAck(kKeepAlivePayload.data(), kKeepAlivePayload.data() + 7, comms,
                                      true, 475, clock),
                  c.expected);
        // One read of up to 15 bytes whatever the outcome: neither a refusal nor silence leads to
        // a second one.
        EXPECT_EQ(comms.asked, std::vector<int32_t>{15});
    }
}

TEST(PanelFrame, WaitForAckPausesOnlyOnAModemLink) {
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "modem");
        FakeTransport comms;
        platform::ManualClock clock;
        comms.Arrive(Ack(0x00));
        EXPECT_TRUE(SendFrameAndWaitAck(kKeepAlivePayload.data(), kKeepAlivePayload.data() + 7,
                                        comms, direct, 1000, clock));
        const std::vector<platform::Milliseconds> expected =
            direct ? std::vector<platform::Milliseconds>{}
                   : std::vector<platform::Milliseconds>{platform::Milliseconds(1200)};
        EXPECT_EQ(clock.Pauses(), expected);
    }
}

TEST(PanelFrame, WaitForAckSendsNothingMoreAfterAShortWrite) {
    FakeTransport comms;
    platform::ManualClock clock;
    comms.writeLimit = 3;
    // An acceptance is already waiting, so the false comes from the short write alone. The modem
    // link is used because its pause would show up in the clock.
    comms.Arrive(Ack(0x00));
    EXPECT_FALSE(SendFrameAndWaitAck(kKeepAlivePayload.data(), kKeepAlivePayload.data() + 7, comms,
                                     false, 1000, clock));
    EXPECT_TRUE(comms.asked.empty());
    EXPECT_TRUE(clock.Pauses().empty());
}

}  // namespace
}  // namespace corvane::protocol
