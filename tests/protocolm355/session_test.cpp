// Whole M355 sessions over the transport module against the simulated panel on a
// pseudo-terminal: every operation, the login answers, corrupted and foreign replies, the byte
// range and buffer rules, cancelling and the keep-alive.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/kestocommswrapper.h"
#include "protocol/protocolerror.h"
#include "protocol/qorm355/m355operations.h"
#include "protocol/qorm355/m355session.h"
#include "tests/panelsim/panelsimfixture.h"
#include "tests/protocol/settledline.h"

namespace corvane::protocol::m355 {
namespace {

using namespace std::chrono_literals;
using panelsim::FaultKind;
using panelsim::FaultRule;

// Pauses return at once on a manual clock, except the keep-alive interval: that one waits until
// the test lets it pass or the thread is asked to end.
class GatedClock final : public platform::Clock {
public:
    TimePoint Now() const override { return manual_.Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return manual_.WallNow(); }

    // Returns true when the pause ran its length and false when it was interrupted. For the
    // keep-alive interval, a pass that is already waiting is taken without looking at the
    // interrupt.
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override {
        if (duration != kKeepAliveInterval) {
            return manual_.Pause(duration, interrupt);
        }
        std::unique_lock lock(mutex_);
        // Counted before the wait begins, so that AwaitInterval can see the thread standing in the
        // interval.
        ++entered_;
        changed_.notify_all();
        while (released_ == 0) {
            if (interrupt != nullptr && interrupt->Raised()) {
                return false;
            }
            // Raising the interrupt does not signal changed_, so the wait wakes every millisecond
            // to look at it. Without the time limit, a thread asked to end would sleep on until
            // the next pass.
            changed_.wait_for(lock, 1ms);
        }
        // Each pass lets one interval through. Passes given early are kept in the count, not lost.
        --released_;
        return true;
    }

    void PassInterval() {
        std::lock_guard lock(mutex_);
        ++released_;
        changed_.notify_all();
    }
    // Waits (bounded) until the keep-alive thread has entered its n-th interval.
    bool AwaitInterval(int n) {
        // The count runs over the clock's whole life and the test is "at least n", so arriving
        // late does no harm. Seeing interval n + 1 also proves that the thread finished its work
        // after interval n. Gives false after ten seconds.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return entered_ >= n; });
    }
    std::vector<platform::Milliseconds> Pauses() const { return manual_.Pauses(); }

private:
    platform::ManualClock manual_;
    // Guards released_ and entered_, which the test and the keep-alive thread both change or read.
    std::mutex mutex_;
    std::condition_variable changed_;
    int released_ = 0;
    int entered_ = 0;
};

// Holds a copy of the text, so a report stays readable after the callback has returned.
struct Report {
    std::string text;
    int32_t position;
};
// Global because the progress callback is a plain function without a context argument. SetUp
// empties it, and tests that count the reports of several runs clear it in between.
std::vector<Report> g_reports;
// The number of the report, counted from 1, that asks for a cancel. -1 matches no count and so
// never cancels.
int g_cancelAtReport = -1;

// Stores the report before comparing, so the cancelling report is itself in the list. A result of
// 1 asks the operation to stop.
uint8_t RecordProgress(const char* text, int32_t position) {
    g_reports.push_back({text, position});
    return static_cast<int>(g_reports.size()) == g_cancelAtReport ? 1 : 0;
}

// A stored entry is a nibble, 0 to 15, so this value can only mean that nothing was written there.
constexpr uint8_t kUntouched = 0xEE;

class M355SessionTest : public panelsim::PanelSimulatorTest {
protected:
    void SetUp() override {
        g_reports.clear();
        g_cancelAtReport = -1;
    }

    void TearDown() override {
        // The session's transport refers to the simulator, so it has to go before the base fixture
        // takes the simulator down.
        session.reset();
        PanelSimulatorTest::TearDown();
    }

