/*
 * Drives TextPanel directly and through a HayesModem, with a recording line in place of a terminal
 * and a manual clock for the modem, so that guard times pass without real waiting. The panel tests
 * send commands and compare the answers and the shared PanelState. The modem tests check what the
 * modem answers itself, what it passes to the peer behind it and when it changes between online
 * and command mode.
 */
#include "tests/panelsim/textpanel.h"

#include <gtest/gtest.h>

#include "common/platform/clock.h"
#include "tests/panelsim/framecodec.h"
#include "tests/panelsim/hayesmodem.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/recordingline.h"

namespace corvane::panelsim {
namespace {

// The span points into the string and copies nothing. A temporary may be passed because it lives
// until the Receive call has returned; a span kept longer would dangle.
std::span<const uint8_t> AsBytes(const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const std::string kAckText(1, kAck);
const std::string kNakText(1, kNak);

class TextPanelTest : public ::testing::Test {
protected:
    // The panel answers before Receive returns, so the line can be read at once. An empty result
    // means that the panel sent nothing.
    std::string Ask(const std::string& command) {
        panel.Receive(AsBytes(BuildTextFrame(command)), line);
        return line.TakeText();
    }

    // The panel keeps references to faults and state, so both must be declared before it, and a
    // test can change either between commands.
    FaultPlan faults;
    PanelState state = MakePanelState(PanelModel::M350);
    TextPanel panel{state, faults};
    RecordingLine line;
};

TEST_F(TextPanelTest, IdentityDoublesAsKeepAliveAndLoginChecksBothCodes) {
    const std::string identity = Ask("G01");
    EXPECT_EQ(identity, BuildTextFrame("44350104"));
    EXPECT_EQ(identity.size(), 12u);

    // Typed 1234 and 5678; the panel holds them last first and takes them so on the wire.
    SetPanelCodes(state, {"1234", "5678"});
    EXPECT_EQ(state.locations[64], (std::array<char, 4>{'4', '3', '2', '1'}));
    EXPECT_EQ(state.locations[34], (std::array<char, 4>{'8', '7', '6', '5'}));
    EXPECT_EQ(Ask("G0212345678"), kNakText) << "codes as typed";
    EXPECT_EQ(Ask("G0243218765"), kAckText);
    EXPECT_TRUE(state.authenticated);
    // The right codes in the wrong order, installer first.
    EXPECT_EQ(Ask("G0287654321"), kNakText);
    state.loginAnswer = LoginAnswer::Locked;
    EXPECT_EQ(Ask("G0243218765"), kNakText);
    EXPECT_TRUE(Ask("G00").empty());
    EXPECT_EQ(state.disconnects, 1);
}

TEST_F(TextPanelTest, LocationsNeedTheirModeAndTravelInWireOrder) {
    state.locations[0x2A] = {'A', 'B', 'C', 'D'};
    EXPECT_EQ(Ask("12A0"), kNakText);  // not in download mode
    EXPECT_EQ(Ask("G05"), kAckText);
    EXPECT_EQ(Ask("12A0"), BuildTextFrame("ABCD"));
    EXPECT_EQ(Ask("G06"), kAckText);

    EXPECT_EQ(Ask("12A04321"), kNakText);  // not in upload mode
    EXPECT_EQ(Ask("G03"), kAckText);
    EXPECT_EQ(Ask("12A04321"), kAckText);
    EXPECT_EQ(Ask("G04"), kAckText);
    EXPECT_EQ(state.locations[0x2A], (std::array<char, 4>{'4', '3', '2', '1'}));
}

TEST_F(TextPanelTest, StatusZonesAndClockAreHexadecimalDigits) {
    state.m350Zones = 0x00F1;
    EXPECT_EQ(Ask("G08842A"), kAckText);
    EXPECT_EQ(state.m350Status, 0x842A);
    EXPECT_EQ(Ask("G07"), BuildTextFrame("842A"));
    EXPECT_EQ(Ask("G09"), BuildTextFrame("00F1"));
    EXPECT_EQ(Ask("G08XYZW"), kNakText);

    EXPECT_EQ(Ask("G03"), kAckText);
    EXPECT_EQ(Ask("G0B092B"), kAckText);
    EXPECT_EQ(Ask("G0B1860"), kNakText);  // hour 24
    EXPECT_EQ(Ask("G05"), kAckText);
    // Still 9:43, as the refused time stored neither field. Upload mode from "G03" stays on while
    // "G05" adds download mode.
    EXPECT_EQ(Ask("G0A"), BuildTextFrame("092B"));
}

TEST_F(TextPanelTest, BadCrcIsRefusedAndTheCloudDestinationAccepted) {
    std::string bad = BuildTextFrame("G07");
    // Index 4 is the first CRC character, after STX and the three command characters. Swapping one
    // digit for another keeps the frame complete, so that it fails on the CRC alone.
    bad[4] = bad[4] == '0' ? '1' : '0';
    panel.Receive(AsBytes(bad), line);
    EXPECT_EQ(line.TakeText(), kNakText);
    EXPECT_EQ(state.rejectedFrames, 1);

    const std::string destination =
        std::string("\x02\x01\x00\x12\x44\x10\x49", 7) + "351234567890123";
    EXPECT_EQ(Ask(destination), kAckText);
    EXPECT_EQ(state.cloudDestination, "351234567890123");
}

TEST_F(TextPanelTest, FaultsSpoilTextReplies) {
    faults.Add({"identity", FaultKind::BadCheck});
    const std::string spoiled = Ask("G01");
    ASSERT_EQ(spoiled.size(), 12u);
    EXPECT_NE(spoiled, BuildTextFrame("44350104"));
    faults.Add({"enable-download", FaultKind::Silence});
    EXPECT_TRUE(Ask("G05").empty());
    // This needs the first identity rule to be spent, or the reply would keep all 12 bytes. The 5
    // left are STX and the first four identity characters.
    faults.Add({"identity", FaultKind::Short, 5});
    EXPECT_EQ(Ask("G01").size(), 5u);
}

TEST(HayesModemTest, EchoesTheDialLineBeforeConnectingAsTheM350Expects) {
    platform::ManualClock clock;
    FaultPlan faults;
    PanelState state = MakePanelState(PanelModel::M350);
    TextPanel panel(state, faults);
    ModemSettings settings;
    settings.connectText = "CONNECT 300";
    HayesModem modem(panel, clock, settings);
    RecordingLine line;

    // The escape and hang-up that come before every dial, written in command mode.
    modem.Receive(AsBytes("+++"), line);
    // No line end followed the pluses, so they stand in front of ATH on the same line, which must
    // still be answered with OK.
    modem.Receive(AsBytes("ATH\r\n"), line);
    EXPECT_EQ(line.TakeText(), "+++ATH\r\n\r\nOK\r\n");

    const std::string number = "0123456789";
    modem.Receive(AsBytes("ATDT" + number + "\r\n"), line);
    const std::string answer = line.TakeText();
    // The PC reads the echo as telephoneLength + 7 bytes, then 13 more that start with a line
    // feed, then one more: "CONNECT 300" follows.
    ASSERT_EQ(answer.size(), number.size() + 7 + 14);
    EXPECT_EQ(answer.substr(0, number.size() + 6), "ATDT" + number + "\r\n");
    // The echo takes 4 + 10 + 2 = 16 characters and the line end before the result 2 more, so the
    // result starts at 18; its 13 characters make 31 in all.
    EXPECT_EQ(answer.substr(number.size() + 8), "CONNECT 300\r\n");
    EXPECT_TRUE(modem.Online());
    EXPECT_EQ(modem.LastDialled(), number);

    modem.Receive(AsBytes(BuildTextFrame("G01")), line);
    EXPECT_EQ(line.TakeText(), BuildTextFrame("44350104"));
}

TEST(HayesModemTest, PlusSignsInsideDataAreNoEscapeAndADroppedPanelLineEndsTheCall) {
    platform::ManualClock clock;
    FaultPlan faults;
    PanelState state = MakePanelState(PanelModel::V90);
    // Sends back what the modem passes on, which makes data visible on the line, and drops its own
    // line on '!' as a panel that hangs up would.
    class Echo final : public Peer {
    public:
        void Receive(std::span<const uint8_t> bytes, LineOutput& out) override {
            out.Send(bytes);
            if (!bytes.empty() && bytes[0] == '!') {
                out.Drop();
            }
        }
    } echo;
    ModemSettings settings;
    settings.connectText = "CONNECT 1200";
    HayesModem modem(echo, clock, settings);
    RecordingLine line;
    modem.Receive(AsBytes("ATDT1\r\n"), line);
    line.Take();

    modem.Receive(AsBytes("a"), line);
    modem.Receive(AsBytes("+++"), line);  // no quiet guard time before it: data
    EXPECT_EQ(line.TakeText(), "a+++");
    EXPECT_TRUE(modem.Online());

    modem.Receive(AsBytes("!"), line);
    EXPECT_EQ(line.TakeText(), "!\r\nNO CARRIER\r\n");
    EXPECT_FALSE(modem.Online());

    // The dial answer takes the place of the connect text, and the modem must stay offline.
    ModemSettings busy;
    busy.dialAnswer = "BUSY";
    HayesModem busyModem(echo, clock, busy);
    busyModem.Receive(AsBytes("ATDT1\r\n"), line);
    EXPECT_EQ(line.TakeText(), "ATDT1\r\n\r\nBUSY\r\n");
    EXPECT_FALSE(busyModem.Online());
}

TEST(HayesModemTest, EscapeWantsAQuietGuardTimeOnEitherSideAndTheModemDialsAgainAfterATH) {
    using std::chrono::milliseconds;
    platform::ManualClock clock;
    // Records what reaches the panel and never answers, so everything on the line comes from the
    // modem itself.
    class Listener final : public Peer {
    public:
        void Receive(std::span<const uint8_t> bytes, LineOutput&) override {
            heard.append(bytes.begin(), bytes.end());
        }
        std::string heard;
    } panel;
    ModemSettings settings;
    settings.connectText = "CONNECT 1200";
    HayesModem modem(panel, clock, settings);
    RecordingLine line;
    modem.Receive(AsBytes("ATDT1\r\n"), line);
    line.Take();

    // Quiet before "+++", but the line goes on at once after it: all of it was data.
    clock.Advance(milliseconds(1000));
    modem.Receive(AsBytes("+++"), line);
    // The clock has not moved since the pluses, so the modem must pass them on ahead of these
    // bytes.
    modem.Receive(AsBytes("ATH\r\n"), line);
    EXPECT_TRUE(modem.Online());
    EXPECT_EQ(panel.heard, "+++ATH\r\n");
    EXPECT_EQ(line.TakeText(), "");

    // Quiet on both sides: command mode once the guard time after the third plus has passed.
    // Only the held escape is a time-out the modem waits out by itself.
    EXPECT_FALSE(modem.AwaitsTime());
    clock.Advance(milliseconds(1000));
    modem.Receive(AsBytes("+++"), line);
    EXPECT_TRUE(modem.AwaitsTime());
    // One millisecond short of the guard time must change nothing; the next one completes it, so a
    // pause of exactly guardTime counts.
    clock.Advance(settings.guardTime - milliseconds(1));
    modem.Tick(line);
    EXPECT_TRUE(modem.Online());
    clock.Advance(milliseconds(1));
    modem.Tick(line);
    EXPECT_EQ(line.TakeText(), "\r\nOK\r\n");
    EXPECT_FALSE(modem.Online());
    EXPECT_FALSE(modem.AwaitsTime());
    modem.Receive(AsBytes("ATH\r\n"), line);
    EXPECT_EQ(line.TakeText(), "ATH\r\n\r\nOK\r\n");

    // The same modem dials again; an escape whose guard time passed unseen comes before the
    // bytes that follow it.
    modem.Receive(AsBytes("ATDT1\r\n"), line);
    EXPECT_EQ(line.TakeText(), "ATDT1\r\n\r\nCONNECT 1200\r\n");
    clock.Advance(milliseconds(1000));
    modem.Receive(AsBytes("+++"), line);
    // No Tick runs here, so Receive itself must settle the escape first: its OK comes before the
    // echo and answer of ATH.
    clock.Advance(milliseconds(600));
    modem.Receive(AsBytes("ATH\r\n"), line);
    EXPECT_EQ(line.TakeText(), "\r\nOK\r\nATH\r\n\r\nOK\r\n");
    EXPECT_FALSE(modem.Online());
    // Still only the text from the first attempt: neither the later escapes nor the commands after
    // them reached the panel.
    EXPECT_EQ(panel.heard, "+++ATH\r\n");
}

}  // namespace
}  // namespace corvane::panelsim
