/*
 * Checks how a panel reply is gathered piece by piece, how a block is answered with a status
 * frame, and which texts go with frame faults and retries. Replies are built by a helper, queued
 * in a fake transport and gathered into a buffer; the sizes the transport was asked for then show
 * how the reads were planned. The gatherer asks for 4 bytes, then for at most 50 at a time, held
 * down by the caller's limit and, once the length field is in, by what the frame still lacks.
 */
#include "protocol/blockreply.h"

#include <gtest/gtest.h>

#include "faketransport.h"
#include "protocol/panelframe.h"
#include "protocol/progresstexts.h"
#include "protocol/textframe.h"

namespace corvane::protocol {
namespace {

using testing::Bytes;
using testing::FakeTransport;

// A data reply of `total` bytes whose data are `fill`.
Bytes DataReply(int total, uint8_t fill = 0x31) {
    // Bytes 2 and 3 are the length field, high byte first. It counts the data alone, so the frame
    // overhead is taken off `total` before it is filled in.
    Bytes payload = {0x07, 0x01, 0x00, 0x00};
    const int data = total - kFrameOverhead;
    payload[2] = static_cast<uint8_t>(data >> 8);
    payload[3] = static_cast<uint8_t>(data & 0xFF);
    payload.insert(payload.end(), static_cast<std::size_t>(data), fill);
    return BuildPanelFrame(payload.data(), static_cast<int32_t>(payload.size()));
}

const char* ReaderName(PieceReader reader) {
    return reader == PieceReader::PanelResponse ? "panel response" : "plain read";
}

TEST(BlockReply, StatusFrameAcceptsCounterSeven) {
    FakeTransport comms;
    SendReplyStatus(comms, true, kBlockAccepted, 7);
    // The counter sits in the second byte, followed by a length of 1 and the one status byte.
    const Bytes payload = {0x00, 0x07, 0x00, 0x01, 0x00};
    ASSERT_EQ(comms.writes.size(), 1u);
    EXPECT_EQ(comms.writes[0].data, BuildPanelFrame(payload.data(), 5));

    FakeTransport modem;
    SendReplyStatus(modem, false, kBlockRejected, 300);
    // Only the low byte of the counter is sent: 300 goes out as 44. Frame indexes are one higher
    // than payload indexes because the start byte comes first.
    EXPECT_EQ(modem.writes[0].data[2], 300 & 0xFF);
    EXPECT_EQ(modem.writes[0].data[5], kBlockRejected);
    EXPECT_EQ(modem.writes[0].fourth, 1);
}

TEST(BlockReply, ReplyThatComesWholeIsGatheredInTwoReads) {
    for (const PieceReader reader : {PieceReader::PanelResponse, PieceReader::PlainRead}) {
        SCOPED_TRACE(ReaderName(reader));
        FakeTransport comms;
        const Bytes reply = DataReply(30);
        comms.Arrive(reply);
        uint8_t buffer[256];
        const GatheredReply gathered = GatherReplyInPieces(comms, reader, buffer, 255);
        EXPECT_EQ(gathered.length, 30);
        EXPECT_EQ(gathered.lastPiece, 26);
        EXPECT_EQ(Bytes(buffer, buffer + 30), reply);
        // The first 4 bytes end at the high half of the length field, so the size is still unknown
        // and the second read asks for a full 50. It gets the remaining 26, which is what
        // lastPiece reports.
        EXPECT_EQ(comms.asked, (std::vector<int32_t>{4, 50}));
        const std::string used =
            reader == PieceReader::PanelResponse ? "ReadVelaSeriesPanelResponse" : "Read";
        // Both readers share the same piece plan; only the transport call differs.
        EXPECT_EQ(comms.calls, (std::vector<std::string>{used, used}));
    }
}

TEST(BlockReply, PiecesFollowTheLengthField) {
    FakeTransport comms;
    comms.Arrive(DataReply(120));
    uint8_t buffer[121];
    const GatheredReply gathered = GatherReplyInPieces(comms, PieceReader::PlainRead, buffer, 120);
    EXPECT_EQ(gathered.length, 120);
    // 4 + 50 + 50 makes 104, so the last read asks for just the 16 bytes still missing from 120.
    EXPECT_EQ(comms.asked, (std::vector<int32_t>{4, 50, 50, 16}));
    EXPECT_EQ(VerifyPanelFrame(buffer, 120), kFrameSound);
}

TEST(BlockReply, EndByteValueInsideTheDataDoesNotEndTheReply) {
    FakeTransport comms;
    const Bytes reply = DataReply(80, kFrameEnd);
    // Pieces that each end on a data byte 0x5A.
    comms.Arrive(Bytes(reply.begin(), reply.begin() + 4));
    // This piece ends inside the data, on a byte equal to the end byte. Stopping there would
    // return 20 bytes instead of 80, so the declared length has to win over the end byte.
    comms.Arrive(Bytes(reply.begin() + 4, reply.begin() + 20));
    comms.Arrive(Bytes(reply.begin() + 20, reply.end()));
    uint8_t buffer[256];
    const GatheredReply gathered =
        GatherReplyInPieces(comms, PieceReader::PanelResponse, buffer, 255);
    EXPECT_EQ(gathered.length, 80);
    EXPECT_EQ(VerifyPanelFrame(buffer, 80), kFrameSound);
}

TEST(BlockReply, FollowingFrameIsNotSwallowed) {
    FakeTransport comms;
    Bytes both = DataReply(80);
    const Bytes next = DataReply(12);
    both.insert(both.end(), next.begin(), next.end());
    comms.Arrive(both);
    uint8_t buffer[256];
    // After 4 + 50 bytes the length field is known, so the third read asks for 26 rather than 50
    // and leaves the next frame's 12 bytes for the second call.
    EXPECT_EQ(GatherReplyInPieces(comms, PieceReader::PlainRead, buffer, 255).length, 80);
    EXPECT_EQ(GatherReplyInPieces(comms, PieceReader::PlainRead, buffer, 255).length, 12);
    EXPECT_EQ(Bytes(buffer, buffer + 12), next);
}

TEST(BlockReply, GatheringStopsAtTheLimitOrAtSilence) {
    struct Case {
        const char* name;
        Bytes stream;
        int32_t limit;
        int32_t expectedLength;
        std::vector<int32_t> expectedAsks;
    };
    // The length field still declares 60 bytes. After 4 and 26 arrive, the gatherer asks for the
    // missing 30, gets nothing and returns the 30 it has.
    Bytes cutShort = DataReply(60);
    cutShort.resize(30);
    // With limit 255, 4 + 5 * 50 gives 254, hence a final ask of 1. Bytes that do not begin a
    // frame have no usable length, so there a piece ending in the end byte finishes the reply, as
    // the last case shows after 4 bytes.
    const Case cases[] = {
        // Declares more than the limit holds and never ends.
        {"endless reply, limit 255", DataReply(400), 255, 255, {4, 50, 50, 50, 50, 50, 1}},
        {"endless reply, limit 120", DataReply(400), 120, 120, {4, 50, 50, 16}},
        {"foreign bytes without an end", Bytes(300, 0x11), 120, 120, {4, 50, 50, 16}},
        {"reply cut short", cutShort, 255, 30, {4, 50, 30}},
        {"silence", Bytes{}, 255, 0, {4}},
        {"foreign bytes ending in the end byte", Bytes{0x11, 0x22, 0x33, 0x5A, 0x44}, 255, 4, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTransport comms;
        if (!c.stream.empty()) {
            comms.Arrive(c.stream);
        }
        // One byte more than the limit, filled with a marker value, so that a write past the limit
        // shows up in the check below.
        std::vector<uint8_t> buffer(static_cast<std::size_t>(c.limit) + 1, 0xEE);
        const GatheredReply gathered =
            GatherReplyInPieces(comms, PieceReader::PlainRead, buffer.data(), c.limit);
        EXPECT_EQ(gathered.length, c.expectedLength);
        EXPECT_EQ(comms.asked, c.expectedAsks);
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.limit)], 0xEE);  // nothing past the limit
    }
}