    // Builds a new panel and a new session but opens nothing, so a test can still change params
    // before connecting. It may be called again within a test, once the old session is gone.
    void Start(panelsim::LoginAnswer answer = panelsim::LoginAnswer::Accept) {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M355);
        options.state.loginAnswer = answer;
        // Neighbouring bytes differ, so a chunk stored at the wrong place shows up. The sum wraps
        // at 256: byte 130 gives 913, kept as 145. The codes are set after this fill because the
        // panel's memory holds code digits too, in byte 129 for one, and the fill would overwrite
        // them.
        for (int b = 0; b < panelsim::kM355Bytes; ++b) {
            options.state.m355Memory[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b * 7 + 3);
        }
        options.clock = &ManualTime();
        // The library sends the codes as the plug-in hands them, reversed.
        SetPanelCodes(options.state, {"1234", "5678"});
        // The simulator must run before the session is made, because the transport below takes
        // Sim() and params needs the device path.
        StartSimulator(std::move(options));
        // The panel only ever answers: a wait on it ends as soon as it is known to stay silent.
        session =
            std::make_unique<M355Session>(std::make_unique<protocol::testing::SettledLineTransport>(
                                              std::make_unique<CKESTOComms_Wrapper>(), Sim()),
                                          clock);
        // Short waits: the silent panels of these tests cost real time on the line.
        session->SetReplyTimeouts({300, 200});
        params.directLink = 1;
        params.port = DevicePath().c_str();
        params.baudRate = 19200;
    }

    // A failed ASSERT here ends only this helper; the test that called it runs on with the failure
    // recorded.
    void Open() {
        ASSERT_EQ(ConnectPanel(*session, params), PANEL_CONNECT_OK);
        ASSERT_EQ(Authenticate(*session, "4321", "8765", nullptr), PANEL_AUTH_ACCEPTED);
    }

    // The requests the panel received of one command ("N08" ...).
    int Requests(const std::string& head) const {
        // Counts STX followed by the head in all the panel has received since the last Start, so
        // repeats of a request count too. A head of just "N" matches every request that begins
        // with that letter.
        const auto bytes = BytesFromPc();
        const std::string stream(bytes.begin(), bytes.end());
        int n = 0;
        for (auto at = stream.find("\x02" + head); at != std::string::npos;
             at = stream.find("\x02" + head, at + 1)) {
            ++n;
        }
        return n;
    }

    uint8_t PanelByte(int b) { return Sim().StateCopy().m355Memory[static_cast<std::size_t>(b)]; }

