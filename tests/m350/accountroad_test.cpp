// An M350 account's road through the program's main window with the real M350 plug-in and the
// simulated M350 behind its modem: open, dial, receive and save.
#include <gtest/gtest.h>

#include <string>

#include "app/formconnect.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

constexpr int kBlocks = 65;

class M350AccountRoadTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M350);
        for (int b = 0; b < kBlocks; ++b) {
            options.state.locations[b] = {'7', char('a' + b % 6), '3', char('0' + b % 10)};
        }
        options.modem = true;
        // The account's codes as typed; the panel takes them last character first.
        SetPanelCodes(options.state, {"1234", "5678"});
        StartSimulator(std::move(options));
        // The account's characters: '0', and every user code free ("FFFF") as in a new account,
        // so the users page finds no user holding the installer code when the window first
        // selects user 1 (which stores the page).
        StartWindowWithAccount({.panel = "M350",
                                .firmware = "1.04",
                                .locations = 260,
                                .data = "case when a between 196 and 255 then '70' else '48' end",
                                .code = "M3",
                                .telephone = "0123456789"});
    }
};

TEST_F(M350AccountRoadTest, AnAccountOpensDialsReceivesAndSaves) {
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(main_->findChild<QWidget*>(QStringLiteral("TfrmM350Main")), nullptr);

    Connect(kModemLink);
    // Nothing on the way asks or complains.
    ExpectNoBoxes();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    main_->AccSaveActionExecute();
    // Block 10 is kept on the panel as "7e30": the image holds it reversed.
    EXPECT_EQ(StoredAt(40), std::to_string(int('0')));
    EXPECT_EQ(StoredAt(43), std::to_string(int('7')));
    main_->DisconnectFromPanel(0);
}

}  // namespace
}  // namespace corvane::app
