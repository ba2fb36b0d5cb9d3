// The M350's status window over a mock protocol: what it reads, shows and sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <stdexcept>
#include <string>

#include "plugin/m350/formm350panelstatus.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin::m350 {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

// A read that writes `bits` at `offset` of the record and answers `ok`.
auto Fill(std::string bits, int offset, uint8_t ok = 1) {
    // Captures by value because the action runs after Fill has returned. It copies bits.size()
    // characters and no terminator, so the rest of the record stays as the caller had it.
    return Invoke([bits, offset, ok](char* record) -> uint8_t {
        std::memcpy(record + offset, bits.data(), bits.size());
        return ok;
    });
}

// The strict mock fails a test on a call without an expectation, so these tests also check which
// reads and sends do not happen.
class M350StatusWindowTest : public ::testing::Test {
protected:
    template <typename T>
    T* Child(const char* name) {
        auto* child = window.findChild<T*>(QString::fromLatin1(name));
        // A missing child is recorded as a failure under its name, and the null pointer still goes
        // back to the caller.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Opens the window on the given panel and zone bits.
    void Open(const std::string& panel, const std::string& zones = std::string(16, '0')) {
        window.SetProtocol(&protocol);
        EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Fill(panel, 0));
        EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Fill(zones, 20));
        // Checking the mock right after the opening read retires both expectations, so those a
        // test adds later count calls of their own.
        ASSERT_TRUE(window.ReadAndShow());
        ::testing::Mock::VerifyAndClearExpectations(&protocol);
    }

    std::string sent;
    void ExpectSend(uint8_t ok = 1) {
        EXPECT_CALL(protocol, SetPanelStatus(_)).WillOnce(Invoke([this, ok](const char* text) {
            // Copied, so that a test can compare the text after the click has returned.
            sent = text;
            return ok;
        }));
    }

    ::testing::StrictMock<MockProtocolLayer> protocol;
    TfrmPanelStatus window{nullptr};
    testkit::MessageBoxRecorder boxes;
};

TEST_F(M350StatusWindowTest, OpeningShowsTheRecordRead) {
    // Zone 1 is the last of its eight flags: index 7 in the panel text, index 15 in the zone text.
    // Index 15 of the panel text is away armed.
    Open("0000000100010001", "0000000000000001");
    EXPECT_TRUE(Child<QCheckBox>("chkZone1")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkZone2")->isChecked());
    EXPECT_EQ(Child<QPushButton>("btnByp1")->text(), "Un-Bypass");
    EXPECT_EQ(Child<QPushButton>("btnByp2")->text(), "Bypass");
    EXPECT_TRUE(Child<QCheckBox>("chkVioZone1")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkAwayArmed")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkDisarmed")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkACFail")->isChecked());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(M350StatusWindowTest, AFailedReadOnOpeningLeavesTheWindowHidden) {
    window.SetProtocol(&protocol);
    // The window must stop after the failed panel read, as a zone read would hit the strict mock.
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Return(0));
    EXPECT_FALSE(window.ReadAndShow());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(M350StatusWindowTest, AFailedRefreshKeepsTheLastStateAndSaysSo) {
    Open("1000000000010010");
    // Return(1) reports success without writing anything, and the zone read then fails. Were that
    // record shown, zone 8 (index 0) and stay armed (index 14) would lose their ticks.
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Return(1));
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Return(0));
    window.btnRefreshStatusClick();
    EXPECT_TRUE(Child<QCheckBox>("chkZone8")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkStayArmed")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkACFail")->isChecked());
    EXPECT_FALSE(Child<QLabel>("lblReadFailed")->isHidden());

    // A later good read replaces the state and hides the label again.
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Fill("0000000000010000", 0));
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Fill(std::string(16, '0'), 20));
    window.btnRefreshStatusClick();
    EXPECT_FALSE(Child<QCheckBox>("chkZone8")->isChecked());
    EXPECT_TRUE(Child<QLabel>("lblReadFailed")->isHidden());
}

