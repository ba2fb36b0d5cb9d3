// The M350's zones, system configuration and outputs pages on the road through the program's main
// window, the real plug-in and the simulated M350 behind its modem: receive the factory image,
// change one value on each page, save, close and reopen, send, and the panel's memory differs from
// what was received at exactly those characters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <cctype>
#include <vector>

#include "app/formconnect.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "tests/roadkit/roadimages.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

constexpr int kM350ImageLength = 260;

class M350SettingsPagesRoadTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M350);
        options.modem = true;
        // The modem keeps the modules' time: the guard times around the escape, which the
        // modules pause out at once, are then as long for the modem as for the program.
        options.clock = &moduleTime_;
        SetPanelCodes(options.state, {"1234", "5678"});
        StartSimulator(std::move(options));
        StartWindowWithAccount({.panel = "M350",
                                .firmware = "1.04",
                                .locations = kM350ImageLength,
                                .data = "'48'",
                                .code = "M3",
                                .telephone = "0123456789"});
    }
};

TEST_F(M350SettingsPagesRoadTest, OneChangePerPageIsSavedKeptAndSentToExactlyItsCharacters) {
    OpenConnectAndReceive(nullptr, kModemLink);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> received =
        testing::M350RoadImage(Sim().StateCopy(), kM350ImageLength);

    // Zones: zone 3 a push-to-arm zone. System: the auto test at 23:59. Outputs: "Alarm" on
    // output 5, port high.
    ShowPages({"btnZones", "btnSystem", "btnOutputs"});
    ASSERT_FALSE(HasFatalFailure());
    auto* zones = Control<QTreeWidget>("frmZones", "lvwZones");
    ASSERT_NE(zones, nullptr);
    zones->setCurrentItem(zones->topLevelItem(2));
    Control<QCheckBox>("frmZones", "chkEnableZone")->setChecked(true);
    Control<QComboBox>("frmZones", "cbxZoneType")->setCurrentIndex(9);
    auto* time = Control<QTimeEdit>("frmSystemConfiguration", "timeAutoTestTime");
    ASSERT_NE(time, nullptr);
    time->setTime(QTime(23, 59));
    auto* enable = Control<QCheckBox>("frmProgrammableOutputs", "chkEnableGlobalEvent");
    ASSERT_NE(enable, nullptr);
    enable->setChecked(true);
    Control<QComboBox>("frmProgrammableOutputs", "cbxOutputEvent")->setCurrentIndex(4);
    Control<QComboBox>("frmProgrammableOutputs", "cbxGlobalEventAction")->setCurrentIndex(1);
    const testing::RoadValues changes = {
        {3, 'c'},                                        // zones
        {188, 'B'}, {189, '3'}, {190, '7'}, {191, '1'},  // system
        {22, 'a'},                                       // outputs
    };

    ExpectKeptAfterReopening(changes);
    ASSERT_FALSE(HasFatalFailure());

    // The second call goes through the same modem, which the first call's disconnect hung up.
    boxes_.Clear();
    Connect(kModemLink);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(0, 0), 1);
    // The panel keeps its digits in upper case, whatever case the image held.
    testing::RoadValues onPanel;
    for (const auto& [address, character] : changes) {
        onPanel[address] = uint8_t(std::toupper(character));
    }
    EXPECT_EQ(testing::RoadImageChanges(
                  received, testing::M350RoadImage(Sim().StateCopy(), kM350ImageLength)),
              onPanel);
    ExpectNoBoxes();
    main_->DisconnectFromPanel(0);
}

}  // namespace
}  // namespace corvane::app
