/*
 * Checks SerialPort against a pseudo-terminal instead of real hardware. The fixture opens the port
 * on the terminal side before each SerialPortTest, and the test then acts as the peer through
 * PtyPair, sending bytes for the port to read or receiving what it wrote. Terminal settings are
 * checked from outside, through the pair's own descriptor. The SerialPortOpen tests do without the
 * fixture, because they need to see Open itself fail or need to prepare the device first.
 */
#include "comms/serialport.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "tests/comms/ptypair.h"

namespace corvane::comms {
namespace {

using Bytes = std::vector<uint8_t>;

// Short real time-outs: the peer is a pseudo-terminal in the same process.
constexpr CommTimeouts kShort{20, 0, 40, 0, 200};

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so no test runs on a port
        // that did not open.
        ASSERT_EQ(port_.Open(pty_.Path(), 19200), OpenStatus::Ok) << port_.LastError();
        port_.SetTimeouts(kShort);
    }

    // Cuts the buffer to the count the port returned, so one comparison checks both the number of
    // bytes and their values.
    Bytes Read(int32_t max) {
        Bytes buffer(static_cast<std::size_t>(max));
        buffer.resize(static_cast<std::size_t>(port_.Read(buffer.data(), max)));
        return buffer;
    }

    // Declared before the port, so it is destroyed after it: the port closes while its terminal
    // still exists.
    testing::PtyPair pty_;
    SerialPort port_;
};

TEST_F(SerialPortTest, OpensRawEightNoneOneAtTheRate) {
    termios settings{};
    // The settings belong to the terminal, not to a descriptor, so the pair's own descriptor shows
    // what the port has set through another one.
    ASSERT_EQ(tcgetattr(pty_.TerminalDescriptor(), &settings), 0);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(settings.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | ICRNL), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_EQ(cfgetispeed(&settings), static_cast<speed_t>(B19200));

    // Control bytes travel untouched both ways.
    const Bytes bytes = {0x00, 0x03, 0x0A, 0x0D, 0x11, 0x13, 0x7F, 0xFF};
    // These values are the ones a terminal would act on in other modes: 0x03 raises an interrupt,
    // 0x0D turns into 0x0A on input, 0x11 and 0x13 steer the flow, and 0x7F erases.
    EXPECT_EQ(port_.Write(bytes.data(), 8), 8);
    EXPECT_EQ(pty_.Receive(8), bytes);
    pty_.Send(bytes);
    EXPECT_EQ(Read(8), bytes);
}

TEST_F(SerialPortTest, CloseRestoresTheFormerSettings) {
    port_.Close();
    termios settings{};
    ASSERT_EQ(tcgetattr(pty_.TerminalDescriptor(), &settings), 0);
    EXPECT_NE(settings.c_lflag & ICANON, 0u);  // a fresh pseudo-terminal is canonical
}

TEST_F(SerialPortTest, ReadAnswersWhatCameWhenFewerBytesArrive) {
    pty_.Send(Bytes{1, 2, 3});
    EXPECT_EQ(Read(10), (Bytes{1, 2, 3}));
    EXPECT_EQ(Read(10), Bytes{});  // nothing more: the total time-out ends the read
}

TEST_F(SerialPortTest, ReadTakesNoMoreThanAskedAndLeavesTheRest) {
    pty_.Send(Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(Read(2), (Bytes{1, 2}));
    EXPECT_EQ(Read(10), (Bytes{3, 4, 5}));
}

TEST_F(SerialPortTest, ReadAtOnceDoesNotWait) {
    port_.SetTimeouts({kReadAtOnce, 0, 0, 0, 0});
    EXPECT_EQ(Read(4), Bytes{});
    pty_.Send(Bytes{9});
    // The read that follows does not wait, so the byte must have arrived before it starts.
    ASSERT_TRUE(port_.WaitForInput(1000));
    EXPECT_EQ(Read(4), Bytes{9});
}

TEST_F(SerialPortTest, ReadFrameStopsAtTheFrameEnd) {
    const Bytes frame = {0x58, 0x07, 0x01, 0x00, 0x02, 0x5A, 0x5A, 0x11, 0x22, 0x5A};
    Bytes two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    pty_.Send(two);
    Bytes buffer(50);
    // Twenty bytes wait and fifty are asked for, yet only the first ten may come. The 0x5A values
    // at indexes 5 and 6 are data and must not be taken for the end of the frame.
    ASSERT_EQ(port_.ReadFrame(buffer.data(), 50), 10);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 10), frame);
    // Takes 58 07 01 00 02 5A of the second frame, which leaves the four bytes that the next read
    // expects.
    ASSERT_EQ(port_.ReadFrame(buffer.data(), 6), 6);  // never more than asked
    EXPECT_EQ(Read(10), (Bytes{0x5A, 0x11, 0x22, 0x5A}));
}

