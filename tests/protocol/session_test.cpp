// Whole connections against the simulated panel: login answers, the keep-alive thread and its
// handle, the goodbye, and a session that copies the image both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "protocol/eepromtransfer.h"
#include "protocol/panelqueries.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using platform::Milliseconds;

using panelsim::FaultKind;
using panelsim::LoginAnswer;
using panelsim::PanelModel;
using testing::SessionTest;

// Pairs a library variant with the simulated panel it is tested against, so a test body is written
// once and asks IsV90 where the two differ. The variant is held by reference and must outlive the
// table below.
struct Flavour {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};

const Flavour kFlavours[] = {
    {"V90", kQorV90Variant, PanelModel::V90},
    {"M360", kQorM360Variant, PanelModel::M360},
};

// SessionTest already brings the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ConnectionTest : public SessionTest, public ::testing::WithParamInterface<Flavour> {
protected:
    // The flag has to be set first: SessionTest::Start reads it while building the transport, and
    // setting it afterwards would leave the plain transport in place.
    void Start() {
        silentPanelEndsWaits_ = true;
        SessionTest::Start(GetParam().variant, GetParam().model);
    }
    bool IsV90() const { return GetParam().model == PanelModel::V90; }

    // Waits, in real time, until the keep-alive thread has marked its handle ended.
    static bool WaitUntilEnded(const KeepAliveHandle* handle) {
        // At least ten seconds of one-millisecond sleeps before giving up. The handle is read once
        // more after the loop, so an end during the last sleep still counts.
        for (int i = 0; i < 10000 && KeepAliveHandleEnded(handle) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return KeepAliveHandleEnded(handle) != 0;
    }
};

TEST_P(ConnectionTest, WholeSessionCopiesTheImageByteForByte) {
    Start();
    const std::size_t size = Sim().StateCopy().eeprom.size();
    std::vector<uint8_t> original(size);
    // Byte i holds (i + 7) modulo 256, the value wrapping from 255 to 0.
    std::iota(original.begin(), original.end(), uint8_t{7});
    // The pattern with the codes the panel logs in against.
    Sim().WithState([&](auto& s) {
        // The order matters: the pattern would wipe codes set before it, and the copy back puts
        // the codes into the expected image, which the read below must match in full.
        s.eeprom = original;
        SetPanelCodes(s, {kDownload, kInstaller});
        original = s.eeprom;
    });

    Open();
    ASSERT_NE(handle_, nullptr);
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 0);
    char identity[PANEL_IDENTITY_LENGTH] = {};
    ASSERT_TRUE(GetPanelID(*library_, identity));
    EXPECT_STREQ(identity, "1000");
    EXPECT_STREQ(identity + PANEL_IDENTITY_VERSION_OFFSET, IsV90() ? "2.80" : "1.00");
    // The first cycle sends its one keep-alive and the thread then sleeps at the gate. As nothing
    // releases it, no keep-alive falls among the transfers below, and the count is still 1 at the
    // end.
    LetKeepAliveRunOnce();
    EXPECT_EQ(FramesWith('D', 'K'), 1);

    std::vector<uint8_t> image(size, 0xEE);
    ASSERT_TRUE(RawEEPROMRead(*library_, image.data(), 0, static_cast<int32_t>(size), 3, nullptr));
    EXPECT_EQ(image, original);

    std::vector<uint8_t> changed(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Modulo 256 this gives 17, 148, 23 and so on; 131 is odd, so the pattern repeats only
        // after 256 bytes. It overwrites the codes too, which does no harm once the login is over.
        changed[i] = static_cast<uint8_t>(i * 131 + 17);
    }
    ASSERT_TRUE(RawEEPROMExtendedWrite(*library_, changed.data(), 0, static_cast<int32_t>(size), 3,
                                       nullptr));
    EXPECT_EQ(Sim().StateCopy().eeprom, changed);
    std::vector<uint8_t> back(size, 0xEE);
    ASSERT_TRUE(
        RawEEPROMExtendedRead(*library_, back.data(), 0, static_cast<int32_t>(size), 3, nullptr));
    EXPECT_EQ(back, changed);
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);

    EXPECT_TRUE(connection_->Disconnect(true));
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 1);
    // The simulator takes in the goodbye on its own time, so the frames are looked at only after
    // it has counted the disconnection.
    ASSERT_TRUE(
        Sim().WaitFor([](const auto& s) { return s.disconnects == 1; }, std::chrono::seconds(5)));
    const auto frames = FramesFromPc();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().DataAt(2), 'E');  // nothing after the goodbye
    EXPECT_EQ(FramesWith('D', 'K'), 1);
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
}

