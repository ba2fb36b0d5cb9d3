// One account's whole road through the main window with the real V90 plug-in and the panel
// simulator: log in, open, connect, receive, save, disconnect, close and reopen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/clock.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/simulatorwindowtest.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

class AccountRoadTest : public testing::SimulatorWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        for (std::size_t i = 0; i < options.state.eeprom.size(); ++i) {
            options.state.eeprom[i] = uint8_t(i * 7 + 1);
        }
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));

        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) "
            "values (3, 1, '2.80', '2.80')");
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < "
            "6620) insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, "
            "Type) select 3, a, '0', 'D' from n");
        StartMainWindow();
        if (HasFatalFailure()) {
            return;
        }
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        accounts.SelectAll();
        Account account = accounts.Records.at(0);
        account.IsScrambled = 0;
        database::CopyToField16(account.Code, "S3");
        database::CopyToField16(account.Name, "Sim");
        database::CopyToField16(account.DownloadCode, "1234");
        database::CopyToField16(account.InstallerCode, "123456");
        security::ScrambleAccount(account);
        accounts.Update(account);
        main_->ChooseClientAccount = [](TfrmMain&) { return std::optional<int64_t>(3); };
        // The module is released with its proxy, while the application still exists: the
        // plug-in's module-wide windows must not outlive it.
        main_->CreatePlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
        auditStart_ = database_.LastAuditSeq();
    }
};

TEST_F(AccountRoadTest, ReceivedProgrammingIsSavedAndComesBackOnReopen) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    ASSERT_NE(main_->findChild<QWidget*>(QStringLiteral("frmV90Main")), nullptr);

    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    main_->AccSaveActionExecute();
    EXPECT_EQ(database_.QueryText("select Data from AccountConfig where Accounts_Seq = 3 and "
                                  "EEPROM_Address = 100"),
              std::to_string(uint8_t(100 * 7 + 1)));
    main_->DisconnectFromPanel(0);
    boxes_.Clear();
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
    EXPECT_EQ(main_->findChild<QWidget*>(QStringLiteral("frmV90Main")), nullptr);

    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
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
