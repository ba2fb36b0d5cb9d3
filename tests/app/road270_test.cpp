// The 2.70 build's road through the main window: the simulator started as a user starts it, an
// account made in the wizard, receive, one change on every page through its controls, save and
// send, and the panel's memory differs from before at the changed bytes alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/app/vfamilyroad.h"

namespace corvane::app {
namespace {

using testing::RoadChange;
using testing::RoadControl;

// Serial device numbers (location 196, a digit a nibble): decimal, and with a second digit of 10.
constexpr std::array<uint8_t, 3> kRoad270DecimalSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kRoad270HexSerial = {0x1A, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kRoad270OtherSerial = {0x55, 0x55, 0x55};

class Road270Test : public testing::VFamilyRoadTest {
protected:
    Road270Test() : VFamilyRoadTest("V90", "2.70") {}
};

TEST_F(Road270Test, AWizardAccountReceivesTakesAChangeOnEveryPageAndSendsThoseBytesAlone) {
    StartRoad(kRoad270DecimalSerial);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(AccountSerial(), kRoad270DecimalSerial);

    const std::vector<RoadChange> changes = testing::EveryPageChanges(
        {"btnComms",
         "frmCommunicationsV90",
         [](QWidget& p) { RoadControl<QSpinBox>(p, "spnRingsBeforeAnswer")->setValue(13); },
         {{49, 0, 13}}});
    std::map<std::size_t, uint8_t> expected;
    // The cards' change has no bytes: it is checked on its own below.
    MakeChanges(changes, before, expected);
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(database_.QueryText(
                  "select Data from AccountConfig where Accounts_Seq = " + std::to_string(seq_) +
                  " and EEPROM_Address = " + std::to_string(AddressOf(31, 0))),
              "123");

    // The panel's serial number changed meanwhile: its first three digits are decimal in the
    // account, so the full send of a 2.70 account writes it back.
    SetPanelSerial(kRoad270OtherSerial);
    SendToThePanel(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelSerial(), kRoad270DecimalSerial);
    EXPECT_EQ(PanelChangesSince(before), expected);

    // The card the cards page took reaches every enrolled door interface: number 77, most
    // significant byte first, no door set, no user code.
    const panelsim::CardRecord card77 = {0, 0, 0, 77, 0, 0, 0, 0, 0};
    ExpectEnrolledDoorsHoldOnly(card77);
}

// A serial number whose second digit is 10 is not sent: the panel keeps its own.
TEST_F(Road270Test, AFullSendLeavesASerialNumberWithADigitAbove9AsThePanelHoldsIt) {
    StartRoad(kRoad270HexSerial);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AccountSerial(), kRoad270HexSerial);
    SetPanelSerial(kRoad270OtherSerial);
    const std::vector<uint8_t> before = PanelImage();
    SendToThePanel(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelSerial(), kRoad270OtherSerial);
    EXPECT_TRUE(PanelChangesSince(before).empty());
}

// 2.70 has no switch-mapping box; a partial send with one box ticked ends cleanly and moves
// that box's section alone, though another page holds a change too.
TEST_F(Road270Test, APartialSendWithoutTheSwitchMappingBoxMovesTheTickedSectionAlone) {
    StartRoad(kRoad270DecimalSerial);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(main_->findChild<QCheckBox*>(QStringLiteral("chkUpdateSwitchMappingTab")), nullptr);
    QWidget* system = ShowPage("btnSystem", "frmSystemConfigurationV90");
    ASSERT_NE(system, nullptr);
    RoadControl<QSpinBox>(*system, "spnDaylightOffset")->setValue(123);
    QWidget* keypads = ShowPage("btnKeypads", "frmKeypadsV90");
    ASSERT_NE(keypads, nullptr);
    RoadControl<QSpinBox>(*keypads, "spnKeypadLockoutCount")->setValue(11);
    RoadControl<QCheckBox>(*keypads, "chkUpdateKeypadTimersTab")->setChecked(true);
    SendToThePanel(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelChangesSince(before), (std::map<std::size_t, uint8_t>{{AddressOf(20, 0), 11}}));
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
}

}  // namespace
}  // namespace corvane::app