TEST_P(ConnectionTest, LoginAnswersAndNoKeepAliveWithoutAcceptance) {
    struct Case {
        const char* name;
        LoginAnswer answer;
        const char* installer;
        int32_t result;
    };
    // In the second case the panel is willing to accept, but the installer code differs from the
    // one Start gave it, so the refusal comes from comparing codes.
    const Case cases[] = {
        {"accepted", LoginAnswer::Accept, kInstaller, PANEL_AUTH_ACCEPTED},
        {"wrong codes", LoginAnswer::Accept, "654321", PANEL_AUTH_REFUSED},
        {"refused", LoginAnswer::Refuse, kInstaller, PANEL_AUTH_REFUSED},
        {"locked", LoginAnswer::Locked, kInstaller, PANEL_AUTH_LOCKED},
        {"installer busy", LoginAnswer::Busy, kInstaller, PANEL_AUTH_INSTALLER_BUSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Sim().WithState([&](auto& s) { s.loginAnswer = c.answer; });
        const PanelConnectionParams params = testing::DirectLink(DevicePath().c_str());
        ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
        KeepAliveHandle* handle = nullptr;
        EXPECT_EQ(connection_->Authenticate(kDownload, c.installer, &handle), c.result);
        // A handle is given out only with an accepted login; after any other answer the pointer
        // keeps its null.
        EXPECT_EQ(handle != nullptr, c.result == PANEL_AUTH_ACCEPTED);
        EXPECT_EQ(library_->ConnectionState(), kStateOpening);
        // A refusal, a lock or a busy answer is still an answer, so the login is not sent again.
        EXPECT_EQ(FramesWith('D', 'A'), 1);
        EXPECT_TRUE(connection_->Disconnect(false));
        // Each case needs a fresh panel and library. gtest calls TearDown once more after the last
        // case, when connection_ and library_ are already empty.
        TearDown();
    }
}

TEST_P(ConnectionTest, FourDigitInstallerCodeIsPaddedAndSilenceGivesNoReply) {
    Start();
    Sim().WithState([](auto& s) { SetPanelCodes(s, {kDownload, "4321"}); });
    const PanelConnectionParams params = testing::DirectLink(DevicePath().c_str());
    ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
    ShortenTimeouts();
    // The handle argument may be null when the caller does not want the handle.
    EXPECT_EQ(connection_->Authenticate(kDownload, "4321", nullptr), PANEL_AUTH_ACCEPTED);

    Sim().Faults().Add({"authenticate", FaultKind::Silence, 0, {}, 0, -1});
    // Drops the pauses recorded so far, so that the list compared below belongs to the unanswered
    // login alone.
    clock_.ClearPauses();
    EXPECT_EQ(connection_->Authenticate(kDownload, "4321", nullptr), PANEL_AUTH_NO_REPLY);
    const int tries = IsV90() ? 3 : 1;
    // The accepted login above accounts for the 1, so a V90 ends at four login frames and an M360
    // at two.
    EXPECT_EQ(FramesWith('D', 'A'), 1 + tries);
    // The V90 library pauses once for each of its three tries, not just between them; the M360
    // library tries once and does not pause.
    EXPECT_EQ(clock_.Pauses(), IsV90() ? std::vector<Milliseconds>(3, Milliseconds(2000))
                                       : std::vector<Milliseconds>{});
}

TEST_P(ConnectionTest, NoKeepAliveBeforeConnectedToPanelThenOneCycleEveryInterval) {
    Start();
    Open();
    char identity[PANEL_IDENTITY_LENGTH] = {};
    ASSERT_TRUE(GetPanelID(*library_, identity));
    EXPECT_EQ(library_->ConnectionState(), kStateOpening);
    EXPECT_EQ(FramesWith('D', 'K'), 0);

    LetKeepAliveRunOnce();
    // Read before the release: taken afterwards, the count might already include the new sleep,
    // and the wait would then ask for one that never begins.
    const int gated = clock_.GatedPauses();
    clock_.Release();
    ASSERT_TRUE(clock_.WaitForGatedPauses(gated + 1));
    EXPECT_EQ(FramesWith('D', 'K'), 2);
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 0);
    const auto pauses = clock_.Pauses();
    // One sleep after each of the two cycles. The clock records a pause before counting it as
    // gated, so the second is already in the list here.
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), Milliseconds(8000)), 2);
}

