// The wireless-hub remotes against the simulated panel: four hubs written and read back, the
// exchanged bytes of each group's first record, hubs that are absent, a group the panel refuses
// (the write then answers false), and a read whose tries run out.
#include "protocol/hubremotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progressrecorder.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelModel;
using testing::progressRecord;
using testing::RecordProgress;
using testing::SessionTest;

struct Library {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};
const Library kLibraries[] = {{"V90", kQorV90Variant, PanelModel::V90},
                              {"M360", kQorM360Variant, PanelModel::M360}};

// One group is four remote records of 26 bytes, 4 * 26 = 104, and travels in one frame; four
// groups make up a hub.
constexpr std::size_t kGroup = 104;

// Fills the hubs' part with a pattern that shifts from one 256-byte stretch to the next, so a
// group stored in the wrong place shows up. Without i / 200 it would repeat: byte 0 is 3, and byte
// 256 is 1792 + 1 + 3, which the cast cuts to 4. Neighbouring bytes differ by 7 or 8, which makes
// an exchange visible.
std::vector<uint8_t> RemoteBlock() {
    std::vector<uint8_t> block(kRemoteBlockBytes, 0x00);
    for (std::size_t i = 0; i < kHubs * kHubBytes; ++i) {
        block[i] = static_cast<uint8_t>(i * 7 + i / 200 + 3);
    }
    block[kRemoteBlockBytes - 1] = 0x5C;
    return block;
}

// The block as the hubs hold it: the first record of each group has bytes 5 and 6 exchanged.
std::vector<uint8_t> AsSent(std::vector<uint8_t> block) {
    for (std::size_t group = 0; group < 16; ++group) {
        std::swap(block[group * kGroup + 5], block[group * kGroup + 6]);
    }
    return block;
}

class HubRemotesTest : public SessionTest {
protected:
    void SetUp() override {
        progressRecord = {};
        silentPanelEndsWaits_ = true;
    }

    // Starts a session with the given hubs fitted. Presence is set before Open, and hubs past the
    // end of the list are absent, so {true} fits hub 0 alone. Tests that count the PC's frames
    // must include the login and the keep-alive let through here.
    void OpenHubs(const Library& library, std::vector<bool> present) {
        Start(library.variant, library.model);
        Sim().WithState([&](auto& s) {
            for (std::size_t h = 0; h < s.hubs.size(); ++h) {
                s.hubs[h].present = h < present.size() && present[h];
            }
        });
        Open();
        LetKeepAliveRunOnce();
        ShortenTimeouts();
    }

    // Picks the remote frames out of the PC's traffic: kind 0x02 for writes, 0x04 for read
    // requests. Sending order is kept, so with all hubs fitted and no fault, entry n is hub n / 4,
    // group n % 4.
    std::vector<panelsim::Frame> RemoteFrames(uint8_t kind) const {
        std::vector<panelsim::Frame> frames;
        for (const auto& frame : FramesFromPc()) {
            if (frame.kind == kind && frame.DataAt(0) == 'B' && frame.DataAt(2) == 'R') {
                frames.push_back(frame);
            }
        }
        return frames;
    }
};

TEST_F(HubRemotesTest, FourHubsAreWrittenAndReadBack) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        // SetUp runs once for the whole test, not once per library, so the second pass has to
        // reset the record before looking texts up by position.
        progressRecord = {};
        OpenHubs(library, {true, true, true, true});
        const std::vector<uint8_t> block = RemoteBlock();
        const std::vector<uint8_t> original = block;
        ASSERT_TRUE(BiDiWrite(*library_, block.data(), &RecordProgress));
        EXPECT_EQ(block, original);  // the caller's block is not changed
        ASSERT_EQ(RemoteFrames(0x02).size(), 16u);
        EXPECT_EQ(progressRecord.texts[1],
                  "Sending Remotes [05 - 08] Details to Bi-Directional Hub 01.");
        EXPECT_EQ(progressRecord.texts[15],
                  "Sending Remotes [13 - 16] Details to Bi-Directional Hub 04.");

        std::vector<uint8_t> readBack(kRemoteBlockBytes, 0xEE);
        ASSERT_TRUE(BiDiRead(*library_, readBack.data(), 2, &RecordProgress));
        // The read does not undo the exchange, so what comes back is the block as sent, not the
        // caller's original.
        std::vector<uint8_t> expected = AsSent(original);
        std::fill(expected.begin() + kHubs * kHubBytes, expected.end() - 1, 0x00);
        expected.back() = 0xEE;  // the block's last byte is not cleared
        EXPECT_EQ(readBack, expected);
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        // Ends this library's session before the next pass starts its own. The framework calls
        // TearDown once more after the body, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(HubRemotesTest, WriteFrameCarriesTheCounterAndTheExchangedBytes) {
    OpenHubs(kLibraries[0], {true, true, true, true});
    std::vector<uint8_t> block = RemoteBlock();
    block[kHubBytes + kGroup + 5] = 0x12;
    block[kHubBytes + kGroup + 6] = 0x34;
    block[kHubBytes + kGroup + 26 + 5] = 0x56;
    ASSERT_TRUE(BiDiWrite(*library_, block.data(), nullptr));
    const panelsim::Frame frame = RemoteFrames(0x02)[5];  // hub 1, group 1
    // The counter starts at 1 and moves on with each accepted group, so the sixth write carries 6.
    // Data byte 3 is the hub, and byte 4 is the group's first remote counted from 0, here 1 * 4.
    EXPECT_EQ(frame.second, 6);
    EXPECT_EQ(frame.DataAt(3), 1);
    EXPECT_EQ(frame.DataAt(4), 4);
    // Payload bytes 14 and 15 (the frame's data starts at payload byte 4).
    EXPECT_EQ(frame.DataAt(10), 0x34);
    EXPECT_EQ(frame.DataAt(11), 0x12);
    // Only the group's first record is exchanged. The second one starts at data byte 5 + 26, and
    // its byte 5 arrives where it was.
    EXPECT_EQ(frame.DataAt(5 + 26 + 5), 0x56);
}

