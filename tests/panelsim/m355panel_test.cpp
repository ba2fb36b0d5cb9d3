/*
 * Feeds framed requests to an M355Panel and checks both the reply text and the change in the
 * panel's state. The fixture gives a test a fresh panel with known codes, and its Ask sends one
 * command and takes the reply, so exchanges do not mix. What a command gets back depends on the
 * login and writes made earlier in the same test. Two tests without the fixture check the masking
 * in the byte log and the factory memory.
 */
#include "tests/panelsim/m355panel.h"

#include <gtest/gtest.h>

#include "tests/panelsim/bytelog.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/recordingline.h"

namespace corvane::panelsim {
namespace {

// The span points into text, so text must outlive it; a temporary frame lasts until the end of the
// call it is passed to.
std::span<const uint8_t> AsBytes(const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const std::string kAckText(1, kAck);
const std::string kNakText(1, kNak);

class M355PanelTest : public ::testing::Test {
protected:
    M355PanelTest() {
        // Typed 1234 and 5678: the login carries them reversed.
        SetPanelCodes(state, {"1234", "5678"});
    }

    std::string Ask(const std::string& command) {
        panel.Receive(AsBytes(BuildTextFrame(command)), line);
        return line.TakeText();
    }

    // Declared before panel, which is built from references to faults and state.
    FaultPlan faults;
    PanelState state = MakePanelState(PanelModel::M355);
    M355Panel panel{state, faults};
    RecordingLine line;
};

TEST_F(M355PanelTest, EverythingButLoginWaitsForAcceptedCodes) {
    EXPECT_EQ(Ask("N04"), kNakText);
    EXPECT_EQ(Ask("N01"), kNakText);
    // Typed 1234 and 5678 travel as 4321,8765, download code first; here the two are swapped,
    // which gets the same answer as a missing code.
    EXPECT_EQ(Ask("N028765,4321"), BuildTextFrame("N021"));
    EXPECT_EQ(Ask("N024321"), BuildTextFrame("N021")) << "one code only";
    state.loginAnswer = LoginAnswer::Busy;
    EXPECT_EQ(Ask("N024321,8765"), BuildTextFrame("N024"));
    EXPECT_FALSE(state.authenticated);
    state.loginAnswer = LoginAnswer::Accept;
    EXPECT_EQ(Ask("N024321,8765"), BuildTextFrame("N020"));
    EXPECT_EQ(Ask("N01"), kAckText);
    EXPECT_EQ(Ask("N03"), BuildTextFrame("N03M355 SIMULATED PANEL    1.02"));
    EXPECT_TRUE(Ask("N00").empty());
    EXPECT_EQ(state.disconnects, 1);
    EXPECT_EQ(Ask("N04"), kNakText);
}

TEST_F(M355PanelTest, ArmAndBypassCommandsTakeOnlySoundValues) {
    Ask("N024321,8765");
    EXPECT_EQ(Ask("N0511"), kNakText) << "away and stay at once";
    EXPECT_EQ(Ask("N0501"), kAckText);
    EXPECT_EQ(Ask("N04"), BuildTextFrame("N0401"));
    EXPECT_EQ(Ask("N071000000"), kNakText) << "seven zones";
    EXPECT_EQ(Ask("N0710000002"), kNakText);
    EXPECT_EQ(Ask("N0710000001"), kAckText);
    EXPECT_EQ(Ask("N06"), BuildTextFrame("N0610000001"));
}

TEST_F(M355PanelTest, MemoryMovesWholeBytesInsideItsSize) {
    Ask("N024321,8765");
    // Address 0082, count 02, then two digits a byte: 0x5A goes to 0x82 and 0xC3 to 0x83.
    EXPECT_EQ(Ask("N090082025AC3"), kAckText);
    EXPECT_EQ(state.m355Memory[0x82], 0x5A);
    EXPECT_EQ(Ask("N08008202"), BuildTextFrame("N0800825AC3"));
    struct Case {
        const char* name;
        std::string request;
    };
    const Case refused[] = {
        {"past the end", "N0801FF02"},
        {"no bytes", "N08000000"},
        {"more than a request carries", "N08000021"},
        {"data shorter than its count", "N090000025A"},
        {"not hexadecimal", "N090000015G"},
        {"lower-case digits", "N090000015a"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Ask(c.request), kNakText) << c.name;
    }
    // The three refused writes all aim at byte 0, so a partly applied one would show here.
    EXPECT_EQ(state.m355Memory[0], MakePanelState(PanelModel::M355).m355Memory[0]);
}

TEST_F(M355PanelTest, ACorruptedFrameIsRefusedAndCounted) {
    std::string frame = BuildTextFrame("N024321,8765");
    // The character before the closing ETX belongs to the CRC; the swap is sure to change it and
    // leaves the frame complete.
    frame[frame.size() - 2] = frame[frame.size() - 2] == '0' ? '1' : '0';
    panel.Receive(AsBytes(frame), line);
    EXPECT_EQ(line.TakeText(), kNakText);
    EXPECT_EQ(state.rejectedFrames, 1);
    EXPECT_FALSE(state.authenticated);
}

TEST(M355PanelLog, LoginCodesNeverReachTheLog) {
    ByteLog log;
    // Nine characters of codes and comma plus two of CRC make the eleven masks expected below.
    log.Append(Direction::FromPc, AsBytes(BuildTextFrame("N024321,8765")),
               std::chrono::steady_clock::now());
    const std::string dump = log.Dump();
    // STX "N02", then codes, comma and CRC characters masked up to the ETX.
    EXPECT_NE(dump.find("PC> 02 4E 30 32 ** ** ** ** ** ** ** ** ** ** ** 03"), std::string::npos)
        << dump;
}

TEST(M355PanelState, StartsFromTheFactoryImageTwoLocationsAByte) {
    const PanelState state = MakePanelState(PanelModel::M355);
    EXPECT_EQ(state.m355Memory[95], 0x00);   // locations 190, 191: settings
    EXPECT_EQ(state.m355Memory[96], 0x99);   // 192, 193: auto-arm time off
    EXPECT_EQ(state.m355Memory[127], 0xFF);  // 254, 255: a free user code
    EXPECT_EQ(state.m355Memory[128], 0x00);  // 256, 257: download code
    EXPECT_EQ(state.m355Version, "1.02");
}

}  // namespace
}  // namespace corvane::panelsim
