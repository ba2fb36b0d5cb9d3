// The door transaction log against the simulated panel: blocks in order after each other, the
// counters of the status frames, a spoiled block rejected and sent again, an empty log, a log
// longer than the buffer, and cancels at the request texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "progressrecorder.h"
#include "protocol/doortransactions.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelModel;
using platform::Milliseconds;
using testing::progressRecord;
using testing::RecordProgress;
using testing::SessionTest;

// One row per library under test, with the panel model it talks to. The loops run both rows; tests
// that need a single library take one by index.
struct Library {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};
const Library kLibraries[] = {{"V90", kQorV90Variant, PanelModel::V90},
                              {"M360", kQorM360Variant, PanelModel::M360}};

// Builds a log of ten-byte records whose bytes depend on their place. The i * 13 part repeats
// after 256 bytes, and i / 256 shifts each repeat by one: byte 0 is 1 and byte 256 is 2. A block
// stored twice or at the wrong offset therefore does not compare equal.
std::vector<uint8_t> Transactions(int records) {
    std::vector<uint8_t> log(static_cast<std::size_t>(records) * 10);
    for (std::size_t i = 0; i < log.size(); ++i) {
        log[i] = static_cast<uint8_t>(i * 13 + i / 256 + 1);
    }
    return log;
}

// Fixture for the log tests: OpenLog puts a log into one door and opens the session, and
// StatusFrames gives back the accepts and rejects that the PC sent. Loops close each pass with
// TearDown before the next OpenLog.
class DoorLogTest : public SessionTest {
protected:
    void SetUp() override {
        progressRecord = {};
        silentPanelEndsWaits_ = true;
    }

    // The door is numbered from 1 as in the call under test, while the simulator's list starts at
    // 0; a door of 0 would index far outside it. The log is in place before Open, and the pauses
    // of connecting are cleared last, so later pause checks see the read alone.
    void OpenLog(const Library& library, int door, std::vector<uint8_t> log) {
        Start(library.variant, library.model);
        Sim().WithState(
            [&](auto& s) { s.doors[static_cast<std::size_t>(door - 1)].transactions = log; });
        Open();
        LetKeepAliveRunOnce();
        ShortenTimeouts();
        clock_.ClearPauses();
    }

    // Gives (status, counter) pairs in the order sent. allFrames counts the frames of all kinds
    // since the session began, because the last accept may still be on its way when the read
    // returns.
    std::vector<std::pair<int, int>> StatusFrames(std::size_t allFrames) const {
        // EXPECT and not ASSERT, as ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(WaitForFramesFromPc(allFrames));
        std::vector<std::pair<int, int>> frames;
        for (const auto& frame : FramesFromPc()) {
            if (frame.kind == 0x00) {
                frames.emplace_back(frame.DataAt(0), frame.second);
            }
        }
        return frames;
    }
};

TEST_F(DoorLogTest, BlocksFillTheBufferInOrderAndAreAcceptedWithRisingCounters) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        progressRecord = {};
        // Three blocks of the panel's 24 records.
        const std::vector<uint8_t> log = Transactions(72);
        OpenLog(library, 3, log);
        // Filled with 0xEE so that the zeros found after byte 720 must come from the read, which
        // clears what the log does not fill. 72 records of 10 bytes make the 720.
        std::vector<uint8_t> buffer(kDoorLogBytes, 0xEE);
        ASSERT_TRUE(DorvoTransactionRead(*library_, 3, buffer.data(), 3, &RecordProgress));
        EXPECT_TRUE(std::equal(log.begin(), log.end(), buffer.begin()));
        EXPECT_TRUE(
            std::all_of(buffer.begin() + 720, buffer.end(), [](uint8_t b) { return b == 0; }));
        // The login, a keep-alive, the request and three accepts.
        EXPECT_EQ(StatusFrames(6), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}}));
        // Index 2 is the request, after the login and the keep-alive.
        EXPECT_EQ(FramesFromPc()[2].DataAt(3), 2);  // door interface 3 travels as 2
        EXPECT_EQ(progressRecord.texts.front(), "Request Transactions for Door Interface [3]");
        EXPECT_TRUE(progressRecord.Saw("Request Transactions for Door Interface [3]....."));
        EXPECT_TRUE(progressRecord.Saw("Receiving Event dOrvo Transaction Log..."));
        // The last position reported is the number of bytes received.
        EXPECT_EQ(progressRecord.positions.back(), 720);
        EXPECT_EQ(clock_.Pauses().back(), Milliseconds(500));
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        TearDown();
    }
}