    // The session uses this clock by reference. Members are destroyed in reverse order, so
    // standing before session keeps the clock alive longer than the session.
    GatedClock clock;
    PanelConnectionParams params{};
    std::unique_ptr<M355Session> session;
};

TEST_F(M355SessionTest, ReadsAndWritesNibblesTwoLocationsAByte) {
    Start();
    Open();

    // The whole image: bytes [0, 130) into a buffer of 261 entries; the spare entry stays as it
    // was.
    std::vector<uint8_t> image(261, kUntouched);
    // Entry 2b is the low half of byte b and entry 2b + 1 the high half, so 130 bytes fill exactly
    // 260 entries.
    ASSERT_TRUE(ReadNibbles(*session, image.data(), 0, 130, 3, RecordProgress, 261));
    for (int b = 0; b < 130; ++b) {
        ASSERT_EQ(image[2 * b], PanelByte(b) & 0x0F) << "byte " << b;
        ASSERT_EQ(image[2 * b + 1], PanelByte(b) >> 4) << "byte " << b;
    }
    EXPECT_EQ(image[260], kUntouched);
    // The requests start at bytes 0, 32, 64, 96 and 128, the last for two bytes only. The position
    // in a report is the byte its request starts at.
    ASSERT_EQ(g_reports.size(), 5u) << "one report a request of 32 bytes";
    EXPECT_EQ(g_reports[0].text, "Reading EEPROM Data...");
    EXPECT_EQ(g_reports[4].position, 128);

    // A write sends the entries of its range and nothing of the spare one.
    for (int entry = 0; entry < 260; ++entry) {
        // Steps of 5 pass through all sixteen values before repeating, and % 16 keeps each one
        // within a location. Entries 0 and 1 become 0 and 5, so byte 0 is written as 0x50.
        image[entry] = static_cast<uint8_t>((entry * 5) % 16);
    }
    ASSERT_TRUE(WriteNibbles(*session, image.data(), 0, 130, 3, RecordProgress));
    for (int b = 0; b < 130; ++b) {
        ASSERT_EQ(PanelByte(b), image[2 * b] | image[2 * b + 1] << 4) << "byte " << b;
    }
    EXPECT_EQ(PanelByte(130), static_cast<uint8_t>(130 * 7 + 3)) << "the event log is left alone";
    EXPECT_EQ(g_reports.back().text, "Writing EEPROM Data...");

    // The event log from byte 130 lands at entry 260 of the log buffer; its end is exclusive.
    std::vector<uint8_t> log(6000, kUntouched);
    // The buffer is indexed by memory location, not from the start of the range: bytes 130 to 509
    // land in entries 260 to 1019. A caller must size its buffer for the end of the range, not its
    // length.
    ASSERT_TRUE(ReadNibbles(*session, log.data(), 130, 510, 3, nullptr, 0));
    EXPECT_EQ(log[259], kUntouched);
    EXPECT_EQ(log[260], PanelByte(130) & 0x0F);
    EXPECT_EQ(log[1019], PanelByte(509) >> 4);
    EXPECT_EQ(log[1020], kUntouched);
}

// Locations 2b and 2b + 1 share byte b, so a read of one section's bytes also brings the
// panel's value of a neighbour location that shares its first or last byte.
TEST_F(M355SessionTest, PartialReadOverwritesTheNeighbourSharingItsByte) {
    Start();
    Open();
    // Bytes 4 to 10 cover entries 8 to 21, one more at the front than the wanted 9 to 21. A caller
    // with an unsaved edit in such a shared byte must put it aside before the read. At the far end
    // nothing is shared, since 21 is the high half of byte 10.
    std::vector<uint8_t> image(261, 0);
    image[8] = 0x0C;   // an edit of location 8 (another section), sharing byte 4 with location 9
    image[22] = 0x0D;  // location 22 lies in byte 11, past the block's end
    // Locations 9 to 21 are bytes 4 to 10: the block (4, 11).
    ASSERT_TRUE(ReadNibbles(*session, image.data(), 4, 11, 3, nullptr, 261));
    EXPECT_EQ(image[8], PanelByte(4) & 0x0F) << "the neighbour took the panel's value";
    EXPECT_EQ(image[9], PanelByte(4) >> 4);
    EXPECT_EQ(image[21], PanelByte(10) >> 4);
    EXPECT_EQ(image[22], 0x0D);
}

TEST_F(M355SessionTest, SpoiledRepliesAreRetriedAndOnlySoundChunksStored) {
    Start();
    Open();
    struct Case {
        const char* name;
        FaultRule fault;
    };
    // The last two numbers of a rule are how many matching requests pass untouched first and how
    // many are then spoiled. 1, 1 hits only the second request, the one for byte 32.
    const Case cases[] = {
        {"corrupted frame", {"memory-read", FaultKind::BadCheck, 0, {}, 1, 1}},
        {"reply for another address", {"memory-read", FaultKind::OtherAddress, 32, {}, 1, 1}},
        {"cut short", {"memory-read", FaultKind::Short, 10, {}, 1, 1}},
        {"silence", {"memory-read", FaultKind::Silence, 0, {}, 1, 1}},
        {"foreign bytes", {"memory-read", FaultKind::Foreign, 0, {}, 1, 1}},
    };
    // All cases run over the same open session, so what is left of a spoiled reply must not upset
    // the requests after it.
    for (const Case& c : cases) {
        g_reports.clear();
        Sim().Faults().Clear();
        Sim().Faults().Add(c.fault);
        std::vector<uint8_t> image(261, kUntouched);
        EXPECT_TRUE(ReadNibbles(*session, image.data(), 0, 130, 3, RecordProgress, 261)) << c.name;
        // Five chunks and one retry. The retry is the third report and repeats position 32, and
        // entry 64 is the first one its chunk fills.
        ASSERT_EQ(g_reports.size(), 6u) << c.name;
        EXPECT_EQ(g_reports[2].text, "EEPROM Read Error. Retry x2") << c.name;
        EXPECT_EQ(g_reports[2].position, 32) << c.name;
        EXPECT_EQ(image[64], PanelByte(32) & 0x0F) << c.name;
    }

    // A chunk that fails every try ends the read: what came before it is stored, nothing after.
    Sim().Faults().Clear();
    // A count of -1 spoils every later reply, so both tries for bytes 32 to 63 fail. Entries 0 to
    // 63 come from the first chunk and stay. The read answers false; it does not throw.
    Sim().Faults().Add({"memory-read", FaultKind::BadCheck, 0, {}, 1, -1});
    std::vector<uint8_t> image(261, kUntouched);
    EXPECT_FALSE(ReadNibbles(*session, image.data(), 0, 130, 2, nullptr, 261));
    EXPECT_EQ(image[63], PanelByte(31) >> 4);
    EXPECT_EQ(image[64], kUntouched);

    // A write the panel refuses is sent again.
    Sim().Faults().Clear();
    // Two bytes fit in one request, so the two N09 frames are the refused write and its repeat.
    Sim().Faults().Add({"memory-write", FaultKind::WrongStatus, 0, {}, 0, 1});
    std::vector<uint8_t> values(261, 0x0A);
    EXPECT_TRUE(WriteNibbles(*session, values.data(), 0, 2, 3, nullptr));
    EXPECT_EQ(PanelByte(0), 0xAA);
    EXPECT_EQ(Requests("N09"), 2);
}

TEST_F(M355SessionTest, CancelStopsBeforeTheNextRequest) {
    Start();
    Open();
    // A report comes before its request. The third one cancels, so only the requests for bytes 0
    // to 31 and 32 to 63 went out, and they fill entries 0 to 127.
    g_cancelAtReport = 3;
    std::vector<uint8_t> image(261, kUntouched);
    EXPECT_FALSE(ReadNibbles(*session, image.data(), 0, 130, 3, RecordProgress, 261));
    EXPECT_EQ(Requests("N08"), 2);
    EXPECT_EQ(image[127], PanelByte(63) >> 4) << "the chunks read before the cancel stay";
    EXPECT_EQ(image[128], kUntouched);
}

TEST_F(M355SessionTest, RangesOutsideTheMemoryOrTheBufferAreRefusedBeforeSending) {
    Start();
    Open();
    std::vector<uint8_t> image(261, 0);
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        int32_t entries;
    };
    // The last case is what a caller would pass if it took the end as inclusive: 131 bytes need
    // 262 entries, not 261. The others give 0 entries, so there it is the range itself that is
    // refused.
    const Case reads[] = {
        {"negative start", -1, 4, 0},
        {"past the memory", 500, 513, 0},
        {"start after end", 9, 8, 0},
        {"buffer too small for an inclusive end", 0, 131, 261},
    };
    for (const Case& c : reads) {
        EXPECT_THROW(ReadNibbles(*session, image.data(), c.start, c.end, 3, nullptr, c.entries),
                     ProtocolError)
            << c.name;
    }
    // A null buffer is refused only when there is something to store; the empty range below
    // succeeds without touching it.
    EXPECT_THROW(ReadNibbles(*session, nullptr, 0, 1, 3, nullptr, 0), ProtocolError);
    EXPECT_TRUE(ReadNibbles(*session, nullptr, 7, 7, 3, nullptr, 0)) << "an empty range";

