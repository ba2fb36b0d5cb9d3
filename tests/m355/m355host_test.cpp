// The M355 module driven through the host proxy against the simulated M355 on a pseudo-terminal:
// start-up, connect, login and identity, full and partial transfers, the arm check, a cancelled
// send, the status window, and the firmware 1.00 build forwarding to it. The modules run in
// simulated time; the road of a full receive and send runs on the real clock.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
constexpr int32_t kImageBytes = 130;
// What the account holds; the panel takes each code last character first.
constexpr char kDownload[] = "1234";
constexpr char kInstaller[] = "5678";

// A new account's image: every user record free (15), as the factory template has them; the users
// page refuses an installer code that a user holds, so an image of zeros would be refused at every
// store.
std::vector<uint8_t> NewAccountImage() {
    std::vector<uint8_t> image(kImageLength, 0);
    std::fill(image.begin() + 196, image.begin() + 256, uint8_t{15});
    return image;
}

HostAccount M355Account(const std::string& tag = "M355102") {
    HostAccount account;
    account.moduleTag = tag;
    account.panelName = u"M355";
    account.model = "M355";
    account.firmware = tag == "M355100" ? "1.00" : "1.02";
    account.imageLength = kImageLength;
    account.initialImage = NewAccountImage();
    account.pageKeys = {u"AM_SYSSET",  u"AM_ZONESET",  u"AM_OUTPUTSSET",
                        u"AM_USERSET", u"AM_COMMSSET", u"AM_REPORTSET"};
    return account;
}

uint8_t PatternByte(int b) {
    return uint8_t(b * 37 + 11);
}