TEST_F(DoorLogTest, EmptyLogAnswersTrueWithTheBufferCleared) {
    OpenLog(kLibraries[1], 1, {});
    std::vector<uint8_t> buffer(kDoorLogBytes, 0xEE);
    ASSERT_TRUE(DorvoTransactionRead(*library_, 1, buffer.data(), 3, nullptr));
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(DoorLogTest, SpoiledBlockIsRejectedWithTheNextCounterAndAcceptedWithTheOneAfter) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        progressRecord = {};
        // 30 records make two blocks, 24 and 6. The first is spoiled once, so six frames leave the
        // PC: login, keep-alive, request, reject and two accepts.
        const std::vector<uint8_t> log = Transactions(30);
        OpenLog(library, 1, log);
        Sim().Faults().Add(FaultRule{"doorlog-read", FaultKind::BadCheck, 0, {}, 0});
        std::vector<uint8_t> buffer(kDoorLogBytes);
        ASSERT_TRUE(DorvoTransactionRead(*library_, 1, buffer.data(), 3, &RecordProgress));
        EXPECT_TRUE(std::equal(log.begin(), log.end(), buffer.begin()));
        // The reject uses up counter 1, so the same block is accepted with 2 when it comes again,
        // and the second block with 3.
        EXPECT_EQ(StatusFrames(6), (std::vector<std::pair<int, int>>{{0x90, 1}, {0, 2}, {0, 3}}));
        EXPECT_TRUE(progressRecord.Saw("dOrvo Transaction Log Read Error. Retry x2"));
        TearDown();
    }
}

TEST_F(DoorLogTest, FailuresAndCancelsEndWithFalseAfterTheReleaseAndTheClosingPause) {
    struct Case {
        const char* name;
        std::string cancelOn;
        bool silent;
        int retries;
        int tries;  // the two-dot texts: one per try begun
    };
    // A cancel at the first text comes before any try has begun, so it counts 0. Retries of 0
    // still give one try, and retries of 3 give three in all, not three more.
    const Case cases[] = {
        {"cancel at the request", "Request Transactions for Door Interface [2]", false, 3, 0},
        {"cancel at two dots", "Request Transactions for Door Interface [2]..", false, 3, 1},
        {"cancel at five dots", "Request Transactions for Door Interface [2].....", false, 3, 1},
        {"silent panel, retries 0", "", true, 0, 1},
        {"silent panel, retries 3", "", true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progressRecord = {};
        // Has to follow the reset above, which would otherwise wipe the text to cancel on.
        progressRecord.cancelOnText = c.cancelOn;
        OpenLog(kLibraries[0], 2, Transactions(5));
        if (c.silent) {
            // Silences every request, so the read can end only by running out of tries.
            Sim().Faults().Add(FaultRule{"doorlog-read", FaultKind::Silence, 0, {}, 0, -1});
        }
        std::vector<uint8_t> buffer(kDoorLogBytes);
        EXPECT_FALSE(DorvoTransactionRead(*library_, 2, buffer.data(), c.retries, &RecordProgress));
        // The closing pause is made on each way out, even when the cancel came before a try.
        EXPECT_EQ(clock_.Pauses().back(), Milliseconds(500));
        // Compares whole texts, so the five-dot text, which begins the same way, is not counted.
        const auto twoDots = std::count(progressRecord.texts.begin(), progressRecord.texts.end(),
                                        "Request Transactions for Door Interface [2]..");
        EXPECT_EQ(twoDots, c.tries);
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        TearDown();
    }
}

TEST_F(DoorLogTest, LogLongerThanTheBufferEndsTheReadWithoutWritingPastIt) {
    // 24000 bytes, more than the buffer takes. The 32 bytes added to the buffer below are a guard
    // zone that must keep its 0xEE.
    OpenLog(kLibraries[0], 1, Transactions(2400));
    std::vector<uint8_t> buffer(kDoorLogBytes + 32, 0xEE);
    EXPECT_FALSE(DorvoTransactionRead(*library_, 1, buffer.data(), 1, nullptr));
    EXPECT_TRUE(std::all_of(buffer.begin() + kDoorLogBytes, buffer.end(),
                            [](uint8_t b) { return b == 0xEE; }));
}

}  // namespace
}  // namespace corvane::protocol