    // A location holds four bits, so 15 is the highest value it can take.
    image[17] = 16;
    EXPECT_THROW(WriteNibbles(*session, image.data(), 0, 130, 3, nullptr), ProtocolError)
        << "a value that does not fit a location";
    EXPECT_THROW(WriteNibbles(*session, image.data(), 0, 513, 3, nullptr), ProtocolError);
    EXPECT_EQ(Requests("N08") + Requests("N09"), 0);
}

TEST_F(M355SessionTest, StatusRecordsMapArmFlagsAndZonesByTheirBytes) {
    Start();
    Open();
    Sim().WithState([](panelsim::PanelState& s) {
        s.m355Stay = true;
        s.m355Bypassed = {true, false, true, false, false, false, false, true};
    });
    PanelStatusM355 status{};
    // The filler shows which call writes which part of the record: the arm read must leave it, and
    // the zone read must replace all eight characters. The carried bytes must come through both
    // reads unchanged.
    std::memset(status.zones, 'x', sizeof status.zones);
    status.carried[0] = 0x11;
    status.carried[1] = 0x22;
    ASSERT_TRUE(GetPanelStatus(*session, status));
    EXPECT_EQ(status.awayArmed, 0);
    EXPECT_EQ(status.stayArmed, 1);
    EXPECT_EQ(std::string(status.zones, 8), "xxxxxxxx") << "the arm read leaves the zones";
    ASSERT_TRUE(GetZoneStatus(*session, status));
    // Zone k at record byte 10 - k: zone 8 first.
    EXPECT_EQ(std::string(status.zones, 8), "10000101");
    EXPECT_EQ(status.carried[0], 0x11);
    EXPECT_EQ(status.carried[1], 0x22);

    struct Arm {
        uint8_t away;
        uint8_t stay;
        bool panelAway;
        bool panelStay;
    };
    // The first entry also clears the stay arming set above. The 7 shows that a flag other than 1
    // still counts as set.
    for (const Arm& a : {Arm{0, 0, false, false}, Arm{1, 0, true, false}, Arm{0, 7, false, true}}) {
        PanelStatusM355 wanted{};
        wanted.awayArmed = a.away;
        wanted.stayArmed = a.stay;
        ASSERT_TRUE(SetPanelStatus(*session, wanted));
        const auto state = Sim().StateCopy();
        EXPECT_EQ(state.m355Away, a.panelAway);
        EXPECT_EQ(state.m355Stay, a.panelStay);
    }
    PanelStatusM355 both{};
    // Away and stay exclude each other, so a record asking for both is refused with an exception.
    both.awayArmed = both.stayArmed = 1;
    EXPECT_THROW(SetPanelStatus(*session, both), ProtocolError);

    std::memcpy(status.zones, "01000000", 8);  // zone 7 bypassed
    ASSERT_TRUE(SetZoneStatus(*session, status));
    EXPECT_EQ(Sim().StateCopy().m355Bypassed,
              (std::array<bool, 8>{false, false, false, false, false, false, true, false}));
    status.zones[3] = 'Y';
    EXPECT_THROW(SetZoneStatus(*session, status), ProtocolError);
}