class M355HostTest : public HostSessionFixture {
protected:
    M355HostTest() : HostSessionFixture(kDownload, kInstaller) {}

    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M355);
        for (int b = 0; b < panelsim::kM355Bytes; ++b) {
            options.state.m355Memory[std::size_t(b)] = PatternByte(b);
        }
        for (int32_t l = 0; l < kImageLength; ++l) {
            uint8_t& byte = options.state.m355Memory[std::size_t(l / 2)];
            const int shift = l % 2 * 4;
            const uint8_t value = corvane::testing::M35xSettingsValue(l, uint8_t(byte >> shift));
            byte = uint8_t((byte & ~(0x0F << shift)) | (value << shift));
        }
        // What the communications page stores as it loaded it: the serial sync flag (location 54,
        // low nibble of byte 27) 0 or 1, and a telephone number (64-79, bytes 32-39) that fills
        // its locations, since a store puts '0' after the number's end.
        options.state.m355Memory[27] &= 0xF0;
        for (int b = 32; b <= 39; ++b) {
            options.state.m355Memory[std::size_t(b)] |= 0x11;
        }
        SetPanelCodes(options.state, {kDownload, kInstaller});
        StartPanel(std::move(options));
    }

    GUIWrapper::CGUIWrapper& Open(HostAccount account = M355Account()) {
        return HostSessionFixture::Open(std::move(account));
    }

    // The panel's image, one value a location, the lower location of a byte in its low nibble.
    std::vector<uint8_t> PanelImage() {
        const PanelState state = Sim().StateCopy();
        std::vector<uint8_t> image;
        for (int b = 0; b < kImageBytes; ++b) {
            image.push_back(state.m355Memory[std::size_t(b)] & 0x0F);
            image.push_back(state.m355Memory[std::size_t(b)] >> 4);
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

    template <typename T>
    T* StatusChild(const QString& name) {
        auto* window = host_->Panel().findChild<QWidget*>(QStringLiteral("TfrmPanelStatus"));
        return window == nullptr ? nullptr : window->findChild<T*>(name);
    }

    testkit::MessageBoxRecorder unexpectedBoxes_;
};

// The same, with the modules on the real clock.
class M355RealClockHostTest : public M355HostTest {
protected:
    M355RealClockHostTest() { offered_.reset(); }
};

TEST_F(M355RealClockHostTest, ConnectsValidatesReceivesInFullAndSendsBack) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    EXPECT_EQ(plugin.SupportsDirectConnection(), 1);
    EXPECT_EQ(plugin.SupportsModemConnection(), 0);
    EXPECT_EQ(plugin.RequiresIdentification(), 1);
    EXPECT_EQ(plugin.SupportsDateTimeUpdate(), 0);
    EXPECT_EQ(plugin.SupportsNUBOConnection(), 0);
    const auto start = std::chrono::steady_clock::now();
    Connect();
    // The pause after connecting passed on the real clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_TRUE(moduleTime_.Pauses().empty());
    PanelIdentity identity{};
    ASSERT_EQ(plugin.GetPanelID(&identity), 1);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 1);

    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> received = host_->CurrentImage(kImageLength);
    EXPECT_EQ(received, PanelImage());
    char installer[8] = {};
    char download[8] = {};
    plugin.GetPanelCodes(installer, download, received.data());
    EXPECT_EQ(std::string(installer), std::string("0123456789ABCDEF").substr(received[136], 1) +
                                          "0123456789ABCDEF"[received[137]] +
                                          "0123456789ABCDEF"[received[138]] +
                                          "0123456789ABCDEF"[received[139]]);

    // A full send puts the image back over the panel's 130 image bytes and nothing beyond them.
    Sim().WithState([](PanelState& s) {
        std::fill(s.m355Memory.begin(), s.m355Memory.begin() + 200, uint8_t{0});
    });
    ASSERT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_DONE);
    EXPECT_EQ(PanelImage(), received);
    const PanelState state = Sim().StateCopy();
    EXPECT_EQ(state.m355Memory[kImageBytes], 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(M355HostTest, APartialReadAlsoOverwritesTheNeighbourThatSharesItsByte) {
    // The host's image: location 8 (zone 8's type) edited, not yet sent; 7 and 22 likewise.
    HostAccount account = M355Account();
    account.initialImage = NewAccountImage();
    account.initialImage[7] = 1;
    account.initialImage[8] = 2;
    account.initialImage[22] = 3;
    GUIWrapper::CGUIWrapper& plugin = Open(std::move(account));
    Connect();
    Tick("GlobalSystemOptions");
    ASSERT_EQ(plugin.ReadEEPROMData(1, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> image = host_->CurrentImage(kImageLength);
    const std::vector<uint8_t> panel = PanelImage();
    // Locations 9-21 are the section's; 8 shares byte 4 with 9 and takes the panel's value too.
    for (int l = 8; l <= 21; ++l) {
        EXPECT_EQ(image[l], panel[l]) << l;
    }
    EXPECT_NE(panel[8], 2);
    EXPECT_EQ(image[7], 1);
    EXPECT_EQ(image[22], 3);
    EXPECT_EQ(image[150], panel[150]);
    EXPECT_EQ(image[151], panel[151]);  // shares byte 75 with location 150
    EXPECT_EQ(image[149], 0);

    // A partial send of the same section writes bytes 4 to 10 and 75 only.
    Sim().WithState([](PanelState& s) { std::fill_n(s.m355Memory.begin(), 130, uint8_t{0}); });
    ASSERT_EQ(plugin.WriteEEPROMData(1, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> sent = PanelImage();
    for (int l = 0; l < kImageLength; ++l) {
        const bool inSection = (l >= 8 && l <= 21) || l == 150 || l == 151;
        EXPECT_EQ(sent[l], inSection ? image[l] : 0) << l;
    }
}

TEST_F(M355HostTest, AnArmedPanelRefusesTransfersAndAnUnreadOneRefusesASend) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    Sim().WithState([](PanelState& s) { s.m355Stay = true; });
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_NOT_RUN);
    EXPECT_EQ(boxes.Last().caption, "Panel Armed");
    EXPECT_EQ(boxes.Last().text,
              "Data cannot be transferred to or from the panel while it is armed. Disarm the panel "
              "then try again");
    EXPECT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_NOT_RUN);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(Sim().StateCopy().m355Memory[0], PatternByte(0));

    // The arm state cannot be read: a send does not go ahead, a receive does.
    Sim().WithState([](PanelState& s) { s.m355Stay = false; });
    Sim().Faults().Add(FaultRule{"read-arm", FaultKind::BadCheck, 0, {}, 0, -1});
    boxes.Clear();
    EXPECT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_NOT_RUN);
    EXPECT_EQ(boxes.Last().caption, "Panel Status");
    EXPECT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_DONE);
    EXPECT_EQ(host_->CurrentImage(kImageLength), PanelImage());
}

