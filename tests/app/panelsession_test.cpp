// The main window against the real plug-in build GUIV90280 and the panel simulator on a
// pseudo-terminal: connect, authenticate, identify and validate, disconnect, and a refused login.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <condition_variable>
#include <memory>
#include <string>
#include <vector>

#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/clock.h"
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

constexpr char16_t kDownload[] = u"1234";
constexpr char16_t kInstaller[] = u"123456";

class PanelSessionTest : public testing::SimulatorWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));

        StartMainWindow();
        if (HasFatalFailure()) {
            return;
        }

        host_ = std::make_unique<testhost::PluginHost>();
        host_->Initialise();
        host_->Panel().show();
        ASSERT_EQ(host_->Plugin().DisplayGUI(), 1);
        main_->GuiWrapper = std::make_unique<testing::BorrowedGUILayer>(host_->Plugin());
        main_->AccountState().SessionState = kAccountOffline;
        main_->AccountState().OpenAccount.Seq = 3;
        Copy(main_->AccountState().OpenAccount.Code, u"S3");
        Copy(main_->AccountState().OpenAccount.Name, u"Sim");
        Copy(main_->AccountState().OpenAccount.DownloadCode, kDownload);
        Copy(main_->AccountState().OpenAccount.InstallerCode, kInstaller);
        main_->UpdateActions();
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
    }
};

TEST_F(PanelSessionTest, ConnectsValidatesAndDisconnects) {
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    EXPECT_TRUE(main_->AccountState().PanelConnected);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_FALSE(QString::fromUtf16(main_->AccountState().OpenAccount.PanelVersion).isEmpty());
    EXPECT_NE(main_->Watchdog->Current(), 0u);

    main_->DisconnectFromPanel(0);
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(main_->Watchdog->Current(), 0u);
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{"Connection to panel succeeded 3|S3|Sim",
                                                      "Disconnection from panel 3|S3|Sim"}));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A link let go underneath the window (the protocol library closed it for another caller):
// neither the panel's clock nor the goodbye can go out, and Disconnect still ends the
// connection with one audit line; the clock's failure is the one box.
TEST_F(PanelSessionTest, DisconnectEndsTheConnectionWhenNothingCanGoOut) {
    struct Case {
        int answer;
        std::vector<QString> captions;
    };
    const Case cases[] = {{IDNO, {"Sync Panel Time"}}, {IDYES, {"Sync Panel Time", "Error"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ExpectConnectDialog();
        main_->ConnectToPanel(false);
        ASSERT_TRUE(main_->AccountState().PanelConnected);
        // Released before the watchdog looks again: its report of the loss would race the
        // user's Disconnect (the lost-link roads are tested on their own).
        main_->Watchdog->Stop();
        host_->Plugin().DirectDisconnect();
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
        boxes_.QueueAnswer(c.answer);
        try {
            main_->PnlDisconnectActionExecute();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
        std::vector<QString> captions;
        for (const auto& box : boxes_.Boxes()) {
            captions.push_back(box.caption);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(AuditLines(), std::vector<std::string>{"Disconnection from panel 3|S3|Sim"});
    }
}

TEST_F(PanelSessionTest, RefusedCodesDisconnectAndOfferANewAttempt) {
    Copy(main_->AccountState().OpenAccount.DownloadCode, u"9999");
    ExpectConnectDialog();
    dialogs_.Expect(
        [](QWidget* dialog) { ModalDialogDriver::ClickButton(dialog, "btnConnectCancel"); });
    main_->ConnectToPanel(false);
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().front().caption, "Authentication Failed");
    EXPECT_EQ(AuditLines(),
              (std::vector<std::string>{"Connection to panel failed (Auth failed) 3|S3|Sim",
                                        "Disconnection from panel 3|S3|Sim"}));
}

}  // namespace
}  // namespace corvane::app