TEST_F(M355SessionTest, IdentityKeepsTheVersionTerminatedInsideTheRecord) {
    Start();
    Open();
    for (const std::string version : {"1.02", "0.10", "123456"}) {
        Sim().WithState([&](panelsim::PanelState& s) { s.m355Version = version; });
        char identity[PANEL_IDENTITY_LENGTH];
        // Filled with a letter so that each terminator found below must have been written by the
        // call, not left over from zeroed memory.
        std::memset(identity, 'Z', sizeof identity);
        ASSERT_TRUE(GetPanelID(*session, identity));
        EXPECT_EQ(std::string(identity, 4), "M355");
        EXPECT_EQ(identity[24], '\0');
        EXPECT_EQ(std::string(identity + PANEL_IDENTITY_VERSION_OFFSET), version);
        EXPECT_EQ(identity[PANEL_IDENTITY_LENGTH - 1], '\0');
    }
}

TEST_F(M355SessionTest, LoginAnswersMapToTheirResults) {
    struct Case {
        const char* name;
        panelsim::LoginAnswer answer;
        const char* code1;
        const char* code2;
        int32_t expected;
    };
    const Case cases[] = {
        {"accepted", panelsim::LoginAnswer::Accept, "4321", "8765", PANEL_AUTH_ACCEPTED},
        {"codes in the wrong order", panelsim::LoginAnswer::Accept, "8765", "4321",
         PANEL_AUTH_REFUSED},
        {"codes not reversed", panelsim::LoginAnswer::Accept, "1234", "5678", PANEL_AUTH_REFUSED},
        {"locked", panelsim::LoginAnswer::Locked, "4321", "8765", PANEL_AUTH_LOCKED},
        {"installer busy", panelsim::LoginAnswer::Busy, "4321", "8765", PANEL_AUTH_INSTALLER_BUSY},
        {"a code that cannot travel", panelsim::LoginAnswer::Accept, "43,1", "8765",
         PANEL_AUTH_REFUSED},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh panel, so a locked or busy answer cannot carry over into the next
        // one.
        Start(c.answer);
        ASSERT_EQ(ConnectPanel(*session, params), PANEL_CONNECT_OK) << c.name;
        KeepAliveHandle* handle = nullptr;
        EXPECT_EQ(Authenticate(*session, c.code1, c.code2, &handle), c.expected) << c.name;
        // A handle is handed out only with an accepted login. Otherwise the pointer keeps the null
        // it started with, and no keep-alive runs.
        EXPECT_EQ(handle != nullptr, c.expected == PANEL_AUTH_ACCEPTED) << c.name;
        EXPECT_EQ(session->KeepAliveRunning(), c.expected == PANEL_AUTH_ACCEPTED) << c.name;
        EXPECT_EQ(Sim().StateCopy().authenticated, c.expected == PANEL_AUTH_ACCEPTED) << c.name;
        // A refused login leaves the panel closed to everything else.
        PanelStatusM355 status{};
        EXPECT_EQ(GetPanelStatus(*session, status), c.expected == PANEL_AUTH_ACCEPTED) << c.name;
        // Must happen before the next Start replaces the simulator this session's transport refers
        // to.
        session.reset();
    }

    Start();
    // Every login request goes unanswered, so the number of N02 frames equals the number of tries.
    // "No reply" is a result of its own, apart from "refused".
    Sim().Faults().Add({"authenticate", FaultKind::Silence, 0, {}, 0, -1});
    ASSERT_EQ(ConnectPanel(*session, params), PANEL_CONNECT_OK);
    EXPECT_EQ(Authenticate(*session, "4321", "8765", nullptr), PANEL_AUTH_NO_REPLY);
    EXPECT_EQ(Requests("N02"), kShortTries);

    Sim().Faults().Clear();
    Sim().Faults().Add({"authenticate", FaultKind::BadCheck, 0, {}, 0, 1});
    // The same connection can log in after a login that got no reply. The first answer is spoiled
    // and the second accepted.
    EXPECT_EQ(Authenticate(*session, "4321", "8765", nullptr), PANEL_AUTH_ACCEPTED)
        << "a corrupted answer is asked again";
}