TEST_F(HubRemotesTest, AbsentHubIsSkippedInBothDirectionsAndLeftCleared) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        OpenHubs(library, {true, false, true, false});
        const std::vector<uint8_t> block = RemoteBlock();
        ASSERT_TRUE(BiDiWrite(*library_, block.data(), nullptr));
        const auto writes = RemoteFrames(0x02);
        // An absent hub refuses its first group; its other three are then skipped, and the write
        // still answers true.
        ASSERT_EQ(writes.size(), 10u);  // 4 + 1 + 4 + 1
        EXPECT_EQ(writes[5].DataAt(3), 2);
        EXPECT_EQ(writes[5].second, writes[4].second);  // the refused frame's counter goes on

        std::vector<uint8_t> readBack(kRemoteBlockBytes, 0xEE);
        ASSERT_TRUE(BiDiRead(*library_, readBack.data(), 2, nullptr));
        const std::vector<uint8_t> sent = AsSent(block);
        EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + kHubBytes, readBack.begin()));
        EXPECT_TRUE(std::all_of(readBack.begin() + kHubBytes, readBack.begin() + 2 * kHubBytes,
                                [](uint8_t b) { return b == 0; }));
        TearDown();
    }
}

TEST_F(HubRemotesTest, RefusedOrUnansweredGroupMakesTheWriteFalseButTheRestIsSent) {
    struct Case {
        const char* name;
        FaultKind fault;
        int value;
    };
    const Case cases[] = {{"refused", FaultKind::WrongStatus, 0x05},
                          {"unanswered", FaultKind::Silence, 0},
                          {"spoiled", FaultKind::BadCheck, 0}};
    for (const Library& library : kLibraries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(library.name) + " " + c.name);
            OpenHubs(library, {true, true, true, true});
            // Six writes pass and the seventh, hub 1's third group, meets the fault. That group is
            // not repeated and does not end its hub, so 16 writes still go out, and the eighth
            // carries the seventh's counter again.
            Sim().Faults().Add(FaultRule{"remotes-write", c.fault, c.value, {}, 6});
            const std::vector<uint8_t> block = RemoteBlock();
            EXPECT_FALSE(BiDiWrite(*library_, block.data(), nullptr));
            // The login, a keep-alive and the 16 writes.
            ASSERT_TRUE(WaitForFramesFromPc(18));
            const auto writes = RemoteFrames(0x02);
            ASSERT_EQ(writes.size(), 16u);
            EXPECT_EQ(writes[7].second, writes[6].second);
            TearDown();
        }
    }
}

// The acceptance of hub 0's last group comes after its time-out, together with the refusal of
// absent hub 1's first group. The refusal must not end hub 2 when it comes after.
TEST_F(HubRemotesTest, LateAcknowledgementPassesForNoMoreThanOneGroup) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        OpenHubs(library, {true, false, true, false});
        Sim().Faults().Add(FaultRule{"remotes-write", FaultKind::Late, 0, {}, /*skip=*/3});
        const std::vector<uint8_t> block = RemoteBlock();
        EXPECT_FALSE(BiDiWrite(*library_, block.data(), nullptr));
        const std::vector<uint8_t> sent = AsSent(block);
        const auto hubs = Sim().StateCopy().hubs;
        // Looks at what the panel stored, not at the frames: had hub 1's refusal been taken for an
        // answer to hub 2, later groups of hub 2 would be missing here.
        EXPECT_TRUE(std::equal(sent.begin() + 2 * kHubBytes, sent.begin() + 3 * kHubBytes,
                               hubs[2].remotes.begin()));
        TearDown();
    }
}

TEST_F(HubRemotesTest, ReadWhoseTriesRunOutGoesOnWithTheNextHubAndAnswersFalse) {
    OpenHubs(kLibraries[1], {true, true, true, true});
    // Eight replies pass, then two are spoiled. A spoiled reply is answered with a reject, not
    // with a new request, so hub 2 appears once among the 13 requests: 8 + 1 + 4.
    Sim().Faults().Add(FaultRule{"remotes-read", FaultKind::BadCheck, 0, {}, 8, 2});
    std::vector<uint8_t> readBack(kRemoteBlockBytes);
    EXPECT_FALSE(BiDiRead(*library_, readBack.data(), 2, &RecordProgress));
    // The login, a keep-alive, 13 requests and two rejects.
    ASSERT_TRUE(WaitForFramesFromPc(17));
    const auto reads = RemoteFrames(0x04);
    ASSERT_EQ(reads.size(), 13u);  // hubs 0 and 1 whole, the first group of hub 2, hub 3 whole
    EXPECT_EQ(reads[9].DataAt(3), 3);
    EXPECT_EQ(reads[9].DataAt(4), 0);
}

TEST_F(HubRemotesTest, ReadClearsTheBlockEvenWhenTheClaimFails) {
    OpenHubs(kLibraries[0], {true});
    // Forces a state in which the session cannot be claimed, so the zeros found below can only
    // come from the clearing done beforehand.
    library_->SetConnectionState(kStateRefused);
    std::vector<uint8_t> block(kRemoteBlockBytes, 0xEE);
    EXPECT_FALSE(BiDiRead(*library_, block.data(), 2, nullptr));
    EXPECT_TRUE(std::all_of(block.begin(), block.end() - 1, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(block.back(), 0xEE);
    library_->SetConnectionState(kStateIdle);
}

}  // namespace
}  // namespace corvane::protocol
