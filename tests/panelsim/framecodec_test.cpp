/*
 * Checks the simulator's byte frames and text frames against fixed bytes, damaged input and an
 * outside CRC implementation. The reader tests join frames into one stream, feed it to a fresh
 * reader and look at what comes out. The CRC test starts a Python process, so it needs python3 in
 * /usr/bin with the crcmod package.
 */
#include "tests/panelsim/framecodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/panelsim/textframe.h"

namespace corvane::panelsim {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kKeepAlivePayload = {0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B};
const Bytes kKeepAliveFrame = {0x58, 0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B, 0x96, 0x3A, 0x5A};

TEST(FrameCodec, KeepAliveFrameMatchesTheWorkedExample) {
    EXPECT_EQ(ComputeCheckBytes(kKeepAlivePayload), (CheckBytes{0x96, 0x3A}));
    EXPECT_EQ(BuildFrame(kKeepAlivePayload), kKeepAliveFrame);
    const uint8_t data[] = {0x44, 0x01, 0x4B};
    EXPECT_EQ(BuildFrame(0x02, 0x01, data), kKeepAliveFrame);
}

TEST(FrameReader, FindsTheSameFramesHoweverTheBytesAreSplit) {
    Bytes stream = {0x00, 0x11};  // line noise before the first frame
    stream.insert(stream.end(), kKeepAliveFrame.begin(), kKeepAliveFrame.end());
    const Bytes ack = BuildAck(0x60);
    stream.insert(stream.end(), ack.begin(), ack.end());

    FrameReader whole;
    const auto frames = whole.Feed(stream);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, 0x02);
    EXPECT_EQ(frames[0].data, (Bytes{0x44, 0x01, 0x4B}));
    EXPECT_EQ(frames[1].kind, 0x00);
    EXPECT_EQ(frames[1].data, (Bytes{0x60}));

    // One byte at a time makes the reader keep a partial frame across calls at every possible cut;
    // the result must match the single call.
    FrameReader bytewise;
    std::vector<Frame> pieces;
    for (uint8_t b : stream) {
        for (Frame& f : bytewise.Feed(std::span(&b, 1))) {
            pieces.push_back(std::move(f));
        }
    }
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].data, frames[1].data);
}

TEST(FrameReader, DropsADamagedFrameAndKeepsTheNext) {
    struct Case {
        const char* name;
        std::size_t index;  // byte of the keep-alive frame to spoil
        uint8_t value;
    };
    // In the last case the length becomes 0xFF03 (65283) and is refused without waiting for more
    // bytes. The other three fail once the whole frame is in, on the end byte or the check bytes.
    const Case cases[] = {
        {"check byte", 8, 0x00},
        {"data byte", 6, 0x02},
        {"end byte", 10, 0x00},
        {"impossible length", 3, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = kKeepAliveFrame;
        stream[c.index] = c.value;
        const Bytes ack = BuildAck(0);
        stream.insert(stream.end(), ack.begin(), ack.end());
        FrameReader reader;
        const auto frames = reader.Feed(stream);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].kind, 0x00);
        EXPECT_GE(reader.RejectedFrames(), 1);
        // The acknowledgement was used up to its end byte, so no damaged bytes linger in the
        // buffer.
        EXPECT_FALSE(reader.InFrame());
    }
}

// Values of CRC-8/MAXIM from an independent implementation (python3-crcmod).
std::string CrcFromPython(const std::string& text) {
    // Hex digits carry the text through the shell and Python quoting unchanged, whatever
    // characters it holds.
    std::string hex;
    for (unsigned char c : text) {
        char buffer[3];
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        hex += buffer;
    }
    const std::string command =
        "/usr/bin/python3 -c \"import crcmod.predefined,sys; "
        "print('%02X' % crcmod.predefined.mkCrcFun('crc-8-maxim')(bytes.fromhex('" +
        hex + "')))\" 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    char out[16] = {};
    const bool read = std::fgets(out, sizeof out, pipe) != nullptr;
    pclose(pipe);
    // Takes the two hex digits and leaves the newline. No output, as when the module is absent,
    // gives an empty string, which the caller's size check turns into a failure.
    return read ? std::string(out, 2) : std::string();
}

TEST(TextFrame, Crc8MaximAgreesWithAnIndependentImplementation) {
    const std::string texts[] = {"",     "G00",  "G01",       "G02",        "G0B0E2B",
                                 "12A0", "1FF0", "123456789", "G0212345678"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string expected = CrcFromPython(text);
        ASSERT_EQ(expected.size(), 2u) << "python3-crcmod did not answer";
        EXPECT_EQ(CrcCharacters(Crc8Maxim(text)), expected);
    }
    EXPECT_EQ(CrcCharacters(Crc8Maxim("")), "00");
}

TEST(TextFrame, FramesAreStxTextCrcEtxAndBadCrcIsReported) {
    const std::string frame = BuildTextFrame("G00");
    ASSERT_EQ(frame.size(), 7u);
    EXPECT_EQ(frame.front(), kStx);
    EXPECT_EQ(frame.back(), kEtx);

    std::string bad = BuildTextFrame("G01");
    // Index 4 is the first CRC character, after STX and three text characters. Another hex digit
    // takes its place, so the value is wrong but the form is not.
    bad[4] = bad[4] == '0' ? '1' : '0';
    const std::string stream = "noise" + frame + bad;
    TextFrameReader reader;
    const auto items =
        reader.Feed(std::span(reinterpret_cast<const uint8_t*>(stream.data()), stream.size()));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "G00");
    EXPECT_TRUE(items[0].crcValid);
    // Unlike FrameReader, the text reader hands over a frame with a wrong CRC and leaves the
    // verdict to the caller.
    EXPECT_EQ(items[1].text, "G01");
    EXPECT_FALSE(items[1].crcValid);
}

}  // namespace
}  // namespace corvane::panelsim
