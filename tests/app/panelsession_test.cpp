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
#include "common/platform/clock.h"
#include "tests/app/appdatabase.h"
#include "tests/app/borrowedguilayer.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

constexpr char16_t kDownload[] = u"1234";
constexpr char16_t kInstaller[] = u"123456";

// Pauses on the GUI thread return at once; the watchdog's interruptible polls wait on their own
// thread until stopped, so it neither spins nor holds up the test.
class TestClock final : public platform::Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::system_clock::time_point WallNow() const override {
        return std::chrono::system_clock::now();
    }
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override {
        if (interrupt == nullptr) {
            return true;
        }
        return !interrupt->WaitUntil(std::chrono::steady_clock::now() + duration);
    }
};

class PanelSessionTest : public panelsim::PanelSimulatorTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        options.state.downloadCode = "1234";
        options.state.installerCode = "123456";
        StartSimulator(std::move(options));

        environment_.databasePath = database_.FilePath();
        environment_.clock = &clock_;
        main_ = std::make_unique<TfrmMain>(environment_);
        dialogs_.Expect([](QWidget* dialog) {
            ModalDialogDriver::SetLineEdit(dialog, "txtUsername", "admin");
            ModalDialogDriver::SetLineEdit(dialog, "txtPassword", testing::kAdminPassword);
            ModalDialogDriver::ClickButton(dialog, "btnLoginOk");
        });
        ASSERT_TRUE(main_->LoginUser());

        host_ = std::make_unique<testhost::PluginHost>();
        host_->Initialise();
        host_->Panel().show();
        ASSERT_EQ(host_->Plugin().DisplayGUI(), 1);
        main_->GuiWrapper = std::make_unique<testing::BorrowedGUILayer>(host_->Plugin());
        main_->SessionState = kAccountOffline;
        main_->OpenAccount.Seq = 3;
        Copy(main_->OpenAccount.Code, u"S3");
        Copy(main_->OpenAccount.Name, u"Sim");
        Copy(main_->OpenAccount.DownloadCode, kDownload);
        Copy(main_->OpenAccount.InstallerCode, kInstaller);
        main_->UpdateActions();
        boxes_.Clear();
        auditStart_ = database_.QueryInt("select max(Seq) from ActionLog");
    }

    void TearDown() override {
        if (main_ != nullptr && main_->PanelConnected) {
            main_->DisconnectFromPanel(0);
        }
        main_.reset();
        host_.reset();
        PanelSimulatorTest::TearDown();
        EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
    }

    template <std::size_t N>
    static void Copy(char16_t (&field)[N], std::u16string_view text) {
        std::fill(std::begin(field), std::end(field), u'\0');
        std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
    }

    void ExpectConnectDialog() {
        const QString port = QString::fromStdString(DevicePath());
        dialogs_.Expect([port](QWidget* dialog) {
            auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
            kinds->setCurrentIndex(kinds->findText("Direct Connection"));
            dialog->findChild<QComboBox*>("cbxPortList")->setEditText(port);
            ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
        });
    }

    std::vector<std::string> AuditLines() const {
        std::vector<std::string> lines;
        const int64_t last = database_.QueryInt("select max(Seq) from ActionLog");
        for (int64_t seq = auditStart_ + 1; seq <= last; ++seq) {
            lines.push_back(database_.QueryText("select Description from ActionLog where Seq = " +
                                                std::to_string(seq)));
        }
        return lines;
    }

    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    TestClock clock_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    std::unique_ptr<testhost::PluginHost> host_;
    std::unique_ptr<TfrmMain> main_;
    int64_t auditStart_ = 0;
};

TEST_F(PanelSessionTest, ConnectsValidatesAndDisconnects) {
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->SessionState, kConnected);
    EXPECT_TRUE(main_->PanelConnected);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_FALSE(QString::fromUtf16(main_->OpenAccount.PanelVersion).isEmpty());
    EXPECT_NE(main_->Watchdog->Current(), 0u);

    main_->DisconnectFromPanel(0);
    EXPECT_EQ(main_->SessionState, kAccountOffline);
    EXPECT_EQ(main_->Watchdog->Current(), 0u);
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{"Connection to panel succeeded 3|S3|Sim",
                                                      "Disconnection from panel 3|S3|Sim"}));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(PanelSessionTest, RefusedCodesDisconnectAndOfferANewAttempt) {
    Copy(main_->OpenAccount.DownloadCode, u"9999");
    ExpectConnectDialog();
    dialogs_.Expect(
        [](QWidget* dialog) { ModalDialogDriver::ClickButton(dialog, "btnConnectCancel"); });
    main_->ConnectToPanel(false);
    EXPECT_EQ(main_->SessionState, kAccountOffline);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().front().caption, "Authentication Failed");
    EXPECT_EQ(AuditLines(),
              (std::vector<std::string>{"Connection to panel failed (Auth failed) 3|S3|Sim",
                                        "Disconnection from panel 3|S3|Sim"}));
}

}  // namespace
}  // namespace corvane::app
