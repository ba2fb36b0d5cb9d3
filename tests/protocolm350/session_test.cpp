// Whole M350 sessions over the transport module against the simulated panel behind its modem.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "protocol/kestocommswrapper.h"
#include "protocol/qorm350/blocktext.h"
#include "protocol/qorm350/blocktransfer.h"
#include "protocol/qorm350/connection.h"
#include "protocol/qorm350/operations.h"
#include "tests/panelsim/panelsimfixture.h"
#include "tests/protocolm350/m350testing.h"

namespace corvane::protocol::m350 {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kImageBlocks = 65;

std::vector<std::pair<std::string, int32_t>> g_reports;

uint8_t RecordReport(const char* text, int32_t position) {
    g_reports.emplace_back(text, position);
    return 0;
}

// The simulated modem answers in real time on its pseudo-terminal while the modem's pauses keep
// the manual time. On a real line the pause after the hang-up outlasts the modem's answer, so the
// purge that precedes the dial clears it. Here the pause after the dial's hang-up (the first of a
// test: each test dials once) waits, in real time and bounded, until the answer has reached the
// PC's side of the line.
class ModemPaceClock final : public platform::Clock {
public:
    explicit ModemPaceClock(platform::ManualClock& manual) : manual_(manual) {}
    void Watch(panelsim::Simulator& simulator) { simulator_ = &simulator; }

    TimePoint Now() const override { return manual_.Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return manual_.WallNow(); }
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override {
        const bool result = manual_.Pause(duration, interrupt);
        if (duration == kHangUpPause && simulator_ != nullptr && !dialHungUp_) {
            dialHungUp_ = true;
            EXPECT_TRUE(AnswerReachedThePc()) << "the modem did not answer the hang-up";
        }
        return result;
    }

private:
    // The pause the modem makes after its hang-up command.
    static constexpr platform::Milliseconds kHangUpPause{100};

    bool AnswerReachedThePc() const {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<uint8_t> sent = simulator_->Log().Bytes(panelsim::Direction::ToPc);
            const std::string text(sent.begin(), sent.end());
            // The PC has read nothing yet, so all that was sent waits on its side.
            if (text.find("\r\nOK\r\n") != std::string::npos &&
                simulator_->PendingForPc() >= static_cast<int>(sent.size())) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    platform::ManualClock& manual_;
    panelsim::Simulator* simulator_ = nullptr;
    bool dialHungUp_ = false;
};

// Once it watches a simulator, every pause begins and ends with the line settled: the time a
// pause stands for passes only once the modem has taken what was written before it, since the
// modem judges its escape guard times by when bytes came, and what it answered has reached the
// PC's side before the PC goes on (a purge after a hang-up clears the answer, as on a real line).
class LineSettledClock final : public platform::Clock {
public:
    explicit LineSettledClock(platform::Clock& inner) : inner_(inner) {}
    void Watch(const panelsim::Simulator& simulator) { simulator_ = &simulator; }

    TimePoint Now() const override { return inner_.Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return inner_.WallNow(); }
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override {
        Settle();
        const bool result = inner_.Pause(duration, interrupt);
        Settle();
        return result;
    }

private:
    void Settle() const {
        if (simulator_ != nullptr) {
            simulator_->WaitUntilQuiet(25ms, 2s);
        }
    }

    platform::Clock& inner_;
    const panelsim::Simulator* simulator_ = nullptr;
};

class M350SessionTest : public panelsim::PanelSimulatorTest {
protected:
    void SetUp() override { g_reports.clear(); }

    void TearDown() override {
        library.reset();
        PanelSimulatorTest::TearDown();
    }

    void Start(panelsim::ModemSettings modem = {}) {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M350);
        for (int b = 0; b < panelsim::kM350Locations; ++b) {
            const std::string chars = BlockReadText(b).substr(1, 2) + "Q" + "RSTUVWXYZ"[b % 9];
            std::copy(chars.begin(), chars.end(), options.state.locations[b].begin());
        }
        options.modemSettings = std::move(modem);
        options.clock = &ManualTime();
        // The library sends the codes as the plug-in hands them, reversed.
        SetPanelCodes(options.state, {"1234", "5678"});
        modemClock.Watch(StartSimulator(std::move(options)));
        library = std::make_unique<M350Library>(
            std::make_unique<CKESTOComms_Wrapper>(),
            std::make_unique<CModem>(std::make_unique<CKESTOComms_Wrapper>(), settledModemClock),
            settledClock);
        std::strcpy(params.telephone, "0123456789");
        params.telephoneLength = 10;
        params.port = DevicePath().c_str();
        params.baudRate = 1200;
    }

    // Connected, authenticated and confirmed.
    void Open() {
        ASSERT_EQ(ConnectPanel(*library, params), PANEL_CONNECT_OK);
        ASSERT_EQ(Authenticate(*library, "4321", "8765", nullptr), kAuthAccepted);
        ASSERT_TRUE(Sim().StateCopy().authenticated);
        ConnectedToPanel(*library);
    }

    static std::string Block(const std::vector<uint8_t>& image, int b) {
        return std::string(image.begin() + 4 * b, image.begin() + 4 * b + 4);
    }

