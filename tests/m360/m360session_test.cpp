// The M360 module through the test host against the simulator's M360 on a pseudo-terminal:
// start-up, connect, login and identity, full and partial receive, send and read back, the
// status window's commands, and a host image shorter than the panel's. The modules run in
// simulated time; the road of a connect and full receive runs on the real clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/eventlog/logbytes.h"
#include "tests/host/pluginhost.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/host/simulatorpeer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/m360/m360testimage.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {
namespace {

using panelsim::PanelState;

// SetUp programs the simulated panel with these two codes and Connect logs in with them, so both
// sides of the login always change together.
constexpr char kDownload[] = "1234";
constexpr char kInstaller[] = "5678";
// Valid addresses run from 0 to 700; tests that check the far end of the image use address 700.
constexpr int32_t kImageLength = 701;

// Leaves initialImage unset, and tests that need particular bytes fill it on their own copy before
// calling Open.
HostAccount M360Account() {
    HostAccount account;
    account.moduleTag = "M360100";
    account.panelName = u"M360";
    account.model = "M360";
    account.firmware = "1.00";
    account.imageLength = kImageLength;
    // A page button stays disabled unless its key is granted, and a click on a disabled button
    // does nothing, so the test that clicks btnUsers depends on AM_USERSET being here.
    account.pageKeys = {u"AM_SYSSET",  u"AM_ZONESET",  u"AM_OUTPUTSSET",
                        u"AM_USERSET", u"AM_COMMSSET", u"AM_REPORTSET"};
    return account;
}

class M360SessionTest : public panelsim::PanelSimulatorTest {
protected:
    // The image goes in before the codes because it covers all 701 addresses, including 136-139
    // and 604-607 where the installer and download codes sit. The other order would overwrite the
    // codes that Connect logs in with.
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M360);
        const std::vector<uint8_t> image = testing::M360PagesImage(7);
        std::copy(image.begin(), image.end(), options.state.eeprom.begin());
        SetPanelCodes(options.state, {kDownload, kInstaller});
        // Newest first, as the panel's ring sends it; the rest of the ring is empty.
        using namespace corvane::eventlog::testing;
        // The event-log test expects exactly these two entries in this order, shown as OPEN - USER
        // and then POWER UP.
        options.state.eventLog = Padded(
            Join({Dated(26, 3, 14, 11, 0, 0, 2, 1, 3), Dated(26, 3, 14, 8, 0, 0, 47)}), 9000, 0xFF);
        StartSimulator(std::move(options));
        // Takes the running simulator, so it has to follow StartSimulator.
        TiePausesToSimulator(moduleTime_, Sim());
    }

    // The order matters: the plug-in disconnects while host and simulator are both still alive,
    // then the host goes, then the simulated clock lets go of its peer, and only then does the
    // base fixture tear down.
    void TearDown() override {
        if (host_ != nullptr && connected_) {
            host_->Plugin().DisconnectPanel();
        }
        host_.reset();
        moduleTime_.SetPeerQuiet(nullptr);
        PanelSimulatorTest::TearDown();
    }

    // The returned plug-in belongs to host_, so a second Open or a reset of host_ leaves the
    // earlier reference dangling. The checks are EXPECT because ASSERT needs a function that
    // returns void.
    GUIWrapper::CGUIWrapper& Open(HostAccount account = M360Account()) {
        host_ = std::make_unique<PluginHost>(std::move(account));
        EXPECT_EQ(host_->Initialise(), 1);
        host_->Panel().show();
        EXPECT_EQ(host_->Plugin().DisplayGUI(), 1);
        return host_->Plugin();
    }

    // Runs the host's sequence: connect, authenticate, hide the connect status, then report the
    // connection. A failed ASSERT returns from here only, and connected_ then stays false so
    // TearDown does not disconnect a session that never came up.
    void Connect() {
        port_ = DevicePath();
        params_ = PanelConnectionParams{};
        params_.directLink = 1;
        // The struct holds only a pointer into port_, so the string is a member like params_ and
        // outlives this call.
        params_.port = port_.c_str();
        params_.baudRate = 19200;
        GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
        ASSERT_EQ(plugin.ConnectPanel(&params_), PANEL_CONNECT_OK);
        KeepAliveHandle* keepAlive = nullptr;
        // Authenticate takes the download code first, while GetPanelCodes in the tests below gives
        // the installer code first; swapping them here fails the login.
        ASSERT_EQ(plugin.Authenticate(kDownload, kInstaller, &keepAlive), PANEL_AUTH_ACCEPTED);
        EXPECT_NE(keepAlive, nullptr);
        plugin.HideConnectStatus();
        plugin.ConnectedToPanel(0);
        connected_ = true;
    }

    // Cut to the first 701 bytes of a copy of the simulator's memory, so that it compares directly
    // with CurrentImage(kImageLength).
    std::vector<uint8_t> PanelImage() {
        const PanelState state = Sim().StateCopy();
        return {state.eeprom.begin(), state.eeprom.begin() + kImageLength};
    }

    // Takes the section key without its affixes: "SystemTimers" finds chkUpdateSystemTimersTab.
    // The box has to be ticked before a transfer is started with 1 as its first argument.
    void Tick(const char* section) {
        auto* box = host_->Panel().findChild<QCheckBox*>(
            QStringLiteral("chkUpdate%1Tab").arg(QString::fromLatin1(section)));
        ASSERT_NE(box, nullptr) << section;
        box->setChecked(true);
    }

    // Searches the application's top-level windows by object name on every call, so no pointer is
    // kept between commands. The result is null when the status window is not open or has no child
    // of that name and type.
    template <typename T>
    T* StatusChild(const char* name) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmPanelStatusM360")) {
                return top->findChild<T*>(QString::fromLatin1(name));
            }
        }
        return nullptr;
    }

    SimulatedModuleTime moduleTime_;
    // Built from moduleTime_, so it must be declared after it, and it is destroyed before it. It
    // is optional so that a derived fixture can withdraw the simulated clock.
    std::optional<OfferedModuleClock> offered_{std::in_place, moduleTime_};
    std::unique_ptr<PluginHost> host_;
    std::string port_;
    PanelConnectionParams params_{};
    bool connected_ = false;
};