TEST_F(SerialPortTest, ReadFrameOfForeignBytesReadsLikeRead) {
    pty_.Send(Bytes{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70});
    Bytes buffer(50);
    // Bytes that do not form a frame are handed over, all seven of them, and not dropped or held
    // back.
    EXPECT_EQ(port_.ReadFrame(buffer.data(), 50), 7);
}

// The peer sends `first`, then after `gap` of silence `rest`, from a thread of its own.
class LateSender {
public:
    // The thread copies the byte blocks and the gap but only refers to the pair, so the pair must
    // outlive this object. The destructor waits for the thread, which keeps that true even when a
    // failed assertion leaves the test early.
    LateSender(const testing::PtyPair& pty, Bytes first, std::chrono::milliseconds gap, Bytes rest)
        : thread_([&pty, first, gap, rest] {
              pty.Send(first);
              std::this_thread::sleep_for(gap);  // the line's own silence: real time
              pty.Send(rest);
          }) {}
    ~LateSender() { thread_.join(); }

private:
    std::thread thread_;
};

TEST_F(SerialPortTest, AFrameSplitByAPauseLongerThanTheIntervalIsReadWhole) {
    // Interval 20 ms, and a total long enough for the pause: a sender stalled mid-frame.
    port_.SetTimeouts({20, 0, 2000, 0, 200});
    const Bytes frame = {0x58, 0x07, 0x01, 0x00, 0x02, 0x11, 0x22, 0x33, 0x44, 0x5A};
    struct Case {
        const char* name;
        std::size_t split;
    };
    for (const Case& c : {Case{"inside the header", 2}, Case{"inside the data", 6}}) {
        SCOPED_TRACE(c.name);
        // With a split of 2 the port first gets 58 07, then nothing for 120 ms, six times the
        // interval, then the other eight bytes. The sender lives for one pass of the loop, so its
        // thread has ended before the next case sends.
        LateSender sender(pty_, Bytes(frame.begin(), frame.begin() + c.split),
                          std::chrono::milliseconds(120),
                          Bytes(frame.begin() + c.split, frame.end()));
        Bytes buffer(50);
        ASSERT_EQ(port_.ReadFrame(buffer.data(), 50), 10);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 10), frame);
    }
}

TEST_F(SerialPortTest, HugeTimeoutsAreHeldInRange) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    port_.SetTimeouts({kMost, kMost, kMost, kMost, kMost});
    pty_.Send(Bytes{1, 2, 3});
    // Asks for exactly the bytes that were sent. Asking for a fourth would leave the read waiting
    // on the huge time-outs.
    EXPECT_EQ(Read(3), (Bytes{1, 2, 3}));
    // A large buffer multiplies the per-byte time-out past what a deadline can hold.
    const Bytes frame = {0x58, 0x07, 0x01, 0x00, 0x00, 0x00, 0x00, 0x5A};
    pty_.Send(frame);
    // 65536 bytes times 2147483647 ms is about 1.4e14 ms. That is 1.4e20 ns, while a signed 64-bit
    // count of nanoseconds ends near 9.2e18.
    Bytes buffer(1 << 16);
    EXPECT_EQ(port_.ReadFrame(buffer.data(), 1 << 16), 8);
    EXPECT_EQ(port_.Write("abc", 3), 3);
    EXPECT_EQ(pty_.Receive(3), (Bytes{'a', 'b', 'c'}));
    pty_.Send(Bytes{9});
    EXPECT_TRUE(port_.WaitForInput(kMost));
}

TEST_F(SerialPortTest, PurgeDiscardsWhatWasNotRead) {
    pty_.Send(Bytes{1, 2, 3});
    // Makes sure the bytes are there to be discarded; otherwise the purge could run on an empty
    // queue and prove nothing.
    ASSERT_TRUE(port_.WaitForInput(1000));
    port_.Purge();
    EXPECT_FALSE(port_.WaitForInput(0));
    pty_.Send(Bytes{4});
    EXPECT_EQ(Read(4), Bytes{4});
}

TEST_F(SerialPortTest, WaitForInputSeesWaitingBytesOnly) {
    EXPECT_FALSE(port_.WaitForInput(20));
    pty_.Send(Bytes{1});
    EXPECT_TRUE(port_.WaitForInput(1000));
}

TEST_F(SerialPortTest, ClosedPeerEndsReadsAndWrites) {
    // A long total time-out that a read must not sit out once the peer is gone.
    port_.SetTimeouts({0, 0, 60000, 0, 200});
    pty_.Send(Bytes{7});
    pty_.ClosePeer();
    Bytes buffer(8);
    const int32_t got = port_.Read(buffer.data(), 8);
    // Whether the byte sent just before the hang-up is still delivered is left open, so 0 and 1
    // both pass. From the next call on, the result must be 0.
    EXPECT_LE(got, 1);
    EXPECT_EQ(port_.Read(buffer.data(), 8), 0);
    EXPECT_EQ(port_.Write("abc", 3), 0);
    EXPECT_FALSE(port_.WaitForInput(0));
}

