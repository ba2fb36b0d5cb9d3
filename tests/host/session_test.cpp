// A plug-in module driven through the host proxy against the panel simulator on a
// pseudo-terminal: connect and login, image transfers in full and by section, cards, hub
// remotes, status, clock, a cancelled receive and a line that drops mid-transfer. The modules run
// in simulated time; the road of a send and its read back runs on the real clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/host/hostsessionfixture.h"
#include "tests/host/pluginhost.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {
namespace {

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelState;

// Both codes go to the fixture and into the simulated panel, and the two sides must agree for the
// login to work.
constexpr char kDownload[] = "1234";
constexpr char kInstaller[] = "123456";
constexpr int32_t kBuildImageLength = 6621;
// Remotes of hub n start at 416 * n in the block; 416 bytes are 16 records of 26.
constexpr int32_t kHubBytes = 416;
// Card records of 9 bytes fill the block from address 0, and 1152 bytes hold 128 of them. The
// names start here, 30 bytes apart, in the same order as the cards.
constexpr int32_t kCardNameOffset = 1152;

class HostSessionTest : public HostSessionFixture {
protected:
    HostSessionTest() : HostSessionFixture(kDownload, kInstaller) {}

    // The first door and the hubs are switched on for the card and hub tests. The state is moved
    // into the simulator at the end, so a test changes it later through Sim().WithState.
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        options.state.doors[0].enrolled = true;
        for (auto& hub : options.state.hubs) {
            hub.present = true;
        }
        SetPanelCodes(options.state, {kDownload, kInstaller});
        StartPanel(std::move(options));
    }

    // Needs Open to have run, since the window is looked up under the host's panel. The callers
    // use the result unchecked.
    QWidget* MainWindow() {
        return host_->Panel().findChild<QWidget*>(QStringLiteral("frmV90Main"));
    }
};

// The same, with the modules on the real clock.
class HostRealClockSessionTest : public HostSessionTest {
protected:
    // Done in the constructor, so it takes effect before SetUp starts the panel and before a
    // plug-in is opened.
    HostRealClockSessionTest() { offered_.reset(); }
};

TEST_F(HostSessionTest, FullReceiveIntoAShortHostImageGivesThePanelsImage) {
    HostAccount account;
    account.imageLength = 700;  // the host stored less than a panel holds
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Sim().WithState([this](PanelState& s) {
        for (std::size_t i = 0; i < s.eeprom.size(); ++i) {
            // The byte wraps at 256, so address 36 holds 253 and address 37 holds 4. The values
            // repeat after 256 bytes, which makes data stored at a slightly wrong address show up.
            s.eeprom[i] = uint8_t(i * 7 + 1);
        }
        ClearSettingsPageLocations(s.eeprom, host_->Rows());
        // Set last, because the pattern and the clearing have just overwritten the memory.
        SetPanelCodes(s, {kDownload, kInstaller});
    });
    Connect();
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    // Compares 6621 bytes although the host offered 700: the plug-in has to keep the full image
    // itself.
    EXPECT_EQ(host_->CurrentImage(kBuildImageLength), PanelMemory(kBuildImageLength));
    // The host's own buffer is left to the host.
    EXPECT_TRUE(std::all_of(host_->Image().begin(), host_->Image().end(),
                            [](uint8_t b) { return b == 0; }));
}

TEST_F(HostSessionTest, PartialReceiveFetchesOnlyTheTickedSections) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    const int32_t zoneTimer = AddressOf(10);
    const int32_t keypadOption = AddressOf(251);
    const int32_t comms = AddressOf(40);
    // Three different values over an image that starts at zero: a 0 found later means the location
    // was not fetched, and a mix-up between locations shows too.
    Sim().WithState([&](PanelState& s) {
        s.eeprom[std::size_t(zoneTimer)] = 0x42;
        s.eeprom[std::size_t(keypadOption)] = 0x43;
        s.eeprom[std::size_t(comms)] = 0x44;
    });
    Connect();
    Tick("ZoneTimers");
    Tick("KeypadOptions", "btnKeypads");
    // A first argument of 1 asks for the ticked sections, 0 for the whole image.
    ASSERT_EQ(plugin.ReadEEPROMData(1, 0), 1);
    const std::vector<uint8_t> image = host_->CurrentImage(kBuildImageLength);
    EXPECT_EQ(image[std::size_t(zoneTimer)], 0x42);
    EXPECT_EQ(image[std::size_t(keypadOption)], 0x43);
    EXPECT_EQ(image[std::size_t(comms)], 0x00) << "an unticked section was read";
}