// The same, with the modules on the real clock.
class M360RealClockSessionTest : public M360SessionTest {
protected:
    // The constructor runs before SetUp and before any test opens a host, so the modules never see
    // the simulated clock.
    M360RealClockSessionTest() { offered_.reset(); }
};

// The time check is a lower bound only, since a slow machine can lengthen the connect but nothing
// should shorten it.
TEST_F(M360RealClockSessionTest, ConnectsValidatesAndReceivesThePanelsImage) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    const auto start = std::chrono::steady_clock::now();
    Connect();
    // The pauses after the login (0.5 s) and after connecting (1 s) passed on the real clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // An empty list shows that no pause went through the simulated clock, so the time measured
    // above was really spent waiting.
    EXPECT_TRUE(moduleTime_.Pauses().empty());
    PanelIdentity identity{};
    ASSERT_EQ(plugin.GetPanelID(&identity), 1);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 1);
    EXPECT_TRUE(boxes.Boxes().empty());

    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    EXPECT_EQ(host_->CurrentImage(kImageLength), PanelImage());
    // The M360 has no door cards: the question is answered, not thrown across the export.
    EXPECT_EQ(plugin.isDorvoCardsSelected(), 0);
}

// The account starts as zeros, so a byte that was not fetched still reads 0. The panel's free
// addresses hold the step 7 pattern: address 537 holds 537 * 7 + 3 = 3762, stored as 178, and
// would show at once if it were received.
TEST_F(M360SessionTest, PartialReceiveFetchesOnlyTheTickedSections) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    Tick("SystemTimers");
    // A first argument of 1 asks for the ticked sections only; 0 moves the whole image.
    ASSERT_EQ(plugin.ReadEEPROMData(1, 0), 1);
    const std::vector<uint8_t> image = host_->CurrentImage(kImageLength);
    const std::vector<uint8_t> panel = PanelImage();
    // These lie in the three runs of the timers section, 146-148, 538-541 and 600-603. The next
    // loop checks the address on either side of each run, which catches a range that is one too
    // long.
    for (int32_t address : {146, 147, 148, 538, 539, 541, 600, 603}) {
        EXPECT_EQ(image[std::size_t(address)], panel[std::size_t(address)]) << address;
    }
    for (int32_t address : {145, 149, 537, 542, 599, 604, 0, 700}) {
        EXPECT_EQ(image[std::size_t(address)], 0) << "unticked address " << address;
    }
    EXPECT_EQ(plugin.AreCodesSelected(), 0);
}

