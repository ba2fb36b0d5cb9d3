// The M350's zones, system configuration and outputs pages on the road through the program's main
// window, the real plug-in and the simulated M350 behind its modem: receive the factory image,
// change one value on each page, save, close and reopen, send, and the panel's memory differs from
// what was received at exactly those characters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <cctype>
#include <initializer_list>
#include <map>
#include <string>

#include "app/formconnect.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/simulatorwindowtest.h"

namespace corvane::app {
namespace {

constexpr int kM350ImageLength = 260;

class M350SettingsPagesRoadTest : public testing::SimulatorWindowTest {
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

        const std::string panel = database_.QueryText("select Seq from Panels where Name = 'M350'");
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) "
            "values (3, " +
            panel + ", '1.04', '1.04')");
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < 259) "
            "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
            "select 3, a, '48', 'D' from n");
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

    void Dial() {
        const QString port = QString::fromStdString(DevicePath());
        dialogs_.Expect([port](QWidget* dialog) {
            auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
            kinds->setCurrentIndex(kinds->findText(QString::fromLatin1(kModemLink)));
            dialog->findChild<QComboBox*>("cbxPortList")->setEditText(port);
            testkit::ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
        });
        main_->ConnectToPanel(false);
    }

    // The panel's memory in the image's order: each location's four characters last first.
    std::string PanelImage() {
        const panelsim::PanelState state = Sim().StateCopy();
        std::string image;
        for (int32_t address = 0; address < kM350ImageLength; ++address) {
            image.push_back(state.locations[size_t(address / 4)][size_t(3 - address % 4)]);
        }
        return image;
    }

    // Each page is built when its button is first clicked, as a user opens it.
    void ShowPages(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            auto* pageButton = main_->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(pageButton, nullptr) << button;
            ASSERT_TRUE(pageButton->isEnabled()) << button;
            pageButton->click();
        }
    }

    template <typename T>
    T* Control(const char* page, const char* name) {
        QWidget* form = main_->findChild<QWidget*>(QString::fromLatin1(page));
        return form != nullptr ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
};

TEST_F(M350SettingsPagesRoadTest, OneChangePerPageIsSavedKeptAndSentToExactlyItsCharacters) {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    Dial();
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    const std::string received = PanelImage();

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
    const std::map<int32_t, char> changes = {
        {3, 'c'},                                        // zones
        {188, 'B'}, {189, '3'}, {190, '7'}, {191, '1'},  // system
        {22, 'a'},                                       // outputs
    };

    main_->AccSaveActionExecute();
    main_->DisconnectFromPanel(0);
    boxes_.Clear();
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    for (const auto& [address, character] : changes) {
        EXPECT_EQ(main_->AccountState().PanelData[address], uint8_t(character))
            << "kept at " << address;
    }

    // The second call goes through the same modem, which the first call's disconnect hung up.
    boxes_.Clear();
    Dial();
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(0, 0), 1);
    const std::string sent = PanelImage();
    std::map<int32_t, char> differences;
    for (int32_t address = 0; address < kM350ImageLength; ++address) {
        if (sent[size_t(address)] != received[size_t(address)]) {
            differences[address] = sent[size_t(address)];
        }
    }
    // The panel keeps its digits in upper case, whatever case the image held.
    std::map<int32_t, char> onPanel;
    for (const auto& [address, character] : changes) {
        onPanel[address] = char(std::toupper(character));
    }
    EXPECT_EQ(differences, onPanel);
    for (const auto& box : boxes_.Boxes()) {
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
    }
    main_->DisconnectFromPanel(0);
}

}  // namespace
}  // namespace corvane::app
