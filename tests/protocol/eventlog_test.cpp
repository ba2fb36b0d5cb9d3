// The event-log reads against the simulated panel: the ring across its wrap for both record sizes,
// the block counts and status frames of each read, a spoiled block rejected and sent again, and
// cancels and exhausted tries that end the read with false.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "progressrecorder.h"
#include "protocol/eventlogread.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelModel;
using testing::progressRecord;
using testing::RecordProgress;
using testing::SessionTest;

// Picks which of the two library calls RunRead makes, so that one case table can cover both.
enum class Read { Plain, Extended };

// A status frame of the PC: its status and counter.
using StatusFrame = std::pair<int, int>;

class EventLogTest : public SessionTest {
protected:
    // The reads get the callback as a bare function, so what it records lives in progressRecord,
    // outside the fixture. Without this reset, the texts and positions of one test would still be
    // there in the next.
    void SetUp() override {
        progressRecord = {};
        silentPanelEndsWaits_ = true;
    }

    // A logged-in session with a panel whose ring starts at `start` and holds distinct records.
    void OpenLog(const ProtocolVariant& variant, PanelModel model, int recordSize, int start) {
        Start(variant, model);
        Sim().WithState([&](auto& s) {
            s.eventRecordSize = recordSize;
            s.eventLogStart = start;
            s.eventLog.resize(static_cast<std::size_t>(kEventLogRingRecords * recordSize));
            for (std::size_t i = 0; i < s.eventLog.size(); ++i) {
                // The i / 251 term breaks the 256-byte period that i * 31 has on its own: byte 0
                // is 1, while byte 256 is 7936 + 1 + 1 = 7938, which is 2 in eight bits. A block
                // stored at the wrong place therefore shows up when the buffers are compared.
                s.eventLog[i] = static_cast<uint8_t>(i * 31 + i / 251 + 1);
            }
        });
        Open();
        // Makes the traffic before the read a known quantity, the login and one keep-alive. The
        // tests that count frames build on exactly these two.
        LetKeepAliveRunOnce();
    }

    // Only the bare pointer goes to the library, so the buffer must already hold count *
    // recordSize bytes. The read starts at 0 whatever ring start OpenLog gave the panel.
    bool RunRead(Read read, std::vector<uint8_t>& buffer, int count, int recordSize, int retries) {
        return read == Read::Plain ? RawEventLogRead(*library_, buffer.data(), 0, count, recordSize,
                                                     retries, &RecordProgress)
                                   : RawEventLogExtendedRead(*library_, buffer.data(), 0, count,
                                                             recordSize, retries, &RecordProgress);
    }

    // The PC's status frames, once the simulator has seen the one that ends the read.
    std::vector<StatusFrame> StatusFrames(std::size_t allFrames = 0) const {
        // The ASSERT macros need a function that returns void, so a failed wait is only noted here
        // and the frames seen so far are still returned. allFrames counts frames of every kind,
        // not just the status frames picked out below.
        EXPECT_TRUE(WaitForFramesFromPc(allFrames));
        std::vector<StatusFrame> frames;
        for (const auto& frame : FramesFromPc()) {
            if (frame.kind == 0x00) {
                frames.push_back({frame.DataAt(0), frame.second});
            }
        }
        return frames;
    }
};

// The variant is held by reference, and the case tables refer to these objects in turn, so both
// must outlive the cases that use them.
struct Library {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};
const Library kV90{"V90", kQorV90Variant, PanelModel::V90};
const Library kM360{"M360", kQorM360Variant, PanelModel::M360};

