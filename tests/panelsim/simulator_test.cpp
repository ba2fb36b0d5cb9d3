#include "tests/panelsim/simulator.h"

#include <dirent.h>
#include <gtest/gtest.h>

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
