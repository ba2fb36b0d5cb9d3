// One account's whole road through the main window with the real V90 plug-in and the panel
// simulator: log in, open, connect, receive, save, disconnect, close and reopen.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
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

// The users page's code-length switch writes the account's installer code at once; the Save that
// follows keeps it and takes it for no change made elsewhere.
TEST_F(AccountRoadTest, ACodeLengthSwitchIsKeptByTheNextSave) {
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ShowPage("btnUsers", "frmUsersV90"), nullptr);
    auto* four = Control<QRadioButton>("frmUsersV90", "rdb4DigitCodes");
    auto* six = Control<QRadioButton>("frmUsersV90", "rdb6DigitCodes");
    ASSERT_NE(four, nullptr);
    ASSERT_NE(six, nullptr);
    const std::string query = "select InstallerCode from Accounts where Seq = " +
                              std::to_string(testing::kRoadAccountSeq);
    const std::string before = database_.QueryText(query);
    boxes_.QueueAnswer(IDYES);  // the question of what the switch defaults
    (four->isChecked() ? six : four)->click();
    boxes_.Clear();
    const std::string switched = database_.QueryText(query);
    ASSERT_NE(switched, before);
    main_->AccSaveActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(database_.QueryText(query), switched);
}

// An account stored with fewer locations than its model's image (as an import can leave one):
// the page shows the model's whole image, and an edit beyond the stored rows is saved and comes
// back on reopen.
class ShortAccountRoadTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        StartSimulator(std::move(options));
        StartWindowWithAccount({.panel = "V90", .firmware = "2.80", .locations = 10});
    }

    int64_t StoredRowCount() const {
        return database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = " +
                                  std::to_string(testing::kRoadAccountSeq));
    }
};

TEST_F(ShortAccountRoadTest, AnEditBeyondTheStoredLocationsIsSavedAndComesBackOnReopen) {
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->AccountState().Locations.size(), 6621u);
    QWidget* system = ShowPage("btnSystem", "frmSystemConfigurationV90");
    ASSERT_NE(system, nullptr);
    auto* offset = Control<QSpinBox>("frmSystemConfigurationV90", "spnDaylightOffset");
    ASSERT_NE(offset, nullptr);
    offset->setValue(offset->value() == 45 ? 30 : 45);
    const int edited = offset->value();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(StoredRowCount(), 6621);
    const std::vector<std::string> lines = AuditLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Saved panel config for 3|S3|Sim"),
              lines.end());

    ReopenAfterClosing("frmV90Main");
    ASSERT_FALSE(HasFatalFailure());
    ShowPage("btnSystem", "frmSystemConfigurationV90");
    offset = Control<QSpinBox>("frmSystemConfigurationV90", "spnDaylightOffset");
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->value(), edited);
    EXPECT_EQ(StoredRowCount(), 6621);
}

}  // namespace
}  // namespace corvane::app