TEST_F(M350StatusWindowTest, BypassFollowsTheRecordNotTheCaption) {
    Open("0000000000010000");
    // A caption that went stale must not turn a bypass into an un-bypass.
    Child<QPushButton>("btnByp3")->setText(QStringLiteral("Un-Bypass"));
    ExpectSend();
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Fill("0000010000010000", 0));
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Fill(std::string(16, '0'), 20));
    // Zone 3 is index 5 and clear in the record, so the click must send a 1 there whatever the
    // caption says. The window then reads both statuses back.
    window.BypassZoneClick(3);
    EXPECT_EQ(sent, "0000010000010000");
    EXPECT_EQ(Child<QPushButton>("btnByp3")->text(), "Un-Bypass");
}

TEST_F(M350StatusWindowTest, RestoreSendsTheStateReadOnOpening) {
    Open("0100000011010100");
    ExpectSend();
    // Bypass all sets indexes 0 to 7 and keeps 8 to 15, here 11010100. The read that follows
    // updates the window but must not replace the state kept for restore.
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Fill("1111111111010100", 0));
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Fill(std::string(16, '0'), 20));
    window.btnBypAllClick();
    EXPECT_EQ(sent, "1111111111010100");
    ExpectSend();
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Fill("0100000011010100", 0));
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Fill(std::string(16, '0'), 20));
    window.btnRestorePanelClick();
    EXPECT_EQ(sent, "0100000011010100");
}

TEST_F(M350StatusWindowTest, ARefusedCommandIsReportedAndTheWindowStillRefreshes) {
    Open("0000000000010100");
    // The answer 0 is a refusal. Both reads are expected all the same, because the window
    // refreshes after a refused command too.
    ExpectSend(0);
    EXPECT_CALL(protocol, GetPanelStatus(_)).WillOnce(Fill("0000000000010100", 0));
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Fill(std::string(16, '0'), 20));
    window.btnDisarmClick();
    // Disarm clears index 13 and leaves index 11 set.
    EXPECT_EQ(sent, "0000000000010000");
    EXPECT_EQ(boxes.Last().text,
              "An error occurred and the panel status could not be updated, please try again.");
    EXPECT_TRUE(Child<QPushButton>("btnDisarm")->isEnabled());
}

TEST_F(M350StatusWindowTest, WithoutAConnectionEveryCommandDoesNothing) {
    // The strict mock fails on any call.
    window.BypassZoneClick(1);
    window.btnBypAllClick();
    window.btnUnBypAllClick();
    window.btnAwayArmClick();
    window.btnDisarmClick();
    window.btnRestorePanelClick();
    window.btnRefreshStatusClick();
    window.btnGetPanelVersionClick();
    EXPECT_FALSE(window.ReadAndShow());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(M350StatusWindowTest, ACommandThatThrowsIsShownAndLeavesTheWindowIdle) {
    // The command buttons and the numbered bypass buttons are connected apart.
    for (const char* button : {"btnDisarm", "btnByp3"}) {
        Open("0000000000010100");
        // No reads are expected here, so the strict mock also checks that the refresh is skipped
        // once the send has thrown.
        EXPECT_CALL(protocol, SetPanelStatus(_))
            .WillOnce(::testing::Throw(std::runtime_error("SetPanelStatus is missing")));
        // click() runs the handler through its connection, which a direct call to btnDisarmClick
        // would bypass.
        Child<QPushButton>(button)->click();
        ::testing::Mock::VerifyAndClearExpectations(&protocol);
        ASSERT_FALSE(boxes.Boxes().empty()) << button;
        EXPECT_EQ(boxes.Last().text, "SetPanelStatus is missing") << button;
        // An exception that skipped the clean-up would leave the window busy, the button disabled
        // or the override cursor in place.
        EXPECT_FALSE(window.Busy()) << button;
        EXPECT_TRUE(Child<QPushButton>(button)->isEnabled()) << button;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << button;
    }
}

}  // namespace
}  // namespace corvane::plugin::m350
