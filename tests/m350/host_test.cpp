// The M350 module driven through the host proxy against the simulated M350 behind its modem:
// start-up, dial and authentication, full and partial receive, send and read back, a cancelled
// receive, and the status window with a read that fails. The modules run in simulated time; the
// dial and authentication road runs on the real clock, with the module's real pauses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugin/core/windows/pagerights.h"
#include "tests/host/hostsessionfixture.h"
#include "tests/host/pluginhost.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/m350/m35xpagesimage.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {
namespace {

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelState;

constexpr int32_t kImageLength = 260;
constexpr int32_t kBlocks = 65;
// What the account holds; the panel takes each code last character first.
constexpr char kDownload[] = "1234";
constexpr char kInstaller[] = "5678";
// The module's pause before each block's reply.
constexpr std::chrono::milliseconds kBlockReplyPause{833};

// A new account's image as the factory template has it: '0' but for the hardware reset flag
// (21), the auto arm off (192-195) and every user code free ("FFFF"). The users page refuses an
// installer code that a user holds, so an image of zeros would be refused at every store.
std::vector<uint8_t> NewAccountImage() {
    std::vector<uint8_t> image(kImageLength, '0');
    image[21] = 'F';
    std::fill(image.begin() + 192, image.begin() + 196, uint8_t('9'));
    std::fill(image.begin() + 196, image.begin() + 256, uint8_t('F'));
    return image;
}

// Block b as the panel keeps it (wire order): the image holds its characters reversed.
std::array<char, 4> WireBlock(int b, char tag) {
    const char digits[] = "0123456789abcdef";
    return {tag, digits[b % 16], digits[(b / 16) % 16], 'q'};
}

class M350HostTest : public HostSessionFixture {
protected:
    // `heldDownload`: the download code as the account holds it, and as the panel's memory holds
    // it at 256-259 (written there by the account's users page).
    explicit M350HostTest(const char* heldDownload = kDownload, bool backwardCompatible = false)
        : HostSessionFixture(heldDownload, kInstaller),
          heldDownload_(heldDownload),
          backwardCompatible_(backwardCompatible) {}

    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M350);
        for (int b = 0; b < kBlocks; ++b) {
            options.state.locations[b] = WireBlock(b, 'a');
        }
        for (int32_t l = 0; l < kImageLength; ++l) {
            char& c = options.state.locations[std::size_t(l / 4)][std::size_t(3 - l % 4)];
            c = corvane::testing::M350PagesCharacter(l, c);
        }
        options.modem = true;
        SetPanelCodes(options.state, {heldDownload_, kInstaller});
        if (panelKeepsModuleTime_) {
            options.clock = &moduleTime_;
        }
        options.modemSettings.dialAnswer = dialAnswer_;
        StartPanel(std::move(options));

        HostAccount account = M350Account();
        account.backwardCompatible = backwardCompatible_;
        Open(std::move(account));
    }

    static HostAccount M350Account() {
        HostAccount account;
        account.moduleTag = "M350104";
        account.panelName = u"M350";
        account.model = "M350";
        account.firmware = "1.04";
        // Shorter than the image the transfers address: the plug-in's copy is never shorter.
        account.imageLength = 200;
        account.initialImage = NewAccountImage();
        account.pageKeys.clear();
        for (const plugin::PageRight& right : plugin::kPageRights) {
            const std::string key = right.key;
            account.pageKeys.emplace_back(key.begin(), key.end());
        }
        return account;
    }

    // The panel answers through a modem.
    void ChooseLink(PanelConnectionParams& params) override {
        params.directLink = 0;
        params.baudRate = 1200;
        std::strcpy(params.telephone, "0123456789");
        params.telephoneLength = 10;
    }

    // The image the panel holds, in image order.
    std::vector<uint8_t> PanelImage() {
        const PanelState state = Sim().StateCopy();
        std::vector<uint8_t> image;
        for (int b = 0; b < kBlocks; ++b) {
            image.insert(image.end(), state.locations[b].rbegin(), state.locations[b].rend());
        }
        return image;
    }

    // A box no test expects is answered at once and fails the test, rather than waiting for a
    // user who never comes.
    void TearDown() override {
        for (const testkit::RecordedMessageBox& box : unexpectedBoxes_.Boxes()) {
            ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
        }
        HostSessionFixture::TearDown();
    }

    static std::string BlockOf(const std::vector<uint8_t>& image, int b) {
        return std::string(image.begin() + 4 * b, image.begin() + 4 * b + 4);
    }

    testkit::MessageBoxRecorder unexpectedBoxes_;
    const char* heldDownload_;
    bool backwardCompatible_;
    // Behind the modem the panel keeps the modules' time, so the guard times around the escape
    // that ends a call are as long for the modem as for the module: a test that opens a second
    // call needs it.
    bool panelKeepsModuleTime_ = false;
    // What the panel's modem answers every dial with; empty: it connects.
    std::string dialAnswer_;
};

