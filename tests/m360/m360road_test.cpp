// An M360 account's road through the main window with the real M360 plug-in and the simulator's
// M360: open, connect, receive, save, and the saved image comes back on reopen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <map>
#include <string>
#include <vector>

#include "app/accountwizardrules.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/m360/m360testimage.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

constexpr int32_t kM360RoadLocations = 701;

class M360RoadTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M360);
        const std::vector<uint8_t> image = corvane::testing::M360PagesImage(7);
        std::copy(image.begin(), image.end(), options.state.eeprom.begin());
        SetPanelCodes(options.state, {"1234", "5678"});
        StartSimulator(std::move(options));
        StartWindowWithAccount(
            {.panel = "M360", .firmware = "1.00", .locations = kM360RoadLocations});
    }
};

TEST_F(M360RoadTest, ReceivedProgrammingIsSavedAndComesBackOnReopen) {
    OpenConnectAndReceive("frmM360Main", kDirectConnection);
    ASSERT_FALSE(HasFatalFailure());
    main_->AccSaveActionExecute();
    EXPECT_EQ(StoredAt(700), std::to_string(uint8_t(700 * 7 + 3)));
    ReopenAfterClosing("frmM360Main");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->AccountState().PanelData[500], uint8_t(500 * 7 + 3));
}

// One change on each of the six pages is saved, kept over a close and reopen, and sent: the
// panel's memory then differs from what was received at exactly those bytes. A partial send with
// one box ticked sends only that section.
TEST_F(M360RoadTest, OneChangePerPageIsSavedKeptAndSentToExactlyItsBytes) {
    OpenConnectAndReceive(nullptr, kDirectConnection);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> received = Sim().StateCopy().eeprom;

    // A page is built when its button is first clicked, so each is shown before it is edited.
    const auto showPages = [this] {
        ShowPages(
            {"btnSystem", "btnZones", "btnOutputs", "btnUsers", "btnComms", "btnReportCodes"});
    };
    ASSERT_EQ(main_->findChild<QWidget*>(QStringLiteral("frmReportCodes")), nullptr);
    showPages();
    ASSERT_FALSE(HasFatalFailure());
    Edit("frmCommunications", "txtPrimaryCommAccountCode", "a1b2");
    Tick("frmReportCodes", "chkEnableZone3Reporting");
    Tick("frmProgrammableOutputs", "chkEnableGlobalEvent");
    Control<QComboBox>("frmProgrammableOutputs", "cbxOutputEvent")->setCurrentIndex(2);
    Control<QComboBox>("frmProgrammableOutputs", "cbxGlobalEventAction")->setCurrentIndex(1);
    Tick("frmZones", "chkChimeZone");
    Edit("frmUsers", "txtUserCode", "4321");
    Tick("frmSystemConfiguration", "chkQuickArm");
    const testing::RoadValues changes = {
        {43, 10}, {44, 1},  {45, 11}, {46, 2},   // communications
        {90, 1},                                 // report codes
        {22, 8},                                 // outputs: Alarm on output 3, port high
        {180, 1},                                // zones: zone 1 chimes
        {196, 4}, {197, 3}, {198, 2}, {199, 1},  // users: user 1's code
        {12, 1},                                 // system: quick arm
    };

    ExpectKeptAfterReopening(changes);
    ASSERT_FALSE(HasFatalFailure());

    Connect(kDirectConnection);
    ASSERT_FALSE(HasFatalFailure());
    showPages();
    ASSERT_FALSE(HasFatalFailure());
    Tick("frmReportCodes", "chkUpdateZoneReportCodesTab");
    Tick("frmReportCodes", "chkEnableZone4Reporting");
    Edit("frmCommunications", "txtPrimaryCommAccountCode", "ffff");
    ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(1, 0), 1);
    const auto differences = [&] {
        const std::vector<uint8_t> panel = Sim().StateCopy().eeprom;
        return testing::RoadImageChanges(
            received, std::vector<uint8_t>(panel.begin(), panel.begin() + kM360RoadLocations));
    };
    // Only the zone report section went: 86-100.
    EXPECT_EQ(differences(), (testing::RoadValues{{90, 1}, {92, 1}}));

    Edit("frmCommunications", "txtPrimaryCommAccountCode", "a1b2");
    Tick("frmReportCodes", "chkEnableZone4Reporting", false);
    ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(0, 0), 1);
    EXPECT_EQ(differences(), changes);
}

}  // namespace
}  // namespace corvane::app