TEST_F(HostRealClockSessionTest, SendThenReadBackKeepsTheImage) {
    HostAccount account;
    account.imageLength = kBuildImageLength;
    account.initialImage = DecimalPattern(kBuildImageLength);
    ClearSettingsPageLocations(account.initialImage, FixtureRows(account.model, account.firmware));
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    const auto start = std::chrono::steady_clock::now();
    Connect();
    // The pauses after the login (0.5 s) and after connecting (1 s) passed on the real clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_TRUE(moduleTime_.Pauses().empty());
    ASSERT_EQ(plugin.WriteEEPROMData(0, 0), 1);
    // Compared with the image the test made, not with the plug-in's current one, so a change made
    // while the pages stored it would be noticed as well.
    EXPECT_EQ(PanelMemory(kBuildImageLength), account.initialImage);

    // One byte changed at the panel proves that the read fetches data: without it, an image merely
    // kept from the send would pass.
    Sim().WithState([](PanelState& s) { s.eeprom[100] = 0x99; });
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    std::vector<uint8_t> expected = account.initialImage;
    expected[100] = 0x99;
    EXPECT_EQ(host_->CurrentImage(kBuildImageLength), expected);
}

TEST_F(HostSessionTest, PartialSendWithNothingTickedAsksForASection) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    // Ticks a box first so that SetPartialCheckBoxes(0) has one to clear; the send then meets a
    // page whose box exists but is unticked.
    Tick("ZoneTimers");
    plugin.SetPartialCheckBoxes(0);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.WriteEEPROMData(1, 0), 0);
    EXPECT_EQ(boxes.Last().caption, QStringLiteral("Data Write Error"));
    EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral("No partial transfer check boxes")));
    // A full transfer always has its block and never asks.
    EXPECT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    // Still the one message from the refused send, so the full read added none.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(HostSessionTest, CardsTravelBothWaysAndKeepTheirNamesByNumber) {
    const panelsim::CardRecord card{0x00, 0x00, 0x12, 0x34, 1, 2, 3, 4, 5};
    HostAccount account;
    account.initialDorvoBlock.assign(5352, 0);
    std::copy(card.begin(), card.end(), account.initialDorvoBlock.begin());
    // Copies 14 characters without a terminator; the zeros already in the block end the name.
    std::memcpy(account.initialDorvoBlock.data() + kCardNameOffset, "Front door fob", 14);
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Connect();
    ASSERT_EQ(plugin.WriteDorvoCardData(0), 1);
    // The panel keeps the card under its number.
    const std::vector<panelsim::CardRecord> enrolled = Sim().StateCopy().doors[0].cards;
    ASSERT_EQ(enrolled.size(), 1u);
    // Compares the first four bytes, which are the card's number.
    EXPECT_TRUE(std::equal(card.begin(), card.begin() + 4, enrolled[0].begin()));

    // The panel now lists a card the block does not know before the known one.
    // Byte 4 of a card record is always 0: the cards page writes it so on every store.
    const panelsim::CardRecord stranger{0x00, 0x00, 0x55, 0x66, 0, 9, 9, 9, 9};
    // Puts the known card second, so its record moves from byte 0 to byte 9 and its name has to
    // follow from 1152 to 1182.
    Sim().WithState([&](PanelState& s) { s.doors[0].cards = {stranger, card}; });
    ASSERT_EQ(plugin.ReadDorvoCardData(0), 1);
    const std::vector<uint8_t> block = host_->CurrentDorvoBlock();
    EXPECT_TRUE(std::equal(stranger.begin(), stranger.end(), block.begin()));
    EXPECT_TRUE(std::equal(card.begin(), card.end(), block.begin() + 9));
    // Built with a fixed length of 14, so zero bytes stay in the string and an empty name compares
    // equal to 14 of them.
    const auto name = [&](int index) {
        return std::string(
            reinterpret_cast<const char*>(block.data()) + kCardNameOffset + 30 * index, 14);
    };
    EXPECT_EQ(name(1), "Front door fob");
    // The new card must not inherit the name that stood in the first place before the read.
    EXPECT_EQ(name(0), std::string(14, '\0'));
}