// The same, with the modules on the real clock.
class M350RealClockHostTest : public M350HostTest {
protected:
    M350RealClockHostTest() { offered_.reset(); }
};

TEST_F(M350HostTest, ReceivesInFullAndBySectionThenSendsAndReadsBack) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    EXPECT_EQ(plugin.SupportsDirectConnection(), 0);
    EXPECT_EQ(plugin.SupportsModemConnection(), 1);
    EXPECT_EQ(plugin.RequiresIdentification(), 0);
    Connect();

    const int pausesBefore = moduleTime_.CountOf(kBlockReplyPause);
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> received = host_->CurrentImage(kImageLength);
    EXPECT_EQ(received, PanelImage());
    // Every block waited its pause for the reply.
    EXPECT_EQ(moduleTime_.CountOf(kBlockReplyPause) - pausesBefore, kBlocks);

    // Only the zone timers' block comes in; its neighbour keeps what was read before.
    Sim().WithState([](PanelState& s) {
        s.locations[35] = WireBlock(35, 'b');
        s.locations[36] = WireBlock(36, 'b');
    });
    Tick("ZoneTimers");
    ASSERT_EQ(plugin.ReadEEPROMData(1, 0), GUI_TRANSFER_DONE);
    std::vector<uint8_t> partial = host_->CurrentImage(kImageLength);
    EXPECT_EQ(BlockOf(partial, 35), BlockOf(PanelImage(), 35));
    EXPECT_EQ(BlockOf(partial, 36), BlockOf(received, 36));

    // A send of the ticked section puts its block back on the panel and leaves the others.
    Sim().WithState([](PanelState& s) {
        s.locations[35] = WireBlock(35, 'c');
        s.locations[36] = WireBlock(36, 'c');
    });
    ASSERT_EQ(plugin.WriteEEPROMData(1, 0), GUI_TRANSFER_DONE);
    const auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return char(std::toupper(c)); });
        return text;
    };
    EXPECT_EQ(upper(BlockOf(PanelImage(), 35)), upper(BlockOf(partial, 35)));
    EXPECT_EQ(BlockOf(PanelImage(), 36), std::string("q24c"));
    // Reading the section back changes only its block of the working image (whose digits the
    // zones page writes back in lower case).
    std::vector<uint8_t> expected = partial;
    const std::string block = BlockOf(PanelImage(), 35);
    std::copy(block.begin(), block.end(), expected.begin() + 4 * 35);
    ASSERT_EQ(plugin.ReadEEPROMData(1, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> current = host_->CurrentImage(kImageLength);
    EXPECT_EQ(upper(std::string(current.begin(), current.end())),
              upper(std::string(expected.begin(), expected.end())));
}

TEST_F(M350HostTest, APartialTransferWithNothingTickedIsRefusedWithoutThePanel) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ReadEEPROMData(1, 0), GUI_TRANSFER_NOT_RUN);
    EXPECT_EQ(boxes.Last().caption, "Data Read Error.");
    EXPECT_EQ(plugin.WriteEEPROMData(1, 0), GUI_TRANSFER_NOT_RUN);
    EXPECT_EQ(boxes.Last().caption, "Data Write Error.");
    EXPECT_EQ(boxes.Last().text,
              "No partial transfer check boxes have been ticked. Please tick one and try again.");
}

