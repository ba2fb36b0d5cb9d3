// The 2.60 build's road through the main window: the simulator started as a user starts it as a
// 2.60 panel, an account made in the wizard, receive, one change on every page through its
// controls, save and send, and the panel's memory differs from before at the changed bytes alone;
// location 196 is never sent and every partial receive fetches it.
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

// Serial device numbers (location 196, a digit a nibble): the panel's at the start and another.
constexpr std::array<uint8_t, 3> kRoad260DecimalSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kRoad260OtherSerial = {0x55, 0x55, 0x55};

class Road260Test : public testing::VFamilyRoadTest {
protected:
    Road260Test() : VFamilyRoadTest("V90", "2.60") {}
};

TEST_F(Road260Test, AWizardAccountReceivesTakesAChangeOnEveryPageAndSendsThoseBytesAlone) {
    StartRoad(kRoad260DecimalSerial);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(AccountSerial(), kRoad260DecimalSerial);

    // On the communications page location 45, which the 2.60 page reads and writes with its
    // whole buffer.
    const std::vector<RoadChange> changes = testing::EveryPageChanges(testing::CommsDelayChange());
    std::map<std::size_t, uint8_t> expected;
    // The cards' change has no bytes: it is checked on its own below.
    MakeChanges(changes, before, expected);
    ASSERT_FALSE(HasFatalFailure());
    // The 2.60 forms lack the newer controls.
    for (const char* absent :
         {"grpCommsRetryDelay", "chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads",
          "sCheckBox7", "chkSkyra2WirelessDev", "chkEnableLED", "chkPulses"}) {
        EXPECT_EQ(main_->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
    }
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();

    // The panel's serial number changed meanwhile: a 2.60 full send never writes location 196.
    SetPanelSerial(kRoad260OtherSerial);
    const std::vector<uint8_t> beforeSend = PanelImage();
    SendToThePanel(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelSerial(), kRoad260OtherSerial);
    std::map<std::size_t, uint8_t> changed;
    for (const auto& [address, value] : expected) {
        if (beforeSend[address] != value) {
            changed[address] = value;
        }
    }
    EXPECT_EQ(PanelChangesSince(beforeSend), changed);
    EXPECT_EQ(changed, expected);

    const panelsim::CardRecord card77 = {0, 0, 0, 77, 0, 0, 0, 0, 0};
    ExpectEnrolledDoorsHoldOnly(card77);
}

// A partial receive with a box whose section lies far from location 196 fetches 196 as well; a
// partial send of that box moves its section alone and leaves 196 as the panel holds it.
TEST_F(Road260Test, APartialReceiveFetchesLocation196AndAPartialSendNeverWritesIt) {
    StartRoad(kRoad260DecimalSerial);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->findChild<QCheckBox*>(QStringLiteral("chkUpdateSwitchMappingTab")), nullptr);
    const std::size_t lockout = AddressOf(20, 0);
    const std::size_t offset = AddressOf(31, 0);
    const uint8_t offsetBefore = PanelImage()[offset];
    Sim().WithState([lockout, offset, offsetBefore](panelsim::PanelState& s) {
        s.eeprom[lockout] = 9;
        s.eeprom[offset] = uint8_t(offsetBefore + 1);
    });
    SetPanelSerial(kRoad260OtherSerial);

    QWidget* keypads = ShowPage("btnKeypads", "frmKeypadsV90");
    ASSERT_NE(keypads, nullptr);
    RoadControl<QCheckBox>(*keypads, "chkUpdateKeypadTimersTab")->setChecked(true);
    main_->PnlReceivePartialActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(AccountSerial(), kRoad260OtherSerial);
    const std::vector<uint8_t> image = AccountImage();
    EXPECT_EQ(image[lockout], 9);
    EXPECT_EQ(image[offset], offsetBefore);  // outside the ticked section

    SetPanelSerial(kRoad260DecimalSerial);
    const std::vector<uint8_t> before = PanelImage();
    RoadControl<QSpinBox>(*keypads, "spnKeypadLockoutCount")->setValue(11);
    SendToThePanel(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelChangesSince(before), (std::map<std::size_t, uint8_t>{{lockout, 11}}));
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
}

}  // namespace
}  // namespace corvane::app