TEST_F(HostSessionTest, HubRemotesTravelBothWays) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    ASSERT_EQ(plugin.BiDiReadData(0), 1);
    std::vector<uint8_t> block = host_->CurrentSkyra2Block();
    // Covers four hubs, 1664 of the block's 2113 bytes.
    EXPECT_TRUE(std::all_of(block.begin(), block.begin() + 4 * kHubBytes,
                            [](uint8_t b) { return b == 0; }));
    Sim().WithState([](PanelState& s) {
        // Fills the second hub, not the first, so a wrong hub offset cannot pass: its remotes
        // belong at bytes 416 to 831.
        for (std::size_t i = 0; i < s.hubs[1].remotes.size(); ++i) {
            s.hubs[1].remotes[i] = uint8_t(i + 1);
        }
    });
    ASSERT_EQ(plugin.BiDiReadData(0), 1);
    block = host_->CurrentSkyra2Block();
    const PanelState state = Sim().StateCopy();
    EXPECT_TRUE(std::equal(state.hubs[1].remotes.begin(), state.hubs[1].remotes.end(),
                           block.begin() + kHubBytes));

    // Cleared at the panel, then written back from the plug-in's block.
    Sim().WithState([](PanelState& s) { s.hubs[1].remotes.fill(0); });
    ASSERT_EQ(plugin.BiDiWriteData(0), 1);
    // The order of bytes 5 and 6 on the wire is the library's business; the rest of every
    // record arrives as it is.
    const auto written = Sim().StateCopy().hubs[1].remotes;
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Position within a 26-byte record: in the third record, which starts at 52, bytes 57 and
        // 58 are skipped.
        if (i % 26 != 5 && i % 26 != 6) {
            EXPECT_EQ(written[i], state.hubs[1].remotes[i]) << "byte " << i;
        }
    }

    // A read that fails part-way leaves the block as it was, not part panel and part block.
    const std::vector<uint8_t> kept = host_->CurrentSkyra2Block();
    // Every hub now differs from the block, so whichever part was read before the failure would
    // show if it were kept.
    Sim().WithState([](PanelState& s) {
        for (auto& hub : s.hubs) {
            hub.remotes.fill(0x77);
        }
    });
    Sim().Faults().Add(FaultRule{"remotes-read", FaultKind::BadCheck, 0, {}, 2, -1});
    EXPECT_THROW(plugin.BiDiReadData(0), std::exception);
    EXPECT_EQ(host_->CurrentSkyra2Block(), kept);
}

TEST_F(HostSessionTest, StatusAndClock) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Sim().WithState([](PanelState& s) { s.awayArmed = 0x01; });
    Connect();
    EXPECT_EQ(plugin.DisplayPanelStatus(), 1);

    // The five values all differ, so two swapped fields would be caught.
    const PanelDateTime set{10, 30, 15, 6, 2026};
    ASSERT_EQ(plugin.SetPanelDateTime(&set), 1);
    // Looks at the simulator's own clock before reading back through the plug-in; otherwise
    // matching mistakes in setting and getting could cancel out.
    const panelsim::PanelClock clock = Sim().StateCopy().clock;
    EXPECT_EQ(clock.hour, 10);
    EXPECT_EQ(clock.minute, 30);
    EXPECT_EQ(clock.day, 15);
    EXPECT_EQ(clock.month, 6);
    EXPECT_EQ(clock.year, 2026);
    PanelDateTime read{};
    ASSERT_EQ(plugin.GetPanelDateTime(&read), 1);
    EXPECT_EQ(read.hour, 10);
    EXPECT_EQ(read.month, 6);
}

TEST_F(HostSessionTest, ConnectedPanelIsValidatedAgainstTheBuild) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    PanelIdentity identity{};
    ASSERT_EQ(plugin.GetPanelID(&identity), 1);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 1);
    EXPECT_TRUE(boxes.Boxes().empty());

    // A panel that reports another firmware is refused with the validator's message.
    std::memcpy(identity.text + PANEL_IDENTITY_VERSION_OFFSET, "2.70", 4);
    // The changed version is in the test's copy of the identity; the simulated panel itself still
    // reports its own.
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().flags & 0xF0u, 0x10u);  // the error icon
}