// The answer is 0 with one message box, and the image is compared with a copy taken beforehand to
// show that nothing was received.
TEST_F(M360SessionTest, PartialReadWithNothingTickedAsksForASectionWithoutTouchingThePanel) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    const std::vector<uint8_t> before = host_->CurrentImage(kImageLength);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ReadEEPROMData(1, 0), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().caption, QStringLiteral("Data Read Error."));
    EXPECT_EQ(boxes.Last().text,
              QStringLiteral("No partial transfer check boxes have been ticked. Please tick one "
                             "and try again."));
    EXPECT_EQ(host_->CurrentImage(kImageLength), before);
}

// The send changes the panel's codes from those used at login, and the read that follows still
// works over the same connection.
TEST_F(M360SessionTest, SendThenReadBackKeepsTheImageAndTheCodes) {
    HostAccount account = M360Account();
    account.initialImage = testing::M360PagesImage(13);
    const uint8_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8};  // installer 136-139, download 604-607
    std::copy(codes, codes + 4, account.initialImage.begin() + 136);
    std::copy(codes + 4, codes + 8, account.initialImage.begin() + 604);
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Connect();
    ASSERT_EQ(plugin.WriteEEPROMData(0, 0), 1);
    EXPECT_EQ(PanelImage(), account.initialImage);

    // Changes one byte behind the plug-in's back, from 6 to 9. Without it the read-back could pass
    // by simply keeping the image that was sent.
    Sim().WithState([](PanelState& s) { s.eeprom[605] = 9; });
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    std::vector<uint8_t> expected = account.initialImage;
    expected[605] = 9;
    const std::vector<uint8_t> image = host_->CurrentImage(kImageLength);
    EXPECT_EQ(image, expected);

    // Room for four digits and the terminating zero.
    char installer[5] = {};
    char download[5] = {};
    plugin.GetPanelCodes(installer, download, image.data());
    const auto digit = [&](int a) { return char('0' + image[std::size_t(a)]); };
    EXPECT_EQ(std::string(installer),
              std::string({digit(136), digit(137), digit(138), digit(139)}));
    // The download digits are taken from addresses 605, 604, 607 and 606 in that order. With 5, 9,
    // 7, 8 at 604-607 the code reads "9587", while the installer code at 136-139 reads straight
    // through as "1234".
    EXPECT_EQ(std::string(download), std::string({'9', digit(604), digit(607), digit(606)}));
}

// The M360's log is read into the shared event-log window and named from the M360's own tables.
TEST_F(M360SessionTest, TheEventLogIsReadAndShownWithNamedEvents) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    std::vector<EventLog> events;
    EventLogWindowArgs args{};
    args.size = sizeof args;
    args.version = EVENT_LOG_WINDOW_ARGS_VERSION;
    args.events = &events;
    args.accountSeq = 7;
    args.connected = 1;
    args.clientName = "Client";
    args.panelName = "M360";
    args.firmwareVersion = "1.00";
    args.panelVersion = "1.00";
    args.userName = "admin";
    args.accountCode = "C-1";
    plugin.ShowEventLogWindow(&args);
    QWidget* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The visibility check skips a hidden window of the same name.
        if (widget->objectName() == QStringLiteral("frmEventLogVela") && widget->isVisible()) {
            viewer = widget;
        }
    }
    ASSERT_NE(viewer, nullptr);
    testkit::MessageBoxRecorder boxes;
    // The receive is finished when click() returns, so the list can be read straight away.
    viewer->findChild<QPushButton*>(QStringLiteral("btnreceiveLog"))->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    auto* list = viewer->findChild<QTreeWidget*>(QStringLiteral("lvwEvents"));
    std::vector<std::string> names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Column 4 holds the event's name.
        names.push_back(list->topLevelItem(i)->text(4).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OPEN - USER", "POWER UP"}));
    viewer->close();
}