TEST_F(EventLogTest, WholeRingArrivesAcrossItsWrapWithTheBlocksAndCountersOfEachRead) {
    struct Case {
        const Library& library;
        Read read;
        int recordSize;
        int blocks;
        // Counter of the first accept; the extended read accepts block k with k + 1.
        int firstAcceptCounter;
    };
    // The block counts follow from the records that fit in a block. V90 plain blocks carry 12
    // records of 9 bytes, so 1000 records take 83 full blocks and one of 4, which makes 84. M360
    // plain blocks carry 10 records, which makes 100. The extended read takes 9 blocks for either
    // record size.
    const Case cases[] = {
        {kV90, Read::Plain, 9, 84, 1},    {kV90, Read::Plain, 6, 53, 1},
        {kM360, Read::Plain, 9, 100, 1},  {kM360, Read::Plain, 6, 100, 1},
        {kV90, Read::Extended, 9, 9, 2},  {kV90, Read::Extended, 6, 9, 2},
        {kM360, Read::Extended, 9, 9, 2}, {kM360, Read::Extended, 6, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library.name) + (c.read == Read::Plain ? " plain " : " ext ") +
                     std::to_string(c.recordSize));
        // SetUp runs once for the whole test, not once per case, so each pass clears the record
        // itself before it opens a new session.
        progressRecord = {};
        OpenLog(c.library.variant, c.library.model, c.recordSize, 995);
        ShortenTimeouts();
        std::vector<uint8_t> buffer(static_cast<std::size_t>(kEventLogRingRecords * c.recordSize));
        ASSERT_TRUE(RunRead(c.read, buffer, 1000, c.recordSize, 6));
        // The ring starts at 995, so its wrap comes after 5 records. The buffer must still match
        // the panel's array as it is stored, not turned round to begin at the start record.
        EXPECT_EQ(buffer, Sim().StateCopy().eventLog);

        std::vector<StatusFrame> expected;
        for (int k = 0; k < c.blocks; ++k) {
            expected.push_back({0x00, c.firstAcceptCounter + k});
        }
        // The login, a keep-alive, the request and the status frames.
        EXPECT_EQ(StatusFrames(3 + expected.size()), expected);
        EXPECT_EQ(progressRecord.texts.front(), c.read == Read::Plain
                                                    ? "Receiving Event Log..."
                                                    : "Receiving Extended Event Log...");
        // A plain read in another dialect is not held to this closing text.
        if (c.library.variant.dialect == Dialect::VFamily || c.read == Read::Extended) {
            EXPECT_EQ(progressRecord.texts.back(), "Retrieval successful, Processing events.");
        }
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        // Ends this case's session before the next OpenLog. GoogleTest calls TearDown again after
        // the body, so the fixture's version has to bear a second call.
        TearDown();
    }
}

// The same 30 records give positions in two units. The V90 counts bytes, 12 * 9 = 108 for a full
// block, and ends on the total of 270. The M360 counts records in steps of 10 and ends on 20, the
// index where the last block starts, not on 30.
TEST_F(EventLogTest, PositionsCountTheBlockBytesOrTheRecordIndex) {
    OpenLog(kQorV90Variant, PanelModel::V90, 9, 0);
    std::vector<uint8_t> buffer(9000);
    ASSERT_TRUE(RunRead(Read::Plain, buffer, 30, 9, 1));
    // 30 records: blocks of 108, 108 and the remainder 54.
    EXPECT_EQ(progressRecord.positions, (std::vector<int32_t>{0, 108, 216, 270}));
    TearDown();

    // Without a fresh record, the V90 positions would stand in front of the M360 ones and the
    // comparison below would fail.
    progressRecord = {};
    OpenLog(kQorM360Variant, PanelModel::M360, 9, 0);
    ASSERT_TRUE(RunRead(Read::Plain, buffer, 30, 9, 1));
    EXPECT_EQ(progressRecord.positions, (std::vector<int32_t>{0, 0, 10, 20}));
}

TEST_F(EventLogTest, SpoiledBlockIsRejectedAndStoredWhenItComesAgain) {
    struct Case {
        const Library& library;
        Read read;
        const char* command;
        FaultKind fault;
        int value;
        StatusFrame reject;
    };
    const Case cases[] = {
        {kV90, Read::Plain, "eventlog-read", FaultKind::BadCheck, 0, {0x90, 3}},
        {kM360, Read::Plain, "eventlog-read", FaultKind::Short, 40, {0x90, 3}},
        {kV90, Read::Extended, "eventlog-extended-read", FaultKind::BadCheck, 0, {0x90, 3}},
        {kM360, Read::Extended, "eventlog-extended-read", FaultKind::WrongStatus, 0x00, {0x90, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library.name) + " " + c.command);
        progressRecord = {};
        OpenLog(c.library.variant, c.library.model, 9, 990);
        ShortenTimeouts();
        // Two blocks pass and the third is spoiled. The reject carries 3, the number of the block
        // itself, in both reads, although the extended read would accept that same block with 4.
        Sim().Faults().Add(FaultRule{c.command, c.fault, c.value, {}, /*skip=*/2});
        std::vector<uint8_t> buffer(9000);
        ASSERT_TRUE(RunRead(c.read, buffer, 1000, 9, 3));
        EXPECT_EQ(buffer, Sim().StateCopy().eventLog);
        const std::vector<StatusFrame> frames = StatusFrames();
        // Index 2 holds the reject, so more than three frames means that at least one status frame
        // followed it. The check also guards the access below.
        ASSERT_GT(frames.size(), 3u);
        EXPECT_EQ(frames[2], c.reject);
        // The read was given 3 tries; after the first fault the text speaks of 2.
        EXPECT_TRUE(progressRecord.Saw("Event Log Read Error. Retry x2"));
        TearDown();
    }
}