TEST_F(HostSessionTest, FirmwareUploadReachesTheBootLoader) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Sim().WithState([](PanelState& s) { s.bootLoaderActive = true; });
    // Fills the parameters by hand instead of calling Connect(). They hold a pointer into port_,
    // so that string must stay unchanged while they are in use.
    port_ = DevicePath();
    params_ = PanelConnectionParams{};
    params_.directLink = 1;
    params_.directOnly = 1;
    params_.port = port_.c_str();
    params_.baudRate = 19200;
    ASSERT_EQ(plugin.ConnectPanel(&params_), PANEL_CONNECT_OK);
    connected_ = true;

    std::vector<uint8_t> firmware(1000);
    for (std::size_t i = 0; i < firmware.size(); ++i) {
        firmware[i] = uint8_t(i * 13);
    }
    // The process number keeps test programs running at the same time from sharing the file.
    const QString file =
        QDir(QDir::tempPath())
            .filePath(
                QStringLiteral("corvane-host-%1.enc").arg(QCoreApplication::applicationPid()));
    {
        // The scope closes the file, and so writes it out, before the plug-in opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(firmware.data()), qint64(firmware.size()));
    }
    testkit::MessageBoxRecorder boxes;
    testkit::ModalDialogDriver driver;
    int progressMaximum = 0;
    int progressValue = 0;
    // Both handlers are registered before BootloadPanel, which does not return until its window
    // closes. The click on FileOpenBtn brings up the chooser that the second handler answers, so a
    // file is selected before the upload begins.
    driver.Expect([&](QWidget* window) {
        testkit::ModalDialogDriver::ClickButton(window, QStringLiteral("FileOpenBtn"));
        testkit::ModalDialogDriver::ClickButton(window, QStringLiteral("BeginBootloadBtn"));
        // Read while the window is still open; the values are copied out for the checks after it
        // has closed.
        auto* bar = window->findChild<QProgressBar*>(QStringLiteral("BootloadProgress"));
        progressMaximum = bar->maximum();
        progressValue = bar->value();
        testkit::ModalDialogDriver::ClickButton(window, QStringLiteral("CancelBootloadBtn"));
    });
    driver.Expect([&](QWidget* chooser) {
        auto* dialog = qobject_cast<QFileDialog*>(chooser);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(file);
        testkit::ModalDialogDriver::Accept(dialog);
    });
    plugin.BootloadPanel();
    QFile::remove(file);

    // The panel may finish taking in the data after the window has closed, so this waits up to
    // five seconds.
    ASSERT_TRUE(Sim().WaitFor([](const PanelState& s) { return s.firmwareComplete; },
                              std::chrono::seconds(5)));
    const std::vector<uint8_t> received = Sim().StateCopy().firmware;
    // The panel may hold more bytes than the file had; the first 1000 must match.
    ASSERT_GE(received.size(), firmware.size());
    EXPECT_TRUE(std::equal(firmware.begin(), firmware.end(), received.begin()));
    EXPECT_GT(progressMaximum, 0);
    EXPECT_EQ(progressValue, progressMaximum);
    EXPECT_TRUE(driver.UnexpectedDialogs().isEmpty());
}

TEST_F(HostSessionTest, CancelledReceiveIsReportedAsCancelledAndKeepsTheCards) {
    // The block knows one card, which the cancelled read must neither empty nor replace.
    HostAccount account;
    account.initialDorvoBlock.assign(5352, 0);
    const panelsim::CardRecord card{0x00, 0x00, 0x12, 0x34, 0, 2, 3, 4, 5};
    std::copy(card.begin(), card.end(), account.initialDorvoBlock.begin());
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Connect();
    const std::vector<uint8_t> cardsBefore = host_->CurrentDorvoBlock();
    // These forty cards have another number than the known one, so even one of them stored in the
    // block would break the comparison below.
    Sim().WithState([](PanelState& s) {
        s.doors[0].cards.assign(40, panelsim::CardRecord{0, 0, 0x10, 0x01, 1, 1, 1, 1, 1});
    });
    // The delay keeps the read going long enough for the timer to press Cancel.
    Sim().Faults().Add(
        FaultRule{"cards-read", FaultKind::Delay, 0, std::chrono::milliseconds(200), 0, -1});
    // The user presses Cancel on the status panel as soon as it offers it.
    QTimer user;
    // The read blocks this thread, so the timer can fire only because events are still handled
    // during the transfer.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* status = MainWindow()->findChild<QFrame*>(QStringLiteral("pnlStatus"));
        auto* cancel = status->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        if (status->isVisible() && cancel->isEnabled()) {
            cancel->click();
            // Stops after one press, so the second read below is not cancelled too.
            user.stop();
        }
    });
    user.start(5);
    // 2 stands for cancelled, apart from the 1 of a finished transfer.
    EXPECT_EQ(plugin.ReadDorvoCardData(0), 2);
    EXPECT_EQ(host_->CurrentDorvoBlock(), cardsBefore);
    // The cancel flag is cleared again: the next transfer runs to its end.
    Sim().Faults().Clear();
    EXPECT_EQ(plugin.ReadDorvoCardData(0), 1);
}

TEST_F(HostSessionTest, LineDroppedMidTransferEndsInTheTransfersError) {
    GUIWrapper::CGUIWrapper& plugin = Open();
    Connect();
    Sim().Faults().Add(
        FaultRule{"eeprom-read", FaultKind::DropLine, 5, std::chrono::milliseconds(0), 3, 1});
    // Caught by hand because the message matters too. An exception of another type leaves the test
    // body and fails it.
    try {
        plugin.ReadEEPROMData(0, 0);
        FAIL() << "a dropped line must fail the transfer";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("could not be retrieved from the panel"),
                  std::string::npos)
            << error.what();
    }
    // The window is usable again.
    auto* status = MainWindow()->findChild<QFrame*>(QStringLiteral("pnlStatus"));
    // Qt reports a widget as visible only when its parents are shown as well, so the next check
    // covers the window around MainPanel too.
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(MainWindow()->findChild<QFrame*>(QStringLiteral("MainPanel"))->isVisible());
}

}  // namespace
}  // namespace corvane::testhost