TEST_P(ConnectionTest, KeepAliveGivesUpAfterNineFailedTriesOfOneCycle) {
    Start();
    Open();
    ShortenTimeouts();
    // Eight silent tries and a good ninth: the count starts again with the next cycle.
    Sim().Faults().Add({"keepalive", FaultKind::Silence, 0, {}, 0, 8});
    LetKeepAliveRunOnce();
    EXPECT_EQ(FramesWith('D', 'K'), 9);
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 0);

    // Added while the thread sleeps, so the whole next cycle meets it. A reply with a bad check
    // counts as a failed try just as silence does.
    Sim().Faults().Add({"keepalive", FaultKind::BadCheck, 0, {}, 0, -1});
    clock_.Release();
    // A cycle that gives up ends the thread without another sleep, so there is no gated pause to
    // wait for.
    ASSERT_TRUE(WaitUntilEnded(handle_));
    // Nine tries from each cycle. Had the eight earlier failures been carried over, the thread
    // would have ended after the tenth frame.
    EXPECT_EQ(FramesWith('D', 'K'), 18);
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);

    // The connection itself still works until the caller disconnects.
    char identity[PANEL_IDENTITY_LENGTH] = {};
    EXPECT_TRUE(GetPanelID(*library_, identity));
    EXPECT_TRUE(connection_->Disconnect(false));
}

TEST_P(ConnectionTest, DisconnectBeforeConnectedToPanelNeitherWaitsNorSettles) {
    Start();
    Open();
    clock_.ClearPauses();
    EXPECT_TRUE(connection_->Disconnect(true));
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 1);
    // The whole list is compared, so any further pause during the disconnect fails the test.
    EXPECT_EQ(clock_.Pauses(), std::vector<Milliseconds>{Milliseconds(1000)});
    ASSERT_TRUE(
        Sim().WaitFor([](const auto& s) { return s.disconnects == 1; }, std::chrono::seconds(5)));
    EXPECT_EQ(FramesWith('D', 'K'), 0);
    EXPECT_EQ(FramesWith('D', 'E'), 1);
}

// The first disconnection released the transport: a second one finds nothing to say goodbye
// through and answers false without touching it, and a new connection works as before.
TEST_P(ConnectionTest, SecondDisconnectAnswersFalseWithoutTouchingTheReleasedTransport) {
    Start();
    Open();
    connection_->ConnectedToPanel();
    EXPECT_TRUE(connection_->Disconnect(true));
    ASSERT_TRUE(
        Sim().WaitFor([](const auto& s) { return s.disconnects == 1; }, std::chrono::seconds(5)));
    // Starts as true so that the false checked below can only come from the call.
    bool second = true;
    EXPECT_NO_THROW(second = connection_->Disconnect(true));
    EXPECT_FALSE(second);
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 1);
    EXPECT_EQ(FramesWith('D', 'E'), 1);

    Open();
    EXPECT_TRUE(connection_->Disconnect(false));
    // The simulator has run on since the first session, so its count goes on from 1 to 2.
    ASSERT_TRUE(
        Sim().WaitFor([](const auto& s) { return s.disconnects == 2; }, std::chrono::seconds(5)));
}

TEST_P(ConnectionTest, DisconnectDuringAKeepAliveCycleSendsNoKeepAliveAfterItBegan) {
    Start();
    Open();
    ShortenTimeouts();
    Sim().Faults().Add({"keepalive", FaultKind::Silence, 0, {}, 0, -1});
    connection_->ConnectedToPanel();
    // Two tries seen means the cycle is already repeating itself, so the disconnect lands in the
    // middle of it.
    ASSERT_TRUE(Sim().WaitFor([this](const auto&) { return FramesWith('D', 'K') >= 2; },
                              std::chrono::seconds(5)));
    // On a loaded host the cycle may run further before the disconnect begins; what counts is
    // that at most the try already on its way follows it.
    const int triesBefore = FramesWith('D', 'K');
    EXPECT_TRUE(connection_->Disconnect(false));
    EXPECT_EQ(KeepAliveHandleEnded(handle_), 1);
    ASSERT_TRUE(
        Sim().WaitFor([](const auto& s) { return s.disconnects == 1; }, std::chrono::seconds(5)));
    const auto frames = FramesFromPc();
    EXPECT_EQ(frames.back().DataAt(2), 'E');
    // With two tries seen before the disconnect, a third is tolerated and a fourth is not; the cap
    // is the number of tries one cycle may make.
    EXPECT_LE(FramesWith('D', 'K'), std::min(triesBefore + 1, kKeepAliveTries));
}

TEST_P(ConnectionTest, PortThatDoesNotOpenAnswersOneWithTheReason) {
    Start();
    PanelConnectionParams params = testing::DirectLink("/dev/corvane-no-such-port");
    EXPECT_EQ(connection_->Connect(&params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_EQ(library_->LastError(), "/dev/corvane-no-such-port does not exist");
    // A failed connect leaves the state at opening; it does not fall back to idle.
    EXPECT_EQ(library_->ConnectionState(), kStateOpening);
}

// Runs each test above once per flavour, with the flavour's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Libraries, ConnectionTest, ::testing::ValuesIn(kFlavours),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::protocol
