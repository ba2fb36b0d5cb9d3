// One account's whole road through the main window with the real V90 plug-in and the panel
// simulator: log in, open, connect, receive, save, disconnect, close and reopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/accountwizardrules.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

class AccountRoadTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        for (std::size_t i = 0; i < options.state.eeprom.size(); ++i) {
            options.state.eeprom[i] = uint8_t(i * 7 + 1);
        }
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));
        StartWindowWithAccount(
            {.panel = "V90", .firmware = "2.80", .locations = 6621, .installer = "123456"});
        auditStart_ = database_.LastAuditSeq();
    }
};

TEST_F(AccountRoadTest, ReceivedProgrammingIsSavedAndComesBackOnReopen) {
    OpenConnectAndReceive("frmV90Main", kDirectConnection);
    ASSERT_FALSE(HasFatalFailure());
    main_->AccSaveActionExecute();
    EXPECT_EQ(StoredAt(100), std::to_string(uint8_t(100 * 7 + 1)));
    ReopenAfterClosing("frmV90Main");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->AccountState().PanelData[100], uint8_t(100 * 7 + 1));
    EXPECT_EQ(AuditLines(),
              (std::vector<std::string>{
                  "Opened account 3|S3|Sim", "Connection to panel succeeded 3|S3|Sim",
                  "Saved panel config for 3|S3|Sim", "Saved dOrvo Door config for 3|S3|Sim",
                  "Saved dOrvo card config for 3|S3|Sim",
                  "Saved Sky ra 2 bi-directional remote config for 3|S3|Sim",
                  "Disconnection from panel 3|S3|Sim", "Opened account 3|S3|Sim"}));
}

}  // namespace
}  // namespace corvane::app
