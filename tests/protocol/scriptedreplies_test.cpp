// Reply shapes the simulated panel never sends, from a scripted transport: a card block sent
// again after it was accepted, a remote reply that names a place outside the block, and event-log
// blocks whose record index lies past the ring.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "faketransport.h"
#include "protocol/doorcards.h"
#include "protocol/doortransactions.h"
#include "protocol/eventlogread.h"
#include "protocol/hubremotes.h"
#include "protocol/modem.h"
#include "protocol/panelframe.h"

namespace corvane::protocol {
namespace {

using testing::Bytes;
using testing::FakeTransport;

Bytes Frame(Bytes payload) {
    return BuildPanelFrame(payload.data(), static_cast<int32_t>(payload.size()));
}

// A data reply: kind, counter, length, then `data` (the bytes from reply offset 5 on).
Bytes DataReply(uint8_t kind, const Bytes& data) {
    Bytes payload = {kind, 0x00, static_cast<uint8_t>(data.size() >> 8),
                     static_cast<uint8_t>(data.size())};
    payload.insert(payload.end(), data.begin(), data.end());
    return Frame(payload);
}

Bytes CardBlock(uint8_t kind, uint8_t firstCard, int cards) {
    Bytes data = {0x58, static_cast<uint8_t>(cards * 9 + 2), 'C', 0x00};
    for (int i = 0; i < cards; ++i) {
        const Bytes record = {0x01, 0x02, 0x03, static_cast<uint8_t>(firstCard + i), 0, 9, 9, 9, 9};
        data.insert(data.end(), record.begin(), record.end());
    }
    return DataReply(kind, data);
}

class ScriptedRepliesTest : public ::testing::Test {
protected:
    LibraryState& Make(const ProtocolVariant& variant, std::vector<Bytes> replies) {
        auto transport = std::make_unique<FakeTransport>();
        transport_ = transport.get();
        for (Bytes& reply : replies) {
            transport_->Arrive(std::move(reply));
        }
        auto modem = std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock_);
        library_ =
            std::make_unique<LibraryState>(variant, std::move(transport), std::move(modem), clock_);
        library_->SetLink({true, false, false});
        return *library_;
    }

    platform::ManualClock clock_;
    FakeTransport* transport_ = nullptr;
    std::unique_ptr<LibraryState> library_;
};

TEST_F(ScriptedRepliesTest, CardBlockSentAgainAfterItsAcceptIsStoredOnce) {
    LibraryState& library = Make(
        kQorV90Variant, {CardBlock(0x06, 1, 12), CardBlock(0x06, 1, 12), CardBlock(0x04, 13, 3)});
    Bytes cards(kCardAreaBytes + 9, 0xEE);
    ASSERT_TRUE(DorvoCardsRead(library, 1, cards.data(), 6, nullptr));
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(cards[static_cast<std::size_t>(i * 9 + 3)], i + 1) << i;
    }
    EXPECT_EQ(cards[15 * 9], 0xEE);
}

TEST_F(ScriptedRepliesTest, RemoteReplyNamingAPlaceOutsideTheHubsFailsItsTry) {
    Bytes outside = {'B', 0x6B, 'R', 0x04, 0x00};  // a fifth hub
    outside.resize(outside.size() + 104, 0x77);
    Bytes lastGroup = {'B', 0x6B, 'R', 0x00, 0x0D};  // remote 13 lies in group 3
    lastGroup.resize(lastGroup.size() + 104, 0x55);
    LibraryState& library =
        Make(kQorV90Variant, {DataReply(0x04, outside), DataReply(0x04, lastGroup)});
    Bytes block(kRemoteBlockBytes, 0xEE);
    EXPECT_FALSE(BiDiRead(library, block.data(), 1, nullptr));
    for (std::size_t i = 0; i < block.size() - 1; ++i) {
        const uint8_t expected = i >= 312 && i < 416 ? 0x55 : 0x00;
        ASSERT_EQ(block[i], expected) << i;
    }
}

TEST_F(ScriptedRepliesTest, EventBlockPastTheRingWrapsInsideTheCallersBuffer) {
    // Ten 9-byte records at index 1995, which is record 995 of the ring.
    Bytes data = {'L', 0x00, 0x07, 0xCB, 0x00};
    for (int i = 0; i < 90; ++i) {
        data.push_back(static_cast<uint8_t>(i + 1));
    }
    LibraryState& library = Make(kQorM360Variant, {DataReply(0x04, data)});
    Bytes ring(9000 + 16, 0xEE);
    ASSERT_TRUE(RawEventLogRead(library, ring.data(), 0, 10, 9, 1, nullptr));
    EXPECT_EQ(ring[8955], 1);
    EXPECT_EQ(ring[8999], 45);
    EXPECT_EQ(ring[0], 46);
    EXPECT_EQ(ring[44], 90);
    EXPECT_EQ(ring[45], 0xEE);
    EXPECT_EQ(ring[9000], 0xEE);
}

// A sound data frame whose length field leaves no room for its wrapping, with more bytes behind
// it in the same burst: the read asks for the block again instead of copying a negative length.
TEST_F(ScriptedRepliesTest, AFrameTooShortForItsWrappingIsAskedForAgain) {
    Bytes tooShort = DataReply(0x02, {});
    tooShort.insert(tooShort.end(), 8, 0x11);

    Bytes records = {0x58, 0x0C, 'T', 0x00};
    for (uint8_t i = 1; i <= 10; ++i) {
        records.push_back(i);
    }
    LibraryState& log = Make(kQorV90Variant, {tooShort, DataReply(0x04, records)});
    Bytes buffer(kDoorLogBytes, 0xEE);
    ASSERT_TRUE(DorvoTransactionRead(log, 1, buffer.data(), 3, nullptr));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 11),
              (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));

    LibraryState& cards = Make(kQorM360Variant, {tooShort, CardBlock(0x04, 1, 3)});
    Bytes area(kCardAreaBytes + 9, 0xEE);
    ASSERT_TRUE(DorvoCardsRead(cards, 1, area.data(), 3, nullptr));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(area[static_cast<std::size_t>(i * 9 + 3)], i + 1) << i;
    }
}

}  // namespace
}  // namespace corvane::protocol