TEST_F(M355HostTest, ACancelledSendIsNotReportedAsDone) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    Sim().Faults().Add(
        FaultRule{"memory-write", FaultKind::Delay, 0, std::chrono::milliseconds(100), 0, -1});
    // The cancel flag goes up once the send shows its status, as the button raises it.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* status = host_->Panel().findChild<QFrame*>(QStringLiteral("pnlStatus"));
        if (status->isVisible()) {
            emit status->findChild<QPushButton*>(QStringLiteral("btnCancel"))->clicked();
            user.stop();
        }
    });
    user.start(5);
    EXPECT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_CANCELLED);
}

// A receive that fails at any block, or that the user cancels, leaves the account's image as it
// was: no mix of the panel's blocks and the account's.
TEST_F(M355HostTest, AReceiveThatFailsOrIsCancelledPartWayLeavesTheImageAsItWas) {
    HostAccount account = M355Account();
    account.initialImage.resize(kImageLength);
    for (int32_t i = 0; i < kImageLength; ++i) {
        account.initialImage[std::size_t(i)] = uint8_t((i * 5 + 1) % 16);
    }
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Connect();
    const std::vector<uint8_t> before = host_->CurrentImage(kImageLength);
    ASSERT_NE(before, PanelImage());
    const FaultRule faults[] = {
        {"memory-read", FaultKind::BadCheck, 0, {}, 0, -1},
        {"memory-read", FaultKind::BadCheck, 0, {}, 2, -1},
        {"memory-read", FaultKind::Silence, 0, {}, 4, -1},  // the last of its five blocks
    };
    for (const FaultRule& fault : faults) {
        SCOPED_TRACE(fault.skip);
        Sim().Faults().Clear();
        Sim().Faults().Add(fault);
        EXPECT_THROW(plugin.ReadEEPROMData(0, 0), std::exception);
        EXPECT_EQ(host_->CurrentImage(kImageLength), before);
    }

    Sim().Faults().Clear();
    Sim().Faults().Add(
        FaultRule{"memory-read", FaultKind::Delay, 0, std::chrono::milliseconds(100), 0, -1});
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

TEST_F(M355HostTest, ARefusedLoginKeepsTheCallersCodesAndACorruptedReplyIsRetried) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Dial();
    char download[] = "1234";
    char installer[] = "9999";
    KeepAliveHandle* keepAlive = nullptr;
    EXPECT_EQ(plugin.Authenticate(download, installer, &keepAlive), PANEL_AUTH_REFUSED);
    EXPECT_STREQ(download, "1234");
    EXPECT_STREQ(installer, "9999");
    std::strcpy(installer, kInstaller);
    ASSERT_EQ(plugin.Authenticate(download, installer, &keepAlive), PANEL_AUTH_ACCEPTED);

    Sim().Faults().Add(FaultRule{"memory-read", FaultKind::BadCheck, 0, {}, 1, 1});
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_DONE);
    EXPECT_EQ(host_->CurrentImage(kImageLength), PanelImage());
}

// The scan opens its own link, logs in with the account's codes (installer first, as the account
// wizard passes them) and closes the link again, whatever the panel answered.
TEST_F(M355HostTest, ScanForPanelFindsThePanelOnlyWithItsCodes) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    port_ = DevicePath();
    PanelConnectionParams params{};
    ChooseLink(params);
    params.port = port_.c_str();
    struct Case {
        const char* installer;
        const char* download;
        int32_t expected;
    };
    for (const Case& c : {Case{kInstaller, kDownload, PANEL_AUTH_ACCEPTED},
                          Case{"9999", kDownload, PANEL_AUTH_REFUSED},
                          Case{kInstaller, kDownload, PANEL_AUTH_ACCEPTED}}) {
        std::string installer = c.installer;
        std::string download = c.download;
        EXPECT_EQ(plugin.ScanForPanel(&params, installer.data(), download.data()), c.expected)
            << c.installer;
        EXPECT_EQ(installer, c.installer);
    }
}