    testing::KeepAliveTestClock clock{ManualTime()};
    ModemPaceClock modemClock{ManualTime()};
    LineSettledClock settledClock{clock};
    LineSettledClock settledModemClock{modemClock};
    std::unique_ptr<M350Library> library;
    PanelConnectionParams params{};
};

TEST_F(M350SessionTest, ReadsWritesAndReadsBackTheImage) {
    Start();
    Open();
    char identity[PANEL_IDENTITY_LENGTH] = {};
    ASSERT_TRUE(GetPanelID(*library, identity));
    std::string expected(13, '\0');
    expected.replace(0, 2, "44").replace(5, 3, "350").replace(10, 3, "104");
    EXPECT_EQ(std::string(identity, 13), expected);

    // One keep-alive cycle on the real line.
    clock.PassInterval();
    ASSERT_TRUE(clock.AwaitInterval(2));
    EXPECT_EQ(library->ConnectionState(), kStateIdle);

    std::vector<uint8_t> image(4 * kImageBlocks, 0);
    ASSERT_TRUE(ReadBlocks(*library, image.data(), 0, kImageBlocks, 3, &RecordReport));
    EXPECT_EQ(Block(image, 0x2A), "XQA2");  // wire "2AQX", stored reversed
    EXPECT_EQ(g_reports.size(), static_cast<std::size_t>(kImageBlocks));

    for (int b = 0; b < kImageBlocks; ++b) {
        const std::string chars = "W" + std::to_string(b % 10) + "x" + "7";
        std::copy(chars.begin(), chars.end(), image.begin() + 4 * b);
    }
    ASSERT_TRUE(WriteBlocks(*library, image.data(), 0, kImageBlocks, 3, nullptr));
    const auto state = Sim().StateCopy();
    EXPECT_EQ(std::string(state.locations[12].begin(), state.locations[12].end()), "7X2W");
    EXPECT_EQ(
        std::string(state.locations[kImageBlocks].begin(), state.locations[kImageBlocks].end()),
        BlockReadText(kImageBlocks).substr(1, 2) + "Q" + "RSTUVWXYZ"[kImageBlocks % 9]);

    std::vector<uint8_t> readBack(image.size(), 0);
    ASSERT_TRUE(ReadBlocks(*library, readBack.data(), 0, kImageBlocks, 3, nullptr));
    // Written lower-case letters come back upper-cased.
    for (auto& c : image) {
        c = static_cast<uint8_t>(std::toupper(c));
    }
    EXPECT_EQ(readBack, image);

    ASSERT_TRUE(DisconnectPanel(*library, true));
    EXPECT_FALSE(library->KeepAliveRunning());
    EXPECT_TRUE(
        Sim().WaitFor([](const panelsim::PanelState& s) { return s.disconnects == 1; }, 5s));
}

TEST_F(M350SessionTest, HangsUpSoTheSameModemDialsAgain) {
    Start();
    settledClock.Watch(Sim());
    settledModemClock.Watch(Sim());
    // The escape's OK, then the hang-up's echo and OK: the modem is back in command mode with
    // the line down. An escape the modem took for data would bring no OK at all.
    const auto hungUp = [this](int calls) {
        return [this, calls](const panelsim::PanelState& state) {
            const auto bytes = Sim().Log().Bytes(panelsim::Direction::ToPc);
            const std::string text(bytes.begin(), bytes.end());
            const std::string tail = "\r\nOK\r\nATH\r\n\r\nOK\r\n";
            return state.disconnects == calls && text.size() >= tail.size() &&
                   text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
        };
    };
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        Open();
        ASSERT_TRUE(DisconnectPanel(*library, true));
        EXPECT_TRUE(Sim().WaitFor(hungUp(call), 5s));
    }
}

TEST_F(M350SessionTest, ASpoiledBlockIsReadAgain) {
    Start();
    Open();
    Sim().Faults().Add({"location-read", panelsim::FaultKind::BadCheck, 0, {}, /*skip*/ 1});
    std::vector<uint8_t> image(16, 0);
    ASSERT_TRUE(ReadBlocks(*library, image.data(), 0, 4, 2, &RecordReport));
    EXPECT_EQ(Block(image, 1), "SQ10");
    const std::vector<std::pair<std::string, int32_t>> second = {
        {"Reading EEPROM Data...", 1},
        {"Error: Could not verify packet - The CRC check failed.", 1},
        {"EEPROM Read Error. Retry x2", 1}};
    ASSERT_GE(g_reports.size(), 4u);
    EXPECT_EQ(std::vector(g_reports.begin() + 1, g_reports.begin() + 4), second);
}

TEST_F(M350SessionTest, AModemThatConnectsAtAnotherSpeedIsRefused) {
    panelsim::ModemSettings modem;
    modem.connectText = "CONNECT 1200";
    Start(modem);
    EXPECT_EQ(ConnectPanel(*library, params), PANEL_CONNECT_MODEM_FAILED);
    EXPECT_EQ(library->ConnectionState(), kStateConnecting);
}

}  // namespace
}  // namespace corvane::protocol::m350