// The users page writes a backward-compatible account's download code the other way round; the
// code read-back takes the digits in the panel's one fixed order whatever the account, as the
// panel reads them at login.
TEST_F(M360SessionTest, TheCodesReadBackInThePanelsFixedOrder) {
    // Written normally, "1234" puts 1, 2, 3, 4 at 605, 604, 607, 606 and reads back unchanged. A
    // backward-compatible account puts 1 at 607, 2 at 606, 3 at 605 and 4 at 604, so the same
    // fixed reading order gives "3412". The installer code is the same either way.
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward);
        HostAccount account = M360Account();
        account.initialImage = testing::M360PagesImage(3);
        account.backwardCompatible = backward;
        GUIWrapper::CGUIWrapper& plugin = Open(account);
        // The users page is built when its button is first clicked.
        auto* users = host_->Panel().findChild<QPushButton*>(QStringLiteral("btnUsers"));
        ASSERT_NE(users, nullptr);
        users->click();
        for (const auto& [name, text] :
             {std::pair{"txtDownloadCode", "1234"}, std::pair{"txtInstallerCode", "5678"}}) {
            auto* edit = host_->Panel().findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->setText(QString::fromLatin1(text));
        }
        const std::vector<uint8_t> image = host_->CurrentImage(kImageLength);
        EXPECT_EQ(image[backward ? 607 : 605], 1);
        char installer[5] = {};
        char download[5] = {};
        plugin.GetPanelCodes(installer, download, image.data());
        EXPECT_STREQ(installer, "5678");
        EXPECT_STREQ(download, backward ? "3412" : "1234");
        // Destroys this host before the next pass opens another, so two hosts never exist at once.
        host_.reset();
    }
}

TEST_F(M360SessionTest, ACancelledSendAnswersCancelledNotDone) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    // Slows the writes so that the send is still running when the timer finds the status box.
    Sim().Faults().Add(panelsim::FaultRule{"eeprom-write", panelsim::FaultKind::Delay, 0,
                                           std::chrono::milliseconds(100), 0, -1});
    // The cancel flag goes up once the send shows its status, as the status box's button raises it.
    QTimer user;
    // The send blocks this test, so the timer can only fire if the plug-in processes events during
    // the transfer. It polls because the status box is not visible until the send has begun.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* status = host_->Panel().findChild<QFrame*>(QStringLiteral("pnlStatus"));
        if (status != nullptr && status->isVisible()) {
            emit status->findChild<QPushButton*>(QStringLiteral("btnCancel"))->clicked();
            // Stops the polling so that cancel is raised once.
            user.stop();
        }
    });
    user.start(5);
    EXPECT_EQ(plugin.WriteEEPROMData(0, 0), GUI_TRANSFER_CANCELLED);
}

// The account stores 200 bytes, yet the receive must fill all 701, including addresses 200-700
// that the account never had.
TEST_F(M360SessionTest, AShortHostImageReceivesTheWholePanel) {
    HostAccount account = M360Account();
    account.imageLength = 200;  // a new account stored few locations
    account.initialImage = testing::M360PagesImage(1);
    account.initialImage.resize(200);
    account.initialImage[199] = 1;  // user 1's code 0001
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    // Before any transfer the short image sits in a zero-filled whole image.
    std::vector<uint8_t> before = host_->CurrentImage(kImageLength);
    EXPECT_EQ(before[199], 1);
    EXPECT_EQ(before[700], 0);
    Connect();
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    EXPECT_EQ(host_->CurrentImage(kImageLength), PanelImage());
}