TEST_F(M350HostTest, ACancelledReceiveKeepsTheImageAndIsNotReportedAsDone) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    Connect();
    const std::vector<uint8_t> before = host_->CurrentImage(kImageLength);
    Sim().Faults().Add(
        FaultRule{"location-read", FaultKind::Delay, 0, std::chrono::milliseconds(100), 0, -1});
    // The cancel flag goes up once the receive shows its status (block transfers offer no
    // Cancel button of their own, so the flag is raised as the button would raise it).
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* status = host_->Panel().findChild<QFrame*>(QStringLiteral("pnlStatus"));
        if (status->isVisible()) {
            emit status->findChild<QPushButton*>(QStringLiteral("btnCancel"))->clicked();
            user.stop();
        }
    });
    user.start(5);
    EXPECT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_CANCELLED);
    EXPECT_EQ(host_->CurrentImage(kImageLength), before);
}

// A receive that fails at any block leaves the account's image as it was: no mix of the panel's
// blocks and the account's.
TEST_F(M350HostTest, AReceiveThatFailsPartWayLeavesTheImageAsItWas) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    Connect();
    const std::vector<uint8_t> before = host_->CurrentImage(kImageLength);
    const FaultRule faults[] = {
        {"location-read", FaultKind::BadCheck, 0, {}, 0, -1},
        {"location-read", FaultKind::Silence, 0, {}, 3, -1},
    };
    for (const FaultRule& fault : faults) {
        SCOPED_TRACE(fault.skip);
        Sim().Faults().Clear();
        Sim().Faults().Add(fault);
        EXPECT_THROW(plugin.ReadEEPROMData(0, 0), std::exception);
        EXPECT_EQ(host_->CurrentImage(kImageLength), before);
    }
}

TEST_F(M350RealClockHostTest, ARetryAfterARefusedAuthenticationSendsTheCodesInTheSameOrder) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    const auto start = std::chrono::steady_clock::now();
    Dial();
    char download[] = "1234";
    char installer[] = "5678";
    Sim().Faults().Add(FaultRule{"authenticate", FaultKind::WrongStatus, 1});
    KeepAliveHandle* keepAlive = nullptr;
    EXPECT_NE(plugin.Authenticate(download, installer, &keepAlive), PANEL_AUTH_ACCEPTED);
    EXPECT_STREQ(download, "1234");
    EXPECT_STREQ(installer, "5678");
    EXPECT_EQ(plugin.Authenticate(download, installer, &keepAlive), PANEL_AUTH_ACCEPTED);
    EXPECT_TRUE(Sim().StateCopy().authenticated);
    // The real pauses passed: the modem's reset (0.6 s) and wait before dialling (2 s), the
    // line's settling (1.5 s), each reply's wait (1.2 s twice) and the pause after the codes.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(7000));
    EXPECT_TRUE(moduleTime_.Pauses().empty());
}

TEST_F(M350HostTest, AFailedStatusReadOnRefreshKeepsTheStateShown) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    Connect();
    // Zone 1 bypassed, mains present, away armed.
    Sim().WithState([](PanelState& s) { s.m350Status = 0x0111; });
    ASSERT_EQ(plugin.DisplayPanelStatus(), 1);
    auto* window = host_->Panel().findChild<QWidget*>(QStringLiteral("TfrmPanelStatus"));
    ASSERT_NE(window, nullptr);
    auto* zone1 = window->findChild<QCheckBox*>(QStringLiteral("chkZone1"));
    auto* away = window->findChild<QCheckBox*>(QStringLiteral("chkAwayArmed"));
    EXPECT_TRUE(zone1->isChecked());
    EXPECT_TRUE(away->isChecked());

    Sim().Faults().Add(FaultRule{"read-status", FaultKind::Silence, 0, {}, 0, -1});
    window->findChild<QPushButton*>(QStringLiteral("btnRefreshStatus"))->click();
    EXPECT_TRUE(zone1->isChecked());
    EXPECT_TRUE(away->isChecked());
    EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("chkACFail"))->isChecked());
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("lblReadFailed"))->isHidden());
}

