// An M350 account's road through the program's main window with the real M350 plug-in and the
// simulated M350 behind its modem: open, dial, receive and save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <string>

#include "app/formconnect.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/simulatorwindowtest.h"

namespace corvane::app {
namespace {

constexpr int kBlocks = 65;

class M350AccountRoadTest : public testing::SimulatorWindowTest {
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

        const std::string panel = database_.QueryText("select Seq from Panels where Name = 'M350'");
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) "
            "values (3, " +
            panel + ", '1.04', '1.04')");
        // The account's characters: '0', and every user code free ("FFFF") as in a new account,
        // so the users page finds no user holding the installer code when the window first
        // selects user 1 (which stores the page).
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < 259) "
            "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
            "select 3, a, case when a between 196 and 255 then '70' else '48' end, 'D' from n");
        StartMainWindow();
        if (HasFatalFailure()) {
            return;
        }
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        accounts.SelectAll();
        Account account = accounts.Records.at(0);
        account.IsScrambled = 0;
        database::CopyToField16(account.Code, "M3");
        database::CopyToField16(account.Name, "Sim");
        database::CopyToField16(account.DownloadCode, "1234");
        database::CopyToField16(account.InstallerCode, "5678");
        database::CopyToField16(account.PanelTelNo, "0123456789");
        security::ScrambleAccount(account);
        accounts.Update(account);
        main_->ChooseClientAccount = [](TfrmMain&) { return std::optional<int64_t>(3); };
        main_->CreatePlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
    }
};

TEST_F(M350AccountRoadTest, AnAccountOpensDialsReceivesAndSaves) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    ASSERT_NE(main_->findChild<QWidget*>(QStringLiteral("TfrmM350Main")), nullptr);

    const QString port = QString::fromStdString(DevicePath());
    dialogs_.Expect([port](QWidget* dialog) {
        auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
        kinds->setCurrentIndex(kinds->findText(QString::fromLatin1(kModemLink)));
        dialog->findChild<QComboBox*>("cbxPortList")->setEditText(port);
        testkit::ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
    });
    main_->ConnectToPanel(false);
    // Nothing on the way asks or complains.
    for (const auto& box : boxes_.Boxes()) {
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
    }
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    main_->AccSaveActionExecute();
    // Block 10 is kept on the panel as "7e30": the image holds it reversed.
    EXPECT_EQ(database_.QueryText("select Data from AccountConfig where Accounts_Seq = 3 and "
                                  "EEPROM_Address = 40"),
              std::to_string(int('0')));
    EXPECT_EQ(database_.QueryText("select Data from AccountConfig where Accounts_Seq = 3 and "
                                  "EEPROM_Address = 43"),
              std::to_string(int('7')));
    main_->DisconnectFromPanel(0);
}

}  // namespace
}  // namespace corvane::app