TEST_F(SerialPortTest, SecondOpenOfTheSamePortIsBusy) {
    SerialPort other;
    // Two SerialPort objects in one process count as two users of the port.
    EXPECT_EQ(other.Open(pty_.Path(), 19200), OpenStatus::Busy);
    EXPECT_EQ(other.LastError(), pty_.Path() + " is busy: another program is using it");
    EXPECT_FALSE(other.IsOpen());
}

TEST_F(SerialPortTest, OpeningTheOpenPathAgainKeepsThePort) {
    const int descriptor = port_.Descriptor();
    ASSERT_EQ(port_.Open(pty_.Path(), 1200), OpenStatus::Ok);
    // The same descriptor shows that the port was not closed and reopened; only its rate went from
    // 19200 to 1200.
    EXPECT_EQ(port_.Descriptor(), descriptor);
    termios settings{};
    tcgetattr(pty_.TerminalDescriptor(), &settings);
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B1200));
}

TEST(SerialPortOpen, RefusesWhatIsNotAnOpenableSerialPort) {
    const auto file = std::filesystem::temp_directory_path() / "corvane-not-a-port";
    std::ofstream(file) << "x";
    testing::PtyPair pty;
    struct Case {
        std::string path;
        int32_t rate;
        OpenStatus status;
        std::string text;
    };
    // Each case stops Open for a different reason. A bare ttyS0 is not looked up under /dev, and
    // /dev/null is a character device but no terminal. The last case uses a real terminal, so only
    // the rate can be at fault.
    const Case cases[] = {
        {"/dev/corvane-missing", 19200, OpenStatus::NotFound,
         "/dev/corvane-missing does not exist"},
        {"ttyS0", 19200, OpenStatus::NotFound, "ttyS0 does not exist"},
        {"", 19200, OpenStatus::NotFound, " does not exist"},
        {file.string(), 19200, OpenStatus::NotSerial, file.string() + " is not a serial port"},
        {"/dev/null", 19200, OpenStatus::NotSerial, "/dev/null is not a serial port"},
        {pty.Path(), 12345, OpenStatus::BadRate, pty.Path() + ": the baud rate is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SerialPort port;
        EXPECT_EQ(port.Open(c.path, c.rate), c.status);
        // The text is checked together with the status, since it carries the path exactly as the
        // caller gave it.
        EXPECT_EQ(port.LastError(), c.text);
        EXPECT_FALSE(port.IsOpen());
    }
    std::filesystem::remove(file);
}

TEST(SerialPortOpen, PortLockedByAnotherProgramIsBusy) {
    testing::PtyPair pty;
    const int other = open(pty.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    // Such a lock belongs to the opened file and not to the process, so a second open in this same
    // process conflicts with it just as another program would.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    SerialPort port;
    EXPECT_EQ(port.Open(pty.Path(), 19200), OpenStatus::Busy);
    // Closing the only descriptor releases the lock. The same SerialPort must then open, so a
    // refused attempt may not leave it unusable.
    close(other);
    EXPECT_EQ(port.Open(pty.Path(), 19200), OpenStatus::Ok);
}

TEST(SerialPortOpen, PortWithoutPermissionSaysSo) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    testing::PtyPair pty;
    // The pair already holds its descriptors, so only opens by path are affected by the change.
    ASSERT_EQ(chmod(pty.Path().c_str(), 0), 0);
    SerialPort port;
    EXPECT_EQ(port.Open(pty.Path(), 19200), OpenStatus::NoPermission);
    EXPECT_EQ(port.LastError(), "no permission for " + pty.Path());
}

TEST(SerialPortOpen, ErrorTexts) {
    EXPECT_EQ(OpenErrorText(OpenStatus::NoPermission, "/dev/ttyS9", EACCES),
              "no permission for /dev/ttyS9");
    EXPECT_EQ(OpenErrorText(OpenStatus::Busy, "/dev/ttyS9", EBUSY),
              "/dev/ttyS9 is busy: another program is using it");
    // This status adds the system's own text for the error number, so the expected value is built
    // with strerror and not written out.
    EXPECT_EQ(OpenErrorText(OpenStatus::Failed, "/dev/ttyS9", EIO),
              std::string("/dev/ttyS9 cannot be opened: ") + std::strerror(EIO));
    EXPECT_EQ(OpenErrorText(OpenStatus::Ok, "/dev/ttyS9", 0), "");
}

}  // namespace
}  // namespace corvane::comms
