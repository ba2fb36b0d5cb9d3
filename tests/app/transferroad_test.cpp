// Sending and receiving from the main window through the real plug-in build GUIV90280 to the
// panel simulator: the image arrives at the panel with the account's change, the panel codes of
// the image sent come back into the account and its row and are the panel's login afterwards, a
// panel-side change comes back into the plug-in, and a card write the user cancels is marked in
// the audit trail.
//
// The build's pages are placeholders that move no data and its working image lives inside the
// module, so the account's change reaches the plug-in's image the way an edit made while offline
// does: through the host's image that the plug-in copies when it is initialised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/formmain.h"
#include "common/platform/clock.h"
#include "common/security/basicencrypt.h"
#include "tests/app/appdatabase.h"
#include "tests/app/borrowedguilayer.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fieldtext.h"
#include "tests/app/simulatorwindowtest.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::app {
namespace {

using testing::Copy;
using testing::Text;
using testkit::ModalDialogDriver;

constexpr int32_t kImageLength = 6621;
// Where the V90 2.80 layout keeps what the test looks at.
constexpr std::size_t kCodeLength = 1271;  // location 23: 4 gives four-digit codes
constexpr std::size_t kInstallerCode = 1275;
constexpr std::size_t kDownloadCode = 1278;
constexpr std::size_t kChangedByte = 100;

// Bytes whose two 4-bit digits are both decimal, so every write includes location 196.
std::vector<uint8_t> DecimalPattern() {
    std::vector<uint8_t> bytes(kImageLength, 0);
    for (int32_t i = 0; i < kImageLength; ++i) {
        bytes[std::size_t(i)] = uint8_t(((i % 10) << 4) | ((i / 10 + 3) % 10));
    }
    return bytes;
}

// The panel holds the pattern; the account (Seq 3) holds it too, with one byte changed and the
// panel codes 2468 (installer) and 1357 (download) in its image, and connects with 1234/123456.
class TransferRoadTest : public testing::SimulatorWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        options.state.doors[0].enrolled = true;
        for (auto& hub : options.state.hubs) {
            hub.present = true;
        }
        std::vector<uint8_t> pattern = DecimalPattern();
        testhost::ClearSettingsPageLocations(pattern, testhost::FixtureRows("V90", "2.80"));
        std::copy(pattern.begin(), pattern.end(), options.state.eeprom.begin());
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));

        accountImage_ = pattern;
        accountImage_[kChangedByte] = 0x99;
        accountImage_[kCodeLength] = 4;
        accountImage_[kInstallerCode] = 0x24;
        accountImage_[kInstallerCode + 1] = 0x68;
        accountImage_[kDownloadCode] = 0x13;
        accountImage_[kDownloadCode + 1] = 0x57;

        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, FirmwareDisplay) "
            "values (3, 1, 'S3', 'Sim', '2.80', '2.80')");
        StartMainWindow();
        if (HasFatalFailure()) {
            return;
        }

        testhost::HostAccount account;
        account.imageLength = kImageLength;
        account.initialImage = accountImage_;
        host_ = std::make_unique<testhost::PluginHost>(account);
        host_->Initialise();
        host_->Panel().show();
        ASSERT_EQ(host_->Plugin().DisplayGUI(), 1);
        main_->GuiWrapper = std::make_unique<testing::BorrowedGUILayer>(host_->Plugin());
        main_->AccountState().SessionState = kAccountOffline;
        Account& open = main_->AccountState().OpenAccount;
        open.Seq = 3;
        open.Panels_Seq = 1;
        Copy(open.Code, u"S3");
        Copy(open.Name, u"Sim");
        Copy(open.Firmware, u"2.80");
        Copy(open.DownloadCode, u"1234");
        Copy(open.InstallerCode, u"123456");
        Account stored = open;
        security::ScrambleAccount(stored);
        main_->Session()->Handlers().accounts.Update(stored);
        main_->Session()->Handlers().panelConfig.SelectByPanelAndVersion(1, "2.80");
        main_->AccountState().SetPanelData(accountImage_.data(), kImageLength);
        main_->AccountState().PanelDataLength = kImageLength;
        main_->AccountState().Locations.resize(kImageLength);
        main_->AccountState().SetDorvoData(host_->DorvoBlock().data());
        main_->AccountState().SetSkyraData(host_->Skyra2Block().data());
        main_->UpdateActions();

        testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
        main_->ConnectToPanel(false);
        ASSERT_EQ(main_->AccountState().SessionState, kConnected);
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
        storedBefore_ = database_.QueryText("select InstallerCode from Accounts where Seq = 3");
    }

    std::vector<uint8_t> PanelImage() {
        const panelsim::PanelState state = Sim().StateCopy();
        return {state.eeprom.begin(), state.eeprom.begin() + kImageLength};
    }

    std::string StoredCode(const char* column) const {
        return database_.QueryText(std::string("select ") + column +
                                   " from Accounts where Seq = 3");
    }
    static std::string Scrambled(std::u16string_view code) {
        Account account{};
        Copy(account.InstallerCode, code);
        security::ScrambleAccount(account);
        return QString::fromStdU16String(Text(account.InstallerCode)).toStdString();
    }

    std::vector<uint8_t> accountImage_;
    std::string storedBefore_;
};

