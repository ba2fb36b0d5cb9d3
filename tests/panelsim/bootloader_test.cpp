/*
 * Tests the boot loader at two levels. The first tests feed bytes straight into a BootLoader with
 * a manual clock and read its answers from a recording line, covering the menu, refused and
 * repeated blocks, number wrap and a stalled packet. The last one runs the whole simulator on a
 * device, walks the menu as the PC would and lets the external sx program send a file, then
 * compares what was written to disk. Time for the boot loader moves only when a test advances the
 * clock.
 */
#include "tests/panelsim/bootloader.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "common/platform/clock.h"
#include "tests/kit/outsidepeer.h"
#include "tests/panelsim/panelsimfixture.h"
#include "tests/panelsim/pcport.h"
#include "tests/panelsim/recordingline.h"

extern char** environ;

namespace corvane::panelsim {
namespace {

using Bytes = std::vector<uint8_t>;
using std::chrono::milliseconds;

// Builds a valid packet. Data shorter than a block keeps the 0x1A padding behind it; more than 128
// bytes would run over the end of the packet.
Bytes Packet(uint8_t number, const Bytes& data) {
    Bytes packet(3 + kXmodemBlock + 1, 0x1A);
    packet[0] = kXmodemSoh;
    packet[1] = number;
    packet[2] = static_cast<uint8_t>(255 - number);
    std::copy(data.begin(), data.end(), packet.begin() + 3);
    // The sum covers the data alone, not the three header bytes: 128 bytes of 0x11 give 0x880, of
    // which 0x80 is sent.
    packet.back() =
        static_cast<uint8_t>(std::accumulate(packet.begin() + 3, packet.end() - 1, 0) & 0xFF);
    return packet;
}

class BootLoaderTest : public ::testing::Test {
protected:
    std::string Key(char key) {
        const uint8_t byte = static_cast<uint8_t>(key);
        loader.Receive(std::span(&byte, 1), line);
        return line.TakeText();
    }
    // A failed assertion in here leaves only this helper, and the calling test goes on.
    void WalkMenu() {
        Key('\n');
        Key('1');
        Key('Y');
        ASSERT_EQ(Key('Y'), std::string(1, kXmodemNak));
    }
    // Each packet or EOT must draw exactly one byte; 0 stands for no answer, since it equals none
    // of the XModem control bytes.
    uint8_t Send(const Bytes& bytes) {
        loader.Receive(bytes, line);
        const Bytes answer = line.Take();
        EXPECT_EQ(answer.size(), 1u);
        return answer.empty() ? 0 : answer[0];
    }