TEST_F(M350HostTest, PanelCodesComeFromTheirLocationsUnchanged) {
    std::vector<uint8_t> image(kImageLength + 1, '0');
    std::memcpy(image.data() + 136, "9876", 4);
    std::memcpy(image.data() + 256, "4321", 4);
    char installer[10] = {};
    char download[10] = {};
    host_->Plugin().GetPanelCodes(installer, download, image.data());
    EXPECT_STREQ(installer, "9876");
    EXPECT_STREQ(download, "4321");
}

struct M350AccountCodes {
    const char* name;
    const char* heldDownload;  // typed 1234
    bool backwardCompatible;
};

class M350AccountCodesTest : public M350HostTest,
                             public ::testing::WithParamInterface<M350AccountCodes> {
protected:
    M350AccountCodesTest() : M350HostTest(GetParam().heldDownload, GetParam().backwardCompatible) {
        panelKeepsModuleTime_ = true;
    }
};

// An ordinary account holds its download code as typed, a backward-compatible one last digit
// first, each just as its users page stores it at 256-259, where the panel logs in against it.
// Either way the scan and the connect send the codes alike, and the codes turned the other way
// round are refused.
TEST_P(M350AccountCodesTest, ScanAndConnectSendTheCodesAlike) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    port_ = DevicePath();
    PanelConnectionParams scan{};
    ChooseLink(scan);
    scan.port = port_.c_str();
    std::string installer = kInstaller;
    std::string download = GetParam().heldDownload;
    std::string turned(download.rbegin(), download.rend());
    EXPECT_EQ(plugin.ScanForPanel(&scan, installer.data(), download.data()), PANEL_AUTH_ACCEPTED);
    EXPECT_EQ(plugin.ScanForPanel(&scan, installer.data(), turned.data()), PANEL_AUTH_REFUSED);
    EXPECT_EQ(download, GetParam().heldDownload);

    Dial();
    KeepAliveHandle* keepAlive = nullptr;
    EXPECT_EQ(plugin.Authenticate(turned.c_str(), installer.c_str(), &keepAlive),
              PANEL_AUTH_REFUSED);
    ASSERT_EQ(plugin.Authenticate(download.c_str(), installer.c_str(), &keepAlive),
              PANEL_AUTH_ACCEPTED);
}

INSTANTIATE_TEST_SUITE_P(Accounts, M350AccountCodesTest,
                         ::testing::Values(M350AccountCodes{"Ordinary", "1234", false},
                                           M350AccountCodes{"BackwardCompatible", "4321", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel whose modem never connects the call.
class M350UnansweredHostTest : public M350HostTest {
protected:
    M350UnansweredHostTest() { dialAnswer_ = "NO CARRIER"; }
};

// The scan reports a call that did not connect without sending the codes down the dead line.
TEST_F(M350UnansweredHostTest, AScanWhoseCallFailsSendsNoCodes) {
    GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
    port_ = DevicePath();
    PanelConnectionParams scan{};
    ChooseLink(scan);
    scan.port = port_.c_str();
    std::string installer = kInstaller;
    std::string download = kDownload;
    EXPECT_EQ(plugin.ScanForPanel(&scan, installer.data(), download.data()), PANEL_AUTH_NO_REPLY);
    const std::vector<uint8_t> sent = Sim().Log().Bytes(panelsim::Direction::FromPc);
    const std::string fromPc(sent.begin(), sent.end());
    EXPECT_NE(fromPc.find("ATD"), std::string::npos);
    EXPECT_EQ(fromPc.find("8765"), std::string::npos);
    EXPECT_EQ(fromPc.find("4321"), std::string::npos);
}

}  // namespace
}  // namespace corvane::testhost