TEST_F(M355HostTest, TheStatusWindowShowsArmsAndRestoresThePanel) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    Sim().WithState([](PanelState& s) {
        s.m355Stay = true;
        s.m355Bypassed = {false, false, false, false, false, false, false, true};  // zone 8
    });
    testkit::MessageBoxRecorder boxes;
    ASSERT_EQ(plugin.DisplayPanelStatus(), 1);
    ASSERT_NE(StatusChild<QCheckBox>(QStringLiteral("chkStayArmed")), nullptr);
    EXPECT_TRUE(StatusChild<QCheckBox>(QStringLiteral("chkStayArmed"))->isChecked());
    EXPECT_TRUE(StatusChild<QCheckBox>(QStringLiteral("chkZone8"))->isChecked());
    EXPECT_FALSE(StatusChild<QCheckBox>(QStringLiteral("chkZone1"))->isChecked());

    // Away from the stay-armed state shown: disarmed first, then away.
    StatusChild<QPushButton>(QStringLiteral("btnAwayArm"))->click();
    PanelState state = Sim().StateCopy();
    EXPECT_TRUE(state.m355Away);
    EXPECT_FALSE(state.m355Stay);
    EXPECT_TRUE(StatusChild<QCheckBox>(QStringLiteral("chkAwayArmed"))->isChecked());

    StatusChild<QPushButton>(QStringLiteral("btnByp1"))->click();
    EXPECT_TRUE(Sim().StateCopy().m355Bypassed[0]);
    EXPECT_EQ(StatusChild<QPushButton>(QStringLiteral("btnByp1"))->text(), "Un-Bypass");

    // Back to the state at opening: stay armed, with every zone un-bypassed (an armed panel's
    // bypass map is not sent).
    StatusChild<QPushButton>(QStringLiteral("btnRestorePanel"))->click();
    state = Sim().StateCopy();
    EXPECT_TRUE(state.m355Stay);
    EXPECT_FALSE(state.m355Away);
    EXPECT_EQ(std::count(state.m355Bypassed.begin(), state.m355Bypassed.end(), true), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(M355HostTest, TheFirmware100BuildValidatesItsPanelAndAsksForAPowerCycleAfterASend) {
    // The version the simulator's firmware-1.00 panel answers.
    const std::string version =
        panelsim::MakePanelState(panelsim::PanelModel::M355, "1.00").m355Version;
    Sim().WithState([&](PanelState& s) { s.m355Version = version; });
    GUIWrapper::CGUIWrapper& plugin = Open(M355Account("M355100"));
    EXPECT_EQ(plugin.SupportsNUBOConnection(), 0);
    Connect();
    PanelIdentity identity{};
    ASSERT_EQ(plugin.GetPanelID(&identity), 1);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_DONE);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_DONE);
    EXPECT_EQ(boxes.Last().caption, "Reset Required");
    EXPECT_EQ(boxes.Last().text,
              "Please note, this DARU355 panel requires a power cycle (power off/on) for the "
              "settings to take effect.");
}

TEST_F(M355HostTest, The102BuildRefusesAnotherPanelVersion) {
    Sim().WithState([](PanelState& s) { s.m355Version = "1.01"; });
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    PanelIdentity identity{};
    ASSERT_EQ(plugin.GetPanelID(&identity), 1);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 0);
    EXPECT_EQ(boxes.Last().caption, "Incompatible panel version.");
    EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("current panel version is 1.01.")));
    // A send without the power-cycle notice in this build.
    boxes.Clear();
    ASSERT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_DONE);
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testhost