TEST_F(M355SessionTest, ConnectNeedsADirectLinkAndAPortThatOpens) {
    Start();
    params.directLink = 0;
    EXPECT_THROW(ConnectPanel(*session, params), ProtocolError);
    // The missing direct link is refused before anything is sent, since "N" would match any
    // request counted here.
    EXPECT_EQ(Requests("N"), 0);
    params.directLink = 1;
    params.port = "/nonexistent/tty";
    // A try block, because the message is checked as well as the throw. ADD_FAILURE catches the
    // case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        ConnectPanel(*session, params);
        ADD_FAILURE() << "a port that does not open was taken";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/tty"), std::string::npos)
            << "the transport's reason reaches the caller";
    }
}

TEST_F(M355SessionTest, KeepAliveRunsAfterConfirmationAndEndsWhenThePanelFallsSilent) {
    Start();
    Open();
    KeepAliveHandle* handle = session->KeepAlive();
    const uint32_t connection = KeepAliveHandleConnection(handle);

    // Before ConnectedToPanel an interval passes without a keep-alive.
    ASSERT_TRUE(clock.AwaitInterval(1));
    clock.PassInterval();
    // Waiting for the second interval shows that the thread is done with the first, so the count
    // of 0 means no keep-alive was sent, not that it is still to come.
    ASSERT_TRUE(clock.AwaitInterval(2));
    EXPECT_EQ(Requests("N01"), 0);

    ConnectedToPanel(*session);
    clock.PassInterval();
    ASSERT_TRUE(clock.AwaitInterval(3));
    EXPECT_EQ(Requests("N01"), 1);
    EXPECT_EQ(KeepAliveHandleEnded(handle), 0);

    Sim().Faults().Add({"keepalive", FaultKind::Silence, 0, {}, 0, -1});
    clock.PassInterval();
    // The thread is expected to end and not enter another interval, so there is nothing to await.
    // The handle is polled instead, for about five seconds at the least before giving up.
    for (int i = 0; i < 5000 && KeepAliveHandleEnded(handle) == 0; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(KeepAliveHandleEnded(handle), 1);
    // One keep-alive was answered earlier; the rest are the tries made against the silent panel
    // before the thread gave up.
    EXPECT_EQ(Requests("N01"), 1 + kKeepAliveTries);
    // The handle keeps its connection number after the keep-alive has ended.
    EXPECT_EQ(KeepAliveHandleConnection(handle), connection);
}

TEST_F(M355SessionTest, DisconnectSaysGoodbyeAndClosesThePort) {
    Start();
    Open();
    ConnectedToPanel(*session);
    EXPECT_TRUE(DisconnectPanel(*session));
    // No interval is passed in this test, so the keep-alive thread has to leave its wait through
    // the interrupt.
    EXPECT_FALSE(session->KeepAliveRunning());
    ASSERT_TRUE(
        Sim().WaitFor([](const panelsim::PanelState& s) { return s.disconnects == 1; }, 5s));
    EXPECT_FALSE(Sim().StateCopy().authenticated);
}

}  // namespace
}  // namespace corvane::protocol::m355
