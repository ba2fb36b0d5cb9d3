// How a reply frame is gathered from the transport: whatever pieces it arrives in, no read asks
// for more than the frame still lacks (on a real port such a read sits out the inter-byte
// time-out after the frame's last byte), and the frame's data lands where it belongs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "faketransport.h"
#include "protocol/eepromtransfer.h"
#include "protocol/modem.h"
#include "protocol/panelframe.h"

namespace corvane::protocol {
namespace {

using testing::Bytes;
using testing::FakeTransport;

// A data reply to the EEPROM read of `length` bytes at `address`: the group, a spare byte, the
// address, the length (two bytes when extended) and the data.
Bytes ReadReply(bool extended, int32_t address, int32_t length) {
    const int32_t dataLength = length + (extended ? 6 : 5);
    Bytes payload;
    payload.reserve(static_cast<std::size_t>(dataLength) + 4);
    for (int value : {0x04, 0x00, dataLength >> 8, dataLength & 0xFF,
                      extended ? int{'G'} : int{'E'}, 0x00, address >> 8, address & 0xFF}) {
        payload.push_back(static_cast<uint8_t>(value));
    }
    if (extended) {
        payload.push_back(static_cast<uint8_t>(length >> 8));
    }
    payload.push_back(static_cast<uint8_t>(length & 0xFF));
    for (int32_t i = 0; i < length; ++i) {
        payload.push_back(static_cast<uint8_t>(address + i * 3));
    }
    return BuildPanelFrame(payload.data(), static_cast<int32_t>(payload.size()));
}

TEST(ReplyGathering, NoReadAsksBeyondTheFrameWhateverPiecesItComesIn) {
    struct Library {
        const char* name;
        const ProtocolVariant& variant;
    };
    struct Case {
        bool extended;
        int32_t length;
        std::vector<std::size_t> cuts;  // where the reply is split into pieces
    };
    const Library libraries[] = {{"V90", kQorV90Variant}, {"M360", kQorM360Variant}};
    const Case cases[] = {
        {true, 512, {}},  {true, 512, {2, 300}}, {true, 100, {}},        {true, 100, {7, 60}},
        {false, 114, {}}, {false, 20, {}},       {false, 20, {3, 5, 9}},
    };
    for (const Library& library : libraries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(library.name) + (c.extended ? " extended " : " plain ") +
                         std::to_string(c.length) + " in " + std::to_string(c.cuts.size() + 1));
            platform::ManualClock clock;
            auto owned = std::make_unique<FakeTransport>();
            FakeTransport& transport = *owned;
            const Bytes reply = ReadReply(c.extended, 0, c.length);
            std::size_t from = 0;
            for (std::size_t cut : c.cuts) {
                transport.Arrive(Bytes(reply.begin() + from, reply.begin() + cut));
                from = cut;
            }
            transport.Arrive(Bytes(reply.begin() + from, reply.end()));
            LibraryState state(library.variant, std::move(owned),
                               std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock),
                               clock);
            state.SetLink({true, false, false});

            std::vector<uint8_t> image(1024, 0xEE);
            const bool done =
                c.extended ? RawEEPROMExtendedRead(state, image.data(), 0, c.length, 1, nullptr)
                           : RawEEPROMRead(state, image.data(), 0, c.length, 1, nullptr);
            ASSERT_TRUE(done);
            EXPECT_EQ(image[1], 3);
            EXPECT_EQ(image[static_cast<std::size_t>(c.length)], 0xEE);

            int32_t lacking = static_cast<int32_t>(reply.size());
            // The V family's frame-wise read stops at the end of a frame it starts by itself;
            // every other read must not ask past it.
            const bool frameWise = library.variant.pieceReader == PieceReader::PanelResponse;
            for (std::size_t i = 0; i < transport.asked.size(); ++i) {
                const bool startsTheFrame = lacking == static_cast<int32_t>(reply.size());
                if (!(frameWise && startsTheFrame)) {
                    EXPECT_LE(transport.asked[i], lacking) << "read " << i;
                }
                lacking -= transport.got[i];
            }
            EXPECT_EQ(lacking, 0);
        }
    }
}

// An extended read over a transport whose frame-wise read, like a plain one, takes what it is
// asked for: a read that asks past the end of a reply waits out the line's inter-byte time-out
// before it returns. No read of an extended read may do so, at a reply's start (where a
// frame-wise read could have stopped by itself) or after it, for any chunk of the image.
TEST(ReplyGathering, AnExtendedReadNeverWaitsOutTheByteGapAfterAReply) {
    struct Library {
        const char* name;
        const ProtocolVariant& variant;
    };
    const Library libraries[] = {{"V90", kQorV90Variant}, {"M360", kQorM360Variant}};
    // 512-byte chunks and a short last one, each reply whole or in two pieces.
    constexpr int32_t kLength = 1100;
    for (const Library& library : libraries) {
        for (const bool split : {false, true}) {
            SCOPED_TRACE(std::string(library.name) + (split ? " in pieces" : " whole"));
            platform::ManualClock clock;
            auto owned = std::make_unique<FakeTransport>();
            FakeTransport& transport = *owned;
            std::vector<std::size_t> replyEnds;  // where each reply's bytes end on the line
            std::size_t onLine = 0;
            for (int32_t address = 0; address < kLength; address += 512) {
                const Bytes reply = ReadReply(true, address, std::min(512, kLength - address));
                const std::size_t cut = split ? reply.size() / 3 : reply.size();
                transport.Arrive(Bytes(reply.begin(), reply.begin() + std::ptrdiff_t(cut)));
                if (cut < reply.size()) {
                    transport.Arrive(Bytes(reply.begin() + std::ptrdiff_t(cut), reply.end()));
                }
                onLine += reply.size();
                replyEnds.push_back(onLine);
            }
            LibraryState state(library.variant, std::move(owned),
                               std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock),
                               clock);
            state.SetLink({true, false, false});

            std::vector<uint8_t> image(kLength + 1, 0xEE);
            ASSERT_TRUE(RawEEPROMExtendedRead(state, image.data(), 0, kLength, 1, nullptr));
            EXPECT_EQ(image[3], 9);
            EXPECT_EQ(image[kLength], 0xEE);

            // Each read against the reply it reads from: asking for more than that reply still
            // lacks is a read that would sit out the byte gap after its last byte.
            std::size_t taken = 0;
            std::size_t reply = 0;
            int waitingReads = 0;
            for (std::size_t i = 0; i < transport.asked.size(); ++i) {
                while (reply < replyEnds.size() && taken >= replyEnds[reply]) {
                    ++reply;
                }
                const std::size_t lacking = reply < replyEnds.size() ? replyEnds[reply] - taken : 0;
                if (transport.asked[i] > 0 && std::size_t(transport.asked[i]) > lacking) {
                    ++waitingReads;
                    ADD_FAILURE() << "read " << i << " asked " << transport.asked[i] << " of reply "
                                  << reply << ", which lacked " << lacking;
                }
                taken += std::size_t(transport.got[i]);
            }
            EXPECT_EQ(waitingReads, 0);
            EXPECT_EQ(taken, onLine);
        }
    }
}

}  // namespace
}  // namespace corvane::protocol