// A block that comes after its time-out reaches the PC next to the copy sent for the reject; the
// copy, when it comes in the place of the next block, must not be counted as that block.
TEST_F(EventLogTest, BlockThatComesLateIsNotTakenForTheNextOne) {
    struct Case {
        const Library& library;
        Read read;
        const char* command;
    };
    const Case cases[] = {
        {kV90, Read::Plain, "eventlog-read"},
        {kM360, Read::Plain, "eventlog-read"},
        {kV90, Read::Extended, "eventlog-extended-read"},
        {kM360, Read::Extended, "eventlog-extended-read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library.name) + " " + c.command);
        progressRecord = {};
        OpenLog(c.library.variant, c.library.model, 9, 990);
        ShortenTimeouts();
        // The first block arrives in time and the second one is late.
        Sim().Faults().Add(FaultRule{c.command, FaultKind::Late, 0, {}, /*skip=*/1});
        std::vector<uint8_t> buffer(9000);
        ASSERT_TRUE(RunRead(c.read, buffer, 1000, 9, 3));
        // A repeated copy counted as the next block would put the wrong bytes in that block's
        // place, which the distinct pattern from OpenLog makes visible.
        EXPECT_EQ(buffer, Sim().StateCopy().eventLog);
        TearDown();
    }
}

TEST_F(EventLogTest, VerificationFaultIsReportedInTheReadsOwnWords) {
    OpenLog(kQorV90Variant, PanelModel::V90, 9, 0);
    Sim().Faults().Add(FaultRule{"eventlog-read", FaultKind::BadCheck, 0, {}, 0});
    std::vector<uint8_t> buffer(9000);
    // Twelve records of 9 bytes fill exactly one V90 block, so the fault hits the only block there
    // is, and the second try has to bring it whole.
    ASSERT_TRUE(RunRead(Read::Plain, buffer, 12, 9, 2));
    ASSERT_GE(progressRecord.texts.size(), 2u);
    EXPECT_EQ(progressRecord.texts[1], "Error: Could not verify packet - The CRC check failed.");
    // The records make up 108 of these bytes; the position counts the other 13 bytes of the frame
    // as well.
    EXPECT_EQ(progressRecord.positions[1], 121);  // the bytes received
}

TEST_F(EventLogTest, CancelOrExhaustedTriesEndTheReadWithFalseAndReleaseTheWire) {
    struct Case {
        const char* name;
        const Library& library;
        Read read;
        std::string cancelOn;
        bool spoilAll;
        bool requestSent;
    };
    // The dots matter. "Receiving Event Log..." opens the read before any request is sent, while
    // the text without them comes later, when the request is already out. A cancel on the wrong
    // one would turn the expected requestSent round.
    const Case cases[] = {
        {"cancel first text", kV90, Read::Plain, "Receiving Event Log...", false, false},
        {"cancel first text ext", kM360, Read::Extended, "Receiving Extended Event Log...", false,
         false},
        {"cancel after a block", kM360, Read::Plain, "Receiving Event Log", false, true},
        {"tries used up", kV90, Read::Plain, "", true, true},
        {"tries used up ext", kM360, Read::Extended, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progressRecord = {};
        // Must come after the reset above, which would wipe it.
        progressRecord.cancelOnText = c.cancelOn;
        OpenLog(c.library.variant, c.library.model, 9, 0);
        ShortenTimeouts();
        if (c.spoilAll) {
            // Added only after OpenLog, so that the login still gets its answers and the silence
            // meets the read alone.
            Sim().Faults().Add(FaultRule{"*", FaultKind::Silence, 0, {}, 0, -1});
        }
        std::vector<uint8_t> buffer(9000);
        EXPECT_FALSE(RunRead(c.read, buffer, 1000, 9, 2));
        // The sum is taken before the comparison, so a request frame of either letter counts,
        // however often it was sent.
        EXPECT_EQ(FramesWith('L') + FramesWith('C') > 0, c.requestSent);
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        TearDown();
    }
}

// Each call spoils a single argument: the buffer, the record size, then the count. The frame total
// at the end must still be what OpenLog alone produced.
TEST_F(EventLogTest, BadArgumentsSendNothing) {
    OpenLog(kQorV90Variant, PanelModel::V90, 9, 0);
    std::vector<uint8_t> buffer(9000);
    EXPECT_FALSE(RawEventLogRead(*library_, nullptr, 0, 10, 9, 1, nullptr));
    EXPECT_FALSE(RawEventLogRead(*library_, buffer.data(), 0, 10, 0, 1, nullptr));
    EXPECT_FALSE(RawEventLogExtendedRead(*library_, buffer.data(), 0, -1, 9, 1, nullptr));
    EXPECT_EQ(FramesFromPc().size(), 2u);  // the login and a keep-alive
}

}  // namespace
}  // namespace corvane::protocol