// A receive that fails at any block leaves the account's image as it was: no mix of the panel's
// blocks and the account's.
TEST_F(M360SessionTest, AReceiveThatFailsPartWayLeavesTheImageAsItWas) {
    HostAccount account = M360Account();
    account.initialImage = testing::M360PagesImage(5);
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Connect();
    const std::vector<uint8_t> before = host_->CurrentImage(kImageLength);
    // The skip values 0, 2 and 4 let the fault strike at the first block and also after some
    // blocks have already arrived, which is where a partly updated image could appear.
    const panelsim::FaultRule faults[] = {
        {"eeprom-read", panelsim::FaultKind::BadCheck, 0, {}, 0, -1},
        {"eeprom-read", panelsim::FaultKind::BadCheck, 0, {}, 2, -1},
        {"eeprom-read", panelsim::FaultKind::Silence, 0, {}, 4, -1},
    };
    for (const panelsim::FaultRule& fault : faults) {
        SCOPED_TRACE(fault.skip);
        // Removes the previous rule, which would otherwise strike first and hide the one under
        // test.
        Sim().Faults().Clear();
        Sim().Faults().Add(fault);
        // The failure reaches the host as an exception, not as a return value. All three faults
        // run over one connection without a new login.
        EXPECT_THROW(plugin.ReadEEPROMData(0, 0), std::exception);
        EXPECT_EQ(host_->CurrentImage(kImageLength), before);
    }
}

// Each command is checked in the simulator's own state right after the click, so the click must
// finish the exchange before it returns.
TEST_F(M360SessionTest, StatusWindowArmsDisarmsAndBypasses) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Sim().WithState([](PanelState& s) {
        s.awayArmed = 0;
        s.stayArmed = 0;
        s.bypassed.fill(0);
        // Bit n - 1 of the first byte stands for zone n: 0x04 is zone 3 and 0x01 is zone 1.
        s.bypassed[0] = 0x04;  // zone 3
    });
    Connect();
    ASSERT_EQ(plugin.DisplayPanelStatus(), 1);
    ASSERT_NE(StatusChild<QCheckBox>("chkDisarmed"), nullptr);
    EXPECT_TRUE(StatusChild<QCheckBox>("chkDisarmed")->isChecked());
    EXPECT_TRUE(StatusChild<QCheckBox>("chkZone3")->isChecked());
    EXPECT_EQ(StatusChild<QPushButton>("btnByp3")->text(), QStringLiteral("Un-Bypass"));

    StatusChild<QPushButton>("btnAwayArmAll")->click();
    EXPECT_EQ(Sim().StateCopy().awayArmed & 1, 1);
    EXPECT_TRUE(StatusChild<QCheckBox>("chkAwayArmed")->isChecked());

    StatusChild<QPushButton>("btnDisarmAll")->click();
    EXPECT_EQ(Sim().StateCopy().awayArmed & 1, 0);
    EXPECT_EQ(Sim().StateCopy().stayArmed & 1, 0);

    StatusChild<QPushButton>("btnStayArmAll")->click();
    EXPECT_EQ(Sim().StateCopy().stayArmed & 1, 1);

    // Zone 3 starts bypassed, so the same kind of button clears its bit here and sets the bit of
    // zone 1 below.
    StatusChild<QPushButton>("btnByp3")->click();
    EXPECT_EQ(Sim().StateCopy().bypassed[0] & 0x04, 0);
    StatusChild<QPushButton>("btnByp1")->click();
    EXPECT_EQ(Sim().StateCopy().bypassed[0] & 0x01, 1);
    EXPECT_EQ(StatusChild<QPushButton>("btnByp1")->text(), QStringLiteral("Un-Bypass"));
}

// Calls made before Initialise answer with a failure value and do not throw, and CloseGUI may be
// called both before the start and again after Close.
TEST_F(M360SessionTest, BeforeStartNothingIsAcceptedAndCloseDoesNothing) {
    host_ = std::make_unique<PluginHost>(M360Account());
    KeepAliveHandle* keepAlive = nullptr;
    EXPECT_EQ(host_->Plugin().Authenticate(kDownload, kInstaller, &keepAlive), PANEL_AUTH_NO_REPLY);
    EXPECT_EQ(host_->Plugin().ReadEEPROMData(0, 0), 0);
    host_->Plugin().CloseGUI();
    ASSERT_EQ(host_->Initialise(), 1);
    host_->Close();
    host_->Plugin().CloseGUI();
}

}  // namespace
}  // namespace corvane::testhost
