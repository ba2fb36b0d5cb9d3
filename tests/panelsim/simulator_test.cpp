#include "tests/panelsim/simulator.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <mutex>
#include <numeric>

#include "common/platform/clock.h"
#include "tests/panelsim/panelsimfixture.h"
#include "tests/panelsim/pcport.h"
#include "tests/panelsim/textframe.h"

namespace corvane::panelsim {
namespace {

using Bytes = std::vector<uint8_t>;
using std::chrono::milliseconds;

const Bytes kKeepAlive = BuildFrame(Bytes{0x02, 0x01, 0x00, 0x03, 'D', 0x01, 'K'});

Bytes EepromRead(int address, uint8_t length) {
    return BuildFrame(Bytes{0x04, 0x01, 0x00, 0x05, 'E', 0x03, static_cast<uint8_t>(address >> 8),
                            static_cast<uint8_t>(address & 0xFF), length});
}

int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

class SimulatorTest : public PanelSimulatorTest {};

TEST_F(SimulatorTest, AnswersOnItsPseudoTerminalAndLogsBothDirections) {
    StartSimulator();
    Sim().WithState([](PanelState& s) { std::iota(s.eeprom.begin(), s.eeprom.end(), uint8_t{0}); });
    PcPort pc(DevicePath());
    ASSERT_TRUE(pc.IsOpen()) << DevicePath();

    ASSERT_TRUE(pc.Write(kKeepAlive));
    EXPECT_EQ(pc.Read(9), BuildAck(0));
    ASSERT_TRUE(pc.Write(EepromRead(0x0100, 4)));
    const Bytes reply = pc.Read(4 + 13);
    ASSERT_EQ(reply.size(), 17u);
    EXPECT_EQ(Bytes(reply.begin() + 10, reply.begin() + 14), (Bytes{0x00, 0x01, 0x02, 0x03}));

    Bytes written = kKeepAlive;
    const Bytes read = EepromRead(0x0100, 4);
    written.insert(written.end(), read.begin(), read.end());
    EXPECT_EQ(BytesFromPc(), written);
    ASSERT_EQ(FramesFromPc().size(), 2u);
    EXPECT_EQ(FramesFromPc()[1].data[0], 'E');
    Bytes answered = BuildAck(0);
    answered.insert(answered.end(), reply.begin(), reply.end());
    EXPECT_EQ(Sim().Log().Bytes(Direction::ToPc), answered);
}

TEST_F(SimulatorTest, StopsItsThreadAndClosesEveryDescriptor) {
    const int before = OpenDescriptors();
    {
        Simulator simulator({});
        simulator.Start();
        PcPort pc(simulator.DevicePath());
        ASSERT_TRUE(pc.Write(kKeepAlive));
        EXPECT_EQ(pc.Read(9).size(), 9u);
        simulator.Stop();
        simulator.Stop();  // a second stop is harmless
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SimulatorTest, ThrottleTakesTheLineTimeOfBothDirections) {
    platform::ManualClock& clock = ManualTime();
    SimulatorOptions options;
    options.baudRate = 1000;  // 10 ms a byte
    options.clock = &clock;
    StartSimulator(std::move(options));
    PcPort pc(DevicePath());
    ASSERT_TRUE(pc.Write(EepromRead(0, 100)));
    ASSERT_EQ(pc.Read(113).size(), 113u);
    ASSERT_TRUE(Sim().WaitFor([](const PanelState&) { return true; }, milliseconds(100)));
    Sim().Stop();
    const auto pauses = clock.Pauses();
    const auto total = std::accumulate(pauses.begin(), pauses.end(), milliseconds(0));
    EXPECT_EQ(total, milliseconds((13 + 113) * 10));
}

// A faithful line hands each slice of a reply over once its last byte has crossed: the reply is
// whole only when the request's and the reply's line time have both passed.
TEST_F(SimulatorTest, ReplySlicesReachThePcAtTheEndOfTheirLineTime) {
    platform::ManualClock& clock = ManualTime();
    SimulatorOptions options;
    options.baudRate = 1000;  // 10 ms a byte, one byte a slice
    options.clock = &clock;
    StartSimulator(std::move(options));
    PcPort pc(DevicePath());
    const auto sent = clock.Now();
    ASSERT_TRUE(pc.Write(EepromRead(0, 2)));
    ASSERT_EQ(pc.Read(15).size(), 15u);
    std::vector<milliseconds> handed;
    for (const LogEntry& entry : Sim().Log().Entries()) {
        if (entry.direction == Direction::ToPc) {
            handed.push_back(std::chrono::duration_cast<milliseconds>(entry.at - sent));
        }
    }
    std::vector<milliseconds> due;
    for (int byte = 1; byte <= 15; ++byte) {
        due.push_back(milliseconds((13 + byte) * 10));
    }
    EXPECT_EQ(handed, due);
}

// A test clock whose pauses may end late, as a busy host wakes a sleeper: the pause at index i
// of `lateness` oversleeps by that much.
class LateClock final : public platform::Clock {
public:
    explicit LateClock(std::vector<milliseconds> lateness) : lateness_(std::move(lateness)) {}

    TimePoint Now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    std::chrono::system_clock::time_point WallNow() const override { return {}; }
    bool Pause(milliseconds duration, const platform::Interrupt* interrupt) override {
        std::lock_guard lock(mutex_);
        now_ += duration;
        if (pauses_ < lateness_.size()) {
            now_ += lateness_[pauses_];
        }
        ++pauses_;
        return interrupt == nullptr || !interrupt->Raised();
    }

private:
    mutable std::mutex mutex_;
    TimePoint now_{};
    std::vector<milliseconds> lateness_;
    std::size_t pauses_ = 0;
};

// On a line's clock a reply's byte n is due once the request's and n reply bytes' line time
// have passed since the request came. Every handover holds exactly the bytes due by its time:
// none early, and none held back once the simulator is awake, so a late wake-up does not delay
// the rest of the reply.
TEST_F(SimulatorTest, ReplyBytesFollowTheLineClockThroughLateWakeUps) {
    struct Case {
        int baud;
        uint8_t length;
        std::vector<milliseconds> lateness;  // per pause: the request's, then the slices'
    };
    const Case cases[] = {
        {1000, 8, {milliseconds(25), milliseconds(0), milliseconds(35)}},  // one byte a slice
        {19200, 200, {milliseconds(0), milliseconds(3), milliseconds(0), milliseconds(25)}},
        {19200, 200, {}},  // slices of 9.9 ms, never handed over early to a whole millisecond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        LateClock clock(c.lateness);
        SimulatorOptions options;
        options.baudRate = c.baud;
        options.clock = &clock;
        Simulator simulator(std::move(options));
        simulator.Start();
        PcPort pc(simulator.DevicePath());
        const Bytes request = EepromRead(0, c.length);
        const std::size_t replyBytes = 13u + c.length;
        const auto sent = clock.Now();
        ASSERT_TRUE(pc.Write(request));
        ASSERT_EQ(pc.Read(replyBytes).size(), replyBytes);
        simulator.Stop();

        const auto crossedBy = [&](std::chrono::nanoseconds elapsed) {
            return static_cast<std::size_t>(elapsed.count() * c.baud / 10'000'000'000LL);
        };
        std::size_t handed = 0;
        std::chrono::nanoseconds last{};
        for (const LogEntry& entry : simulator.Log().Entries()) {
            if (entry.direction != Direction::ToPc) {
                continue;
            }
            handed += entry.bytes.size();
            last = entry.at - sent;
            EXPECT_EQ(request.size() + handed,
                      std::min(crossedBy(last), request.size() + replyBytes))
                << "at " << last.count() << " ns";
        }
        EXPECT_EQ(handed, replyBytes);
        // The wake-ups after a late one keep to the line's schedule: the last byte comes in the
        // (whole) millisecond it is due.
        const auto lineBits =
            static_cast<long long>(request.size() + replyBytes) * 10'000'000'000LL;
        const auto lineTime = std::chrono::nanoseconds((lineBits + c.baud - 1) / c.baud);
        EXPECT_EQ(std::chrono::ceil<milliseconds>(last), std::chrono::ceil<milliseconds>(lineTime));
    }
}

TEST_F(SimulatorTest, DropsTheLineInTheMiddleOfATransfer) {
    StartSimulator();
    Sim().Faults().Add({"eeprom-read", FaultKind::DropLine, 20, {}, 1});
    PcPort pc(DevicePath());
    ASSERT_TRUE(pc.Write(EepromRead(0, 50)));
    EXPECT_EQ(pc.Read(63).size(), 63u);
    ASSERT_TRUE(pc.Write(EepromRead(50, 50)));
    EXPECT_EQ(pc.Read(63).size(), 20u);
    EXPECT_TRUE(pc.LineFailed());
    EXPECT_TRUE(Sim().LineDropped());
}

TEST_F(SimulatorTest, ModemFrontDialsPassesFramesAndHangsUp) {
    platform::ManualClock& clock = ManualTime();
    SimulatorOptions options;
    options.modem = true;
    options.clock = &clock;
    StartSimulator(std::move(options));
    PcPort pc(DevicePath());

    ASSERT_TRUE(pc.Write("ATDT5551234\r\n"));
    const std::string answer = "ATDT5551234\r\n\r\nCONNECT 1200\r\n";
    EXPECT_EQ(pc.ReadText(answer.size()), answer);
    ASSERT_TRUE(pc.Write(kKeepAlive));
    EXPECT_EQ(pc.Read(9), BuildAck(0));

    clock.Advance(milliseconds(1000));
    ASSERT_TRUE(pc.Write("+++"));
    // The escape counts once the line has stayed quiet for the guard time after it.
    ASSERT_TRUE(Sim().WaitUntilQuiet(milliseconds(25), milliseconds(2000)));
    clock.Advance(milliseconds(500));
    EXPECT_EQ(pc.ReadText(6), "\r\nOK\r\n");
    ASSERT_TRUE(pc.Write("ATH\r\n"));
    EXPECT_EQ(pc.ReadText(11), "ATH\r\n\r\nOK\r\n");
    // Hung up: frames are modem commands no more, and nothing reaches the panel.
    ASSERT_TRUE(pc.Write(kKeepAlive));
    EXPECT_EQ(pc.Read(kKeepAlive.size() + 9, milliseconds(300)), kKeepAlive);  // only the echo
}

TEST_F(SimulatorTest, M350AnswersBehindItsModem) {
    SimulatorOptions options;
    options.state = MakePanelState(PanelModel::M350);
    SetPanelCodes(options.state, {"1111", "2222"});
    StartSimulator(std::move(options));
    PcPort pc(DevicePath());
    ASSERT_TRUE(pc.Write("ATDT42\r\n"));
    EXPECT_EQ(pc.ReadText(8 + 15), "ATDT42\r\n\r\nCONNECT 300\r\n");
    ASSERT_TRUE(pc.Write(BuildTextFrame("G0211112222")));
    EXPECT_EQ(pc.Read(1), Bytes{0x06});
    ASSERT_TRUE(pc.Write(BuildTextFrame("G01")));
    EXPECT_EQ(pc.ReadText(12), BuildTextFrame("44350104"));
    EXPECT_TRUE(Sim().StateCopy().authenticated);
}

}  // namespace
}  // namespace corvane::panelsim