TEST(BlockReply, VerificationTexts) {
    struct Case {
        int fault;
        const char* text;
    };
    // A missing start and a missing end share one text here, unlike in the event-log reading.
    const Case cases[] = {
        {kFrameShort,
         "Error: Could not verify packet - The expected size did not match the actual packet "
         "size."},
        {kFrameEmpty, "Error: Could not verify packet - The packet was empty."},
        {kFrameNoStart, "Error: Could not verify packet - The STX or ETX characters were missing."},
        {kFrameNoEnd, "Error: Could not verify packet - The STX or ETX characters were missing."},
        {kFrameBadCheck, "Error: Could not verify packet - The CRC check failed."},
    };
    for (const auto& c : cases) {
        ASSERT_NE(VerificationText(c.fault), nullptr) << c.fault;
        EXPECT_STREQ(VerificationText(c.fault), c.text);
    }
    EXPECT_EQ(VerificationText(kFrameSound), nullptr);
    // Code 3 has no text in this reading, though the event-log reading has one for it.
    EXPECT_EQ(VerificationText(3), nullptr);
}

// The event-log read names the missing start and end bytes apart; the text-frame transfers
// have their own code 3. Null where a reading has no text for the code.
TEST(BlockReply, FrameFaultTextsOfTheOtherReadings) {
    const std::string prefix = "Error: Could not verify packet - The ";
    struct Case {
        FrameReading reading;
        int fault;
        const char* rest;
    };
    // The same number can mean different things per reading, so a code must be looked up with the
    // reading it came from. Each row holds only the part after the common prefix.
    const Case cases[] = {
        {FrameReading::EventLog, kFrameShort,
         "expected size did not match the actual packet size."},
        {FrameReading::EventLog, kFrameEmpty, "packet was empty."},
        {FrameReading::EventLog, 3, "STX and ETX characters were missing."},
        {FrameReading::EventLog, kFrameBadCheck, "CRC check failed."},
        {FrameReading::EventLog, kFrameNoStart, "STX character was missing."},
        {FrameReading::EventLog, kFrameNoEnd, "ETX characters was missing."},
        {FrameReading::EventLog, kFrameSound, nullptr},
        {FrameReading::TextTransfer, kTextFrameWrongSize,
         "expected size did not match the actual packet size."},
        {FrameReading::TextTransfer, kTextFrameEmpty, "packet was empty."},
        {FrameReading::TextTransfer, kTextFrameNoStxOrEtx, "STX or ETX characters were missing."},
        {FrameReading::TextTransfer, kTextFrameBadCrc, "CRC check failed."},
        {FrameReading::TextTransfer, kTextFrameSound, nullptr},
        {FrameReading::TextTransfer, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const char* text = FrameFaultText(c.reading, c.fault);
        if (c.rest == nullptr) {
            EXPECT_EQ(text, nullptr);
        } else {
            // Stops the test before the comparison below would build a string from a null pointer.
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text, prefix + c.rest);
        }
    }
}

TEST(BlockReply, RetryTextCarriesTheTryNumber) {
    EXPECT_EQ(RetryText("Receiving Data... Retry ", 2), "Receiving Data... Retry 2\n");
    const std::string longText(100, 'x');
    // The whole text is cut at 63 characters, so a long prefix pushes out both the try number and
    // the line break.
    EXPECT_EQ(RetryText(longText.c_str(), 3), std::string(63, 'x'));
}

}  // namespace
}  // namespace corvane::protocol