TEST_F(TransferRoadTest, SendCarriesTheChangeAndTheCodesComeBackThenReceiveFetchesThePanels) {
    main_->PnlSendFullActionExecute();
    EXPECT_EQ(PanelImage(), accountImage_);
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode), u"2468");
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.DownloadCode), u"1357");
    EXPECT_EQ(StoredCode("InstallerCode"), Scrambled(u"2468"));
    EXPECT_EQ(StoredCode("DownloadCode"), Scrambled(u"1357"));
    EXPECT_TRUE(std::equal(accountImage_.begin(), accountImage_.end(),
                           main_->AccountState().PanelData.begin()));

    Sim().WithState([](panelsim::PanelState& s) { s.eeprom[kChangedByte] = 0x42; });
    main_->PnlReceiveFullActionExecute();
    std::vector<uint8_t> expected = accountImage_;
    expected[kChangedByte] = 0x42;
    EXPECT_EQ(host_->CurrentImage(kImageLength), expected);
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{
                                "Upload to panel complete 3|S3|Sim",
                                "Upload Skyra 2 Remotes To Panel 3 |S3|Sim",
                                "Upload dorvo cards to panel 3 |S3|Sim",
                                "Download from panel complete 3|S3|Sim",
                                "Download dorvo cards to panel 3 |S3|Sim",
                                "Download Remotes from  Sky-ra 2 Hub 3|S3|Sim",
                            }));
    EXPECT_EQ(boxes_.Boxes().size(), 1u);  // the overwrite question only
    EXPECT_FALSE(main_->Busy);

    // The codes sent are the panel's login now, and the account's codes match them.
    main_->DisconnectFromPanel(0);
    boxes_.Clear();
    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A receive that breaks off part-way leaves the plug-in's image, the window's image and the
// account's row byte for byte as they were, so a later Save cannot store a mix of the panel's
// blocks and the account's; each failure leaves its audit line and says that nothing changed.
TEST_F(TransferRoadTest, AReceiveFailingPartWayLeavesTheAccountAsItWasAndIsLogged) {
    Sim().WithState([](panelsim::PanelState& s) {
        s.eeprom[kChangedByte] = 0x42;
        s.eeprom[6000] = 0x17;
    });
    const std::vector<uint8_t> pluginBefore = host_->CurrentImage(kImageLength);
    const std::vector<uint8_t> windowBefore = main_->AccountState().PanelData;
    const std::string rowQuery =
        "select InstallerCode || '|' || DownloadCode || '|' || "
        "(select count(*) from AccountConfig where Accounts_Seq = 3) from Accounts where Seq = 3";
    const std::string rowBefore = database_.QueryText(rowQuery);
    const panelsim::FaultRule faults[] = {
        {"eeprom-read", panelsim::FaultKind::BadCheck, 0, {}, 0, -1},
        {"eeprom-read", panelsim::FaultKind::BadCheck, 0, {}, 12, -1},
        {"eeprom-read", panelsim::FaultKind::DropLine, 5, {}, 40, 1},
    };
    for (const panelsim::FaultRule& fault : faults) {
        SCOPED_TRACE(fault.skip);
        Sim().Faults().Clear();
        Sim().Faults().Add(fault);
        auditStart_ = database_.LastAuditSeq();
        try {
            main_->PnlReceiveFullActionExecute();
            ADD_FAILURE() << "the failure did not pass on";
        } catch (const std::exception& error) {
            EXPECT_TRUE(
                std::string(error.what()).ends_with("The account's programming was not changed."))
                << error.what();
        }
        EXPECT_EQ(AuditLines(), std::vector<std::string>{"Download from panel failed 3|S3|Sim"});
        EXPECT_EQ(host_->CurrentImage(kImageLength), pluginBefore);
        main_->StoreCurrentData(main_->AccountState().OpenAccount);
        EXPECT_EQ(main_->AccountState().PanelData, windowBefore);
        EXPECT_EQ(database_.QueryText(rowQuery), rowBefore);
        EXPECT_FALSE(main_->Busy);
    }
}

// The plug-in offers Cancel only while cards travel (its image and hub transfers run to their
// end), so the cancelled image send is covered over the fake plug-in; here the user cancels the
// card write that follows the image.
TEST_F(TransferRoadTest, ACardWriteCancelledAtThePlugInIsMarkedAndTheImageCodesStand) {
    Sim().Faults().Add(panelsim::FaultRule{"cards-delete", panelsim::FaultKind::Delay, 0,
                                           std::chrono::milliseconds(100), 0, -1});
    QWidget* window = host_->Panel().findChild<QWidget*>(QStringLiteral("frmV90Main"));
    ASSERT_NE(window, nullptr);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* status = window->findChild<QFrame*>(QStringLiteral("pnlStatus"));
        auto* cancel = status->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        if (status->isVisible() && cancel->isVisible() && cancel->isEnabled()) {
            cancel->click();
            user.stop();
        }
    });
    user.start(5);

    main_->PnlSendFullActionExecute();

    EXPECT_FALSE(user.isActive()) << "Cancel was never offered";
    EXPECT_EQ(PanelImage(), accountImage_);
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode), u"2468");
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{
                                "Upload to panel complete 3|S3|Sim",
                                "Upload Skyra 2 Remotes To Panel 3 |S3|Sim",
                                "Upload dorvo cards to panel 3 |S3|Sim CANCELLED!",
                            }));
    EXPECT_EQ(boxes_.Boxes().size(), 1u);  // the overwrite question only
    EXPECT_FALSE(main_->Busy);
}

}  // namespace
}  // namespace corvane::app
