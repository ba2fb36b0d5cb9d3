// The firmware upload received by independent XModem receivers (checksum mode) through the real
// transport: lrzsz's rx and the Python xmodem module, each behind socat on a pseudo-terminal. The
// received file must be the firmware padded to whole 128-byte blocks.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "protocol/bootloader.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/librarystate.h"
#include "protocol/modem.h"
#include "tests/kit/outsidepeer.h"

namespace corvane::protocol {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Receives into argv[1] in checksum mode on stdin/stdout. With "corrupt" as argv[2] it spoils a
// data byte of the first packet once (and leaves a mark), so the receiver asks for it again.
constexpr char kPythonReceiver[] = R"(import os, select, sys, xmodem
corrupt = len(sys.argv) > 2 and sys.argv[2] == 'corrupt'
seen = [0, False]
def getc(size, timeout=1):
    data = b''
    while len(data) < size:
        ready, _, _ = select.select([0], [], [], timeout)
        if not ready:
            return None
        chunk = os.read(0, size - len(data))
        if not chunk:
            return None
        data += chunk
    if corrupt and not seen[1]:
        seen[0] += len(data)
        if seen[0] > 10:
            data = bytes([data[0] ^ 0xFF]) + data[1:]
            seen[1] = True
            open(sys.argv[1] + '.spoiled', 'w').close()
    return data
def putc(data, timeout=1):
    os.write(1, data)
    return len(data)
with open(sys.argv[1], 'wb') as out:
    ok = xmodem.XMODEM(getc, putc).recv(out, crc_mode=0, quiet=1)
sys.exit(0 if ok else 1)
)";

// Holds the receiver back until the file "opened" appears in its folder.
constexpr char kGateFile[] = "opened";
constexpr char kGateScript[] = R"(while [ ! -e opened ]; do sleep 0.01; done
exec "$@"
)";

class XModemPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("corvane-xmodem-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }

    void TearDown() override {
        library_.reset();
        if (peer_ > 0) {
            ::kill(peer_, SIGTERM);
            ::waitpid(peer_, nullptr, 0);
        }
        fs::remove_all(folder_);
    }

    static bool Available(const char* program) {
        return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) ==
               0;
    }

    // Starts `command` behind socat, which gives the test the pseudo-terminal at Port().
    void StartPeer(const std::string& command) {
        // The receiver starts once the test has opened the port (socat's own wait for the
        // opener looks only once a second), so the opening purge cannot eat its start request.
        { std::ofstream(folder_ / "gate.sh") << kGateScript; }
        const std::string port = "PTY,link=" + Port() + ",raw,echo=0";
        // A socket pair, not a terminal, to the receiver: its last answer is not lost when it
        // ends right after writing it.
        const std::string exec = "EXEC:sh gate.sh " + command;
        peer_ = ::fork();
        ASSERT_GE(peer_, 0);
        if (peer_ == 0) {
            if (::chdir(folder_.c_str()) != 0) {
                ::_exit(127);
            }
            // Once the receiver has ended, socat has passed on all it wrote: no need to linger
            // the default half second for the other direction.
            ::execlp("socat", "socat", "-t", "0.05", port.c_str(), exec.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(Port())) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "socat gave no port";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Opens the port through the transport and waits for the receiver's start request, as the
    // boot-loader menu would have.
    void OpenAndAwaitStart() {
        auto modem = std::make_unique<CModem>(std::make_unique<CKESTOComms_Wrapper>(), clock_);
        library_ = std::make_unique<LibraryState>(
            kQorV90Variant, std::make_unique<CKESTOComms_Wrapper>(), std::move(modem), clock_);
        library_->SetLink({true, false, false});
        library_->SetConnectionState(kStateOpening);
        ASSERT_EQ(library_->Transport().Connect(Port().c_str(), 19200, 0, 2), 0);
        { std::ofstream(folder_ / kGateFile); }
        intptr_t fd = -1;
        ASSERT_EQ(library_->Transport().GetPortHandle(&fd), 1);
        pollfd entry{static_cast<int>(fd), POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, 20000), 1) << "the receiver never asked to start";
        uint8_t start = 0;
        ASSERT_EQ(::read(static_cast<int>(fd), &start, 1), 1);
        ASSERT_EQ(start, 0x15);
    }

    // Waits for the receiver to finish; its exit status.
    int AwaitPeer() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (::waitpid(peer_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        peer_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Port() const { return (folder_ / "port").string(); }

    std::string WriteFirmware(std::size_t length) {
        firmware_.resize(length);
        for (std::size_t i = 0; i < length; ++i) {
            firmware_[i] = static_cast<uint8_t>(i * 7 + i / 128 + 0x1B);
        }
        const fs::path path = folder_ / "firmware.bin";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(firmware_.data()),
                   static_cast<std::streamsize>(length));
        return path.string();
    }

    Bytes Padded() const {
        Bytes padded = firmware_;
        padded.resize((padded.size() + 127) / 128 * 128, 0x1A);
        return padded;
    }

    Bytes Received(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path folder_;
    pid_t peer_ = 0;
    platform::ManualClock clock_;
    std::unique_ptr<LibraryState> library_;
    Bytes firmware_;
};

TEST_F(XModemPeerTest, LrzszReceivesBlocksPast255) {
    CORVANE_REQUIRE_PEER(Available("rx") && Available("socat"), "rx or socat");
    // 300 blocks, the last one partly padding.
    const std::string firmware = WriteFirmware(300 * 128 - 50);
    StartPeer("rx -q -b received.bin");
    OpenAndAwaitStart();
    ASSERT_TRUE(UploadFirmware(*library_, firmware.c_str(), 300 * 128 - 50, nullptr));
    EXPECT_EQ(AwaitPeer(), 0);
    EXPECT_EQ(Received("received.bin"), Padded());
}

TEST_F(XModemPeerTest, PythonReceiverGetsTheFileAndASpoiledPacketIsSentAgain) {
    CORVANE_REQUIRE_PEER(
        Available("socat") &&
            std::system("/usr/bin/python3 -c 'import xmodem' >/dev/null 2>&1") == 0,
        "socat or python3-xmodem");
    { std::ofstream(folder_ / "receive.py") << kPythonReceiver; }
    for (const char* mode : {"plain", "corrupt"}) {
        SCOPED_TRACE(mode);
        const std::string firmware = WriteFirmware(1000);
        StartPeer(std::string("/usr/bin/python3 receive.py received-") + mode + ".bin " + mode);
        OpenAndAwaitStart();
        ASSERT_TRUE(UploadFirmware(*library_, firmware.c_str(), 1000, nullptr));
        EXPECT_EQ(AwaitPeer(), 0);
        EXPECT_EQ(Received(std::string("received-") + mode + ".bin"), Padded());
        EXPECT_EQ(fs::exists(folder_ / (std::string("received-") + mode + ".bin.spoiled")),
                  std::string(mode) == "corrupt");
        library_.reset();
        fs::remove(Port());
        fs::remove(folder_ / kGateFile);
    }
}

}  // namespace
}  // namespace corvane::protocol