    platform::ManualClock clock;
    PanelState state = MakePanelState(PanelModel::V90);
    // Declared after clock and state because it keeps references to both.
    BootLoader loader{state, clock};
    RecordingLine line;
};

TEST_F(BootLoaderTest, MenuAnswersFitTheReadsThatLookForThem) {
    struct Step {
        char key;
        std::size_t readLimit;
        const char* expected;
    };
    const Step steps[] = {
        {'\n', 180, "V90 BOOTLOADER"},
        {'1', 79, "PROGRAM FLASH"},
        {'y', 31, "START FIRMWARE DOWNLOAD"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        const std::string answer = Key(step.key);
        // The text must lie wholly within the first readLimit characters. The last prompt, for
        // example, has its text in characters 3 to 25, inside the limit of 31.
        EXPECT_NE(answer.substr(0, step.readLimit).find(step.expected), std::string::npos);
    }
    EXPECT_EQ(Key('Y'), std::string(1, kXmodemNak));
    EXPECT_TRUE(loader.Receiving());
}

TEST_F(BootLoaderTest, ReceivesBlocksRefusesBadOnesAndAcceptsRepeats) {
    WalkMenu();
    const Bytes first(128, 0x11);
    Bytes corrupt = Packet(1, first);
    // Index 10 lies in the data, so the sum becomes 0x7F while the packet still carries 0x80.
    corrupt[10] ^= 0x01;
    EXPECT_EQ(Send(corrupt), kXmodemNak);
    EXPECT_EQ(Send(Packet(1, first)), kXmodemAck);
    EXPECT_EQ(Send(Packet(1, first)), kXmodemAck);  // a repeat after a lost ACK is not stored
    EXPECT_EQ(Send(Packet(3, first)), kXmodemNak);  // out of sequence
    EXPECT_EQ(Send(Packet(2, {0x22, 0x33})), kXmodemAck);
    EXPECT_EQ(Send({kXmodemEot}), kXmodemAck);
    EXPECT_TRUE(state.firmwareComplete);
    // Only blocks 1 and 2 were stored, 2 * 128 bytes; the corrupt, repeated and out-of-sequence
    // packets added nothing.
    ASSERT_EQ(state.firmware.size(), 256u);
    EXPECT_EQ(state.firmware[128], 0x22);
    // The second block starts at 128 and has two bytes of data, so 130 is its first padding byte.
    EXPECT_EQ(state.firmware[130], 0x1A);
}

TEST_F(BootLoaderTest, BlockNumbersWrapAfter255) {
    WalkMenu();
    // Block 256 is sent as number 0 and 257 as 1; each block is filled with its own number to show
    // where it landed.
    for (int block = 1; block <= 257; ++block) {
        ASSERT_EQ(
            Send(Packet(static_cast<uint8_t>(block), Bytes(128, static_cast<uint8_t>(block)))),
            kXmodemAck)
            << block;
    }
    EXPECT_EQ(state.firmware.size(), 257u * 128);
    EXPECT_EQ(state.firmware[256 * 128], 1);  // block 257 went as number 1
}

TEST_F(BootLoaderTest, AStalledPacketIsDroppedAndAskedForAgain) {
    WalkMenu();
    const Bytes packet = Packet(1, Bytes(128, 0x44));
    loader.Receive(std::span(packet).first(50), line);
    // Exactly the packet gap, which already counts as stalled.
    clock.Advance(milliseconds(1000));
    loader.Tick(line);
    EXPECT_EQ(line.Take(), Bytes{kXmodemNak});
    // The full packet passes only if the 50 earlier bytes were thrown away.
    EXPECT_EQ(Send(packet), kXmodemAck);
}

class BootLoaderWithSenderTest : public PanelSimulatorTest {};

// The sender from lrzsz is a known-good peer for the receive.
TEST_F(BootLoaderWithSenderTest, ReceivesAFileFromSx) {
    CORVANE_REQUIRE_PEER(access("/usr/bin/sx", X_OK) == 0, "sx (lrzsz)");
    // The process id keeps runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("panelsim-sx-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto source = folder / "firmware.bin";
    const auto received = folder / "received.bin";
    Bytes firmware(1000);
    for (std::size_t i = 0; i < firmware.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes; the shifted term changes that, so a block
        // stored in the wrong place shows up in the comparison.
        firmware[i] = static_cast<uint8_t>((i * 7) ^ (i >> 3));
    }
    // The temporary stream closes at the end of this statement, so the file is complete before sx
    // opens it.
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(firmware.data()),
               static_cast<std::streamsize>(firmware.size()));

    platform::ManualClock& clock = ManualTime();
    SimulatorOptions options;
    options.clock = &clock;
    options.state.bootLoaderActive = true;
    options.state.firmwarePath = received.string();
    StartSimulator(std::move(options));

    PcPort pc(DevicePath());
    ASSERT_TRUE(pc.Write("\n"));
    EXPECT_NE(pc.ReadUntil("> ").find("V90 BOOTLOADER"), std::string::npos);
    ASSERT_TRUE(pc.Write("1"));
    EXPECT_NE(pc.ReadUntil("(Y/N)\r\n").find("PROGRAM FLASH"), std::string::npos);
    ASSERT_TRUE(pc.Write("Y"));
    EXPECT_NE(pc.ReadUntil("?\r\n").find("START FIRMWARE DOWNLOAD"), std::string::npos);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // sx talks over its standard input and output, so both are put on the simulator's device;
    // O_NOCTTY keeps that from becoming its controlling terminal.
    posix_spawn_file_actions_addopen(&actions, 0, DevicePath().c_str(), O_RDWR | O_NOCTTY, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string path = source.string();
    char* argv[] = {const_cast<char*>("sx"), const_cast<char*>("-q"),
                    const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, "/usr/bin/sx", &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Sent only once sx has been spawned, as that is what has to hear the request.
    ASSERT_TRUE(pc.Write("Y"));  // the boot loader answers with its start request
    bool complete = false;
    for (int round = 0; round < 6 && !complete; ++round) {
        complete = Sim().WaitFor([](const PanelState& s) { return s.firmwareComplete; },
                                 milliseconds(3000));
        if (!complete) {
            // This matches the start repeat interval, so the next Tick can send another NAK if no
            // packet has begun.
            clock.Advance(milliseconds(10000));  // the sender may have missed it: ask again
        }
    }
    if (!complete) {
        // Without the signal, waitpid could block forever on a sender that is still trying.
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Checked only after the child has been reaped, so a failure leaves no process behind.
    ASSERT_TRUE(complete);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(received, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(stored.size(), 1024u);  // eight whole blocks
    EXPECT_TRUE(std::equal(firmware.begin(), firmware.end(), stored.begin()));
    // XModem carries no file length, so the 24 bytes that fill up the last block stay in the
    // image.
    EXPECT_TRUE(
        std::all_of(stored.begin() + 1000, stored.end(), [](uint8_t b) { return b == 0x1A; }));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvane::panelsim
