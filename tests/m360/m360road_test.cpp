// An M360 account's road through the main window with the real M360 plug-in and the simulator's
// M360: open, connect, receive, save, and the saved image comes back on reopen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>

#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/simulatorwindowtest.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/m360/m360testimage.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::app {
namespace {

constexpr int kM360PanelSeq = 4;

class M360RoadTest : public testing::SimulatorWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M360);
        const std::vector<uint8_t> image = corvane::testing::M360PagesImage(7);
        std::copy(image.begin(), image.end(), options.state.eeprom.begin());
        SetPanelCodes(options.state, {"1234", "5678"});
        StartSimulator(std::move(options));

        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) "
            "values (3, " +
            std::to_string(kM360PanelSeq) + ", '1.00', '1.00')");
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < 700) "
            "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
            "select 3, a, '0', 'D' from n");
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
        database::CopyToField16(account.InstallerCode, "5678");
        security::ScrambleAccount(account);
        accounts.Update(account);
        main_->ChooseClientAccount = [](TfrmMain&) { return std::optional<int64_t>(3); };
        main_->CreatePlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
    }
};

TEST_F(M360RoadTest, ReceivedProgrammingIsSavedAndComesBackOnReopen) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    ASSERT_NE(main_->findChild<QWidget*>(QStringLiteral("frmM360Main")), nullptr);

    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    main_->AccSaveActionExecute();
    EXPECT_EQ(database_.QueryText("select Data from AccountConfig where Accounts_Seq = 3 and "
                                  "EEPROM_Address = 700"),
              std::to_string(uint8_t(700 * 7 + 3)));
    main_->DisconnectFromPanel(0);
    boxes_.Clear();
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);

    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(main_->AccountState().PanelData[500], uint8_t(500 * 7 + 3));
}

// One change on each of the six pages is saved, kept over a close and reopen, and sent: the
// panel's memory then differs from what was received at exactly those bytes. A partial send with
// one box ticked sends only that section.
TEST_F(M360RoadTest, OneChangePerPageIsSavedKeptAndSentToExactlyItsBytes) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    const std::vector<uint8_t> received = Sim().StateCopy().eeprom;

    // A page is built when its button is first clicked, so each is shown before it is edited.
    const auto showPages = [this] {
        for (const char* button :
             {"btnSystem", "btnZones", "btnOutputs", "btnUsers", "btnComms", "btnReportCodes"}) {
            auto* pageButton = main_->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(pageButton, nullptr) << button;
            ASSERT_TRUE(pageButton->isEnabled()) << button;
            pageButton->click();
        }
    };
    const auto control = [this](const char* page, const char* name) -> QWidget* {
        QWidget* form = main_->findChild<QWidget*>(QString::fromLatin1(page));
        return form != nullptr ? form->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    };
    const auto edit = [&](const char* page, const char* name, const char* text) {
        auto* line = qobject_cast<QLineEdit*>(control(page, name));
        ASSERT_NE(line, nullptr) << name;
        line->setText(QString::fromLatin1(text));
    };
    const auto tick = [&](const char* page, const char* name) {
        auto* box = qobject_cast<QCheckBox*>(control(page, name));
        ASSERT_NE(box, nullptr) << name;
        box->setChecked(true);
    };
    ASSERT_EQ(main_->findChild<QWidget*>(QStringLiteral("frmReportCodes")), nullptr);
    showPages();
    ASSERT_FALSE(HasFatalFailure());
    edit("frmCommunications", "txtPrimaryCommAccountCode", "a1b2");
    tick("frmReportCodes", "chkEnableZone3Reporting");
    tick("frmProgrammableOutputs", "chkEnableGlobalEvent");
    qobject_cast<QComboBox*>(control("frmProgrammableOutputs", "cbxOutputEvent"))
        ->setCurrentIndex(2);
    qobject_cast<QComboBox*>(control("frmProgrammableOutputs", "cbxGlobalEventAction"))
        ->setCurrentIndex(1);
    tick("frmZones", "chkChimeZone");
    edit("frmUsers", "txtUserCode", "4321");
    tick("frmSystemConfiguration", "chkQuickArm");
    const std::map<int32_t, uint8_t> changes = {
        {43, 10}, {44, 1},  {45, 11}, {46, 2},   // communications
        {90, 1},                                 // report codes
        {22, 8},                                 // outputs: Alarm on output 3, port high
        {180, 1},                                // zones: zone 1 chimes
        {196, 4}, {197, 3}, {198, 2}, {199, 1},  // users: user 1's code
        {12, 1},                                 // system: quick arm
    };

    main_->AccSaveActionExecute();
    main_->DisconnectFromPanel(0);
    boxes_.Clear();
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    for (const auto& [address, value] : changes) {
        EXPECT_EQ(main_->AccountState().PanelData[address], value) << "kept at " << address;
    }

    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    showPages();
    ASSERT_FALSE(HasFatalFailure());
    tick("frmReportCodes", "chkUpdateZoneReportCodesTab");
    tick("frmReportCodes", "chkEnableZone4Reporting");
    edit("frmCommunications", "txtPrimaryCommAccountCode", "ffff");
    ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(1, 0), 1);
    const auto differences = [&] {
        std::map<int32_t, uint8_t> found;
        const std::vector<uint8_t> panel = Sim().StateCopy().eeprom;
        for (int32_t address = 0; address < 701; ++address) {
            if (panel[std::size_t(address)] != received[std::size_t(address)]) {
                found[address] = panel[std::size_t(address)];
            }
        }
        return found;
    };
    // Only the zone report section went: 86-100.
    EXPECT_EQ(differences(), (std::map<int32_t, uint8_t>{{90, 1}, {92, 1}}));

    edit("frmCommunications", "txtPrimaryCommAccountCode", "a1b2");
    qobject_cast<QCheckBox*>(control("frmReportCodes", "chkEnableZone4Reporting"))
        ->setChecked(false);
    ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(0, 0), 1);
    EXPECT_EQ(differences(), changes);
}

}  // namespace
}  // namespace corvane::app
