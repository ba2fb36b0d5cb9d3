// The boot-loader menu and the firmware upload: the menu's results from scripted answers, the
// XModem packets and their answers over a scripted line, and the whole course against the
// simulated boot loader (the received image, a cancel, files that are refused before sending).
#include "protocol/bootloader.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faketransport.h"
#include "protocol/xmodemtransmit.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using platform::Milliseconds;
using testing::Bytes;
using testing::FakeTransport;
using testing::SessionTest;

// Builds the byte vector from the string's own length, so a script text may hold any byte value.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The result is an index into the text, or -1 when the wanted text is not wholly there. The
// leading "\r\n" counts as two characters, hence 2 in the first case; the third text holds the
// phrase twice and the earlier one wins; "V90 BOOT" is only a beginning of the wanted text and
// does not count.
TEST(FindTextNoCase, FindsTheFirstPositionWhateverTheCase) {
    struct Case {
        const char* text;
        const char* wanted;
        int position;
    };
    const Case cases[] = {
        {"\r\nV90 BOOTLOADER\r\n", "V90 BOOTLOADER", 2},
        {"v90 bootloader", "V90 BOOTLOADER", 0},
        {"Program Flash? program flash", "PROGRAM FLASH", 0},
        {"V90 BOOT", "V90 BOOTLOADER", -1},
        {"", "V90", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindTextNoCase(c.text, c.wanted), c.position) << c.text;
    }
}

class MenuTest : public ::testing::Test {
protected:
    // Runs the whole menu once on a fresh library, with the answers queued before the first key is
    // sent. The library owns the transport and transport_ only points into it, so what a walk
    // recorded can be read until the next Walk replaces the library. The modem gets a transport of
    // its own, which keeps its traffic out of the recorded writes.
    int32_t Walk(std::vector<Bytes> answers) {
        auto transport = std::make_unique<FakeTransport>();
        transport_ = transport.get();
        for (Bytes& answer : answers) {
            transport_->Arrive(std::move(answer));
        }
        auto modem = std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock_);
        library_ = std::make_unique<LibraryState>(kQorV90Variant, std::move(transport),
                                                  std::move(modem), clock_);
        library_->SetLink({true, false, false});
        // In the opening state the claim inside the menu neither waits nor settles, so the clock
        // records the menu's own pauses only.
        library_->SetConnectionState(kStateOpening);
        return InitialiseBootloader(*library_);
    }

    platform::ManualClock clock_;
    FakeTransport* transport_ = nullptr;
    std::unique_ptr<LibraryState> library_;
};

TEST_F(MenuTest, EachStepsMissingAnswerGivesItsResult) {
    const Bytes banner = Text("\r\nV90 BOOTLOADER\r\n1) PROGRAM FLASH\r\n> ");
    const Bytes program = Text("\r\nPROGRAM FLASH? (Y/N)\r\n");
    const Bytes download = Text("\r\nSTART FIRMWARE DOWNLOAD?\r\n");
    struct Case {
        const char* name;
        std::vector<Bytes> answers;
        int32_t result;
    };
    // Each row stops the dialogue one step further on. A wrong text gives -1 at the banner and -2
    // at the program prompt, but at the download prompt it gives -4, the same result as silence.
    // The final 0x15 is the receiver's NAK that asks for the first packet; another byte there,
    // such as 0x06, gives -3.
    const Case cases[] = {
        {"ready", {banner, program, download, {0x15}}, 0},
        {"lower-case banner", {Text("v90 bootloader"), program, download, {0x15}}, 0},
        {"no banner", {Text("HELLO")}, -1},
        {"no program prompt", {banner, Text("?")}, -2},
        {"no download prompt", {banner, program, Text("?")}, -4},
        {"ACK instead of NAK", {banner, program, download, {0x06}}, -3},
        {"silence", {}, -4},
        {"silence at the last step", {banner, program, download}, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.answers), c.result);
        // The claim of a firmware connection leaves its state alone; the transport is purged last.
        EXPECT_EQ(library_->ConnectionState(), kStateOpening);
        EXPECT_EQ(transport_->calls.back(), "Purge");
    }
    // The clock outlives the single walks and still holds the pauses of all eight cases, so it is
    // emptied before the successful walk is repeated and measured.
    clock_.ClearPauses();
    Walk(cases[0].answers);
    std::string keys;
    // Every key has to go out as a write of its own; a menu that sent "1Y" in one write would fail
    // here even though the joined keys were right.
    for (const auto& write : transport_->writes) {
        ASSERT_EQ(write.data.size(), 1u);
        EXPECT_EQ(write.third, 1);
        keys.push_back(static_cast<char>(write.data[0]));
    }
    EXPECT_EQ(keys, "\n1YY");
    // Five pauses for four keys, 3250 ms in all, which pass on the manual clock without real
    // waiting.
    EXPECT_EQ(clock_.Pauses(),
              (std::vector<Milliseconds>{Milliseconds(500), Milliseconds(750), Milliseconds(750),
                                         Milliseconds(500), Milliseconds(750)}));
}

// A refused connection makes the claim fail before the menu starts. The caller gets -4, the number
// that silence gives too, so the result alone does not tell the two apart.
TEST_F(MenuTest, FailedClaimAnswersNoAnswer) {
    auto transport = std::make_unique<FakeTransport>();
    auto modem = std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock_);
    LibraryState library(kQorM360Variant, std::move(transport), std::move(modem), clock_);
    library.SetConnectionState(kStateRefused);
    EXPECT_EQ(InitialiseBootloader(library), -4);
}

// A receiver that answers from a script (ACK when the script runs out) and records what it got.
class ScriptedLine final : public XModemLine {
public:
    std::deque<int> answers;
    std::vector<Bytes> writes;

    // One call makes one entry, so the size of writes counts packets and end bytes together,
    // resends included.
    bool Write(const uint8_t* data, std::size_t length) override {
        writes.emplace_back(data, data + length);
        return true;
    }
    // A scripted -1 stands for a read that brought no answer; other values are the byte received.
    int ReadAnswer() override {
        if (answers.empty()) {
            return kXModemAck;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Does nothing on purpose: the script is not input waiting on a line, and a sender that
    // discards stale bytes must not lose the answers still to come.
    void Discard() override {}
};

TEST(XModemPacket, CarriesNumberComplementPaddingAndChecksum) {
    // 300 blocks are enough to carry the one-byte packet number past 255. The pattern moves on by
    // 640, or 128 modulo 256, per block: block 0 starts with 1 and block 1 with 129, so data taken
    // from the neighbouring block is noticed.
    Bytes file(300 * 128);
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<uint8_t>(i * 5 + 1);
    }
    struct Case {
        int32_t length;
        int32_t index;
        uint8_t number;
        int32_t fileBytes;
    };
    // The packet number is the block index plus one, modulo 256: index 255 gives 0 and index 256
    // gives 1. With 130 bytes, block 1 has 2 bytes of the file and 126 of padding.
    const Case cases[] = {
        {128, 0, 1, 128},
        {130, 1, 2, 2},
        {300 * 128, 255, 0, 128},
        {300 * 128, 256, 1, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Bytes packet = BuildXModemPacket(file.data(), c.length, c.index);
        // Three header bytes, 128 data bytes and one checksum byte make 132; the size is asserted
        // first because the lines below index up to 131.
        ASSERT_EQ(packet.size(), 132u);
        EXPECT_EQ(packet[0], 0x01);
        EXPECT_EQ(packet[1], c.number);
        EXPECT_EQ(packet[2], 255 - c.number);
        // The checksum is the sum of the 128 data bytes modulo 256. Padding counts towards it, the
        // three header bytes do not.
        uint8_t sum = 0;
        for (int i = 0; i < 128; ++i) {
            const uint8_t expected =
                i < c.fileBytes ? file[static_cast<std::size_t>(c.index * 128 + i)] : 0x1A;
            ASSERT_EQ(packet[static_cast<std::size_t>(3 + i)], expected) << i;
            sum = static_cast<uint8_t>(sum + expected);
        }
        EXPECT_EQ(packet[131], sum);
    }
}

// The progress callback is a plain function and carries no state of its own, so these two globals
// pass the cancel request in and the calls out. Blocks count from 0, so -1 never cancels. A test
// that uses the callback has to set both beforehand.
int cancelAtBlock = -1;
std::vector<std::pair<int32_t, int32_t>> uploadProgress;

// A return of 1 asks the sender to stop, 0 lets it go on; the call is recorded in either case.
uint8_t RecordUpload(int32_t block, int32_t blockCount) {
    uploadProgress.emplace_back(block, blockCount);
    return block == cancelAtBlock ? 1 : 0;
}

TEST(XModemTransmit, AnswersDecideResendsFailureAndTheEnd) {
    struct Case {
        const char* name;
        int32_t length;
        std::deque<int> answers;
        int cancelAt;
        int32_t result;
        std::size_t writes;  // packets and end bytes written
        bool endByteLast;
    };
    // Success returns the bytes sent with padding, so 130 gives 256; failure returns -1. "NAK then
    // ACK" writes block 0 twice, block 1 once and the end byte: 4. Three NAKs use up the tries of
    // one block, and no end byte follows, nor does one after a cancel, since it would tell the
    // receiver that the image is whole. The end byte has three tries too: one packet and three end
    // bytes make 4 writes, and still -1.
    const Case cases[] = {
        {"one block", 128, {}, -1, 128, 2, true},
        {"two blocks", 130, {}, -1, 256, 3, true},
        {"NAK then ACK resends", 256, {0x15, 0x06}, -1, 256, 4, true},
        {"no answer then ACK resends", 128, {-1, 0x06}, -1, 128, 3, true},
        {"three NAKs fail", 256, {0x15, 0x15, 0x15}, -1, -1, 3, false},
        {"cancel after block 0", 384, {}, 0, -1, 1, false},
        {"end byte NAKed once", 128, {0x06, 0x15, 0x06}, -1, 128, 3, true},
        {"end byte never confirmed", 128, {0x06, -1, -1, -1}, -1, -1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine line;
        line.answers = c.answers;
        platform::ManualClock clock;
        cancelAtBlock = c.cancelAt;
        uploadProgress.clear();
        Bytes file(static_cast<std::size_t>(c.length), 0x42);
        EXPECT_EQ(XModemTransmit(line, clock, file.data(), c.length, &RecordUpload), c.result);
        ASSERT_EQ(line.writes.size(), c.writes);
        EXPECT_EQ(line.writes.back() == Bytes{0x04}, c.endByteLast);
        const auto pauses = clock.Pauses();
        // One pause belongs to each write: 1500 ms for the first and 100 ms for each later one,
        // whether it is a new packet, a resend or an end byte.
        ASSERT_EQ(pauses.size(), c.writes);
        EXPECT_EQ(pauses[0], Milliseconds(1500));
        for (std::size_t i = 1; i < pauses.size(); ++i) {
            EXPECT_EQ(pauses[i], Milliseconds(100));
        }
    }
}

// The answers go to block 0 (ACK), block 1 (NAK) and block 1 again (ACK); the end byte gets the
// default ACK. Writes 1 and 2 are therefore the same block, and its number must stay 2, because a
// raised number would make the receiver take the resend for new data.
TEST(XModemTransmit, ResentPacketIsTheSamePacket) {
    ScriptedLine line;
    line.answers = {0x06, 0x15, 0x06};
    platform::ManualClock clock;
    Bytes file(256);
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<uint8_t>(i);
    }
    ASSERT_EQ(XModemTransmit(line, clock, file.data(), 256, nullptr), 256);
    ASSERT_EQ(line.writes.size(), 4u);
    EXPECT_EQ(line.writes[1], line.writes[2]);
    EXPECT_EQ(line.writes[1][1], 2);
}

class UploadTest : public SessionTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("corvane-upload-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        cancelAtBlock = -1;
        uploadProgress.clear();
    }
    void TearDown() override {
        SessionTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // A firmware connection to the simulated boot loader: a direct link without a login.
    void OpenBootLoader() {
        // The boot loader is switched on before the connect. No login follows, so the connection
        // stays in the opening state, which the menu's claim leaves as it is.
        Start(kQorV90Variant, panelsim::PanelModel::V90);
        Sim().WithState([](auto& s) { s.bootLoaderActive = true; });
        const PanelConnectionParams params = testing::DirectLink(DevicePath().c_str());
        ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
    }

    std::string WriteFile(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = folder_ / name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path folder_;
};

// Adding i / 128 gives each block its own shift. Without it the pattern would repeat every 256
// bytes, and an image with block 2 in the place of block 0 would look right; with it they start
// with 2 and 0.
Bytes Firmware(std::size_t length) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 11 + i / 128);
    }
    return bytes;
}

// 1000 bytes fill seven blocks (896) and 104 bytes of the eighth, so 24 bytes of 0x1A bring the
// image to 1024. Progress counts blocks from 0, which makes the last call (7, 8).
TEST_F(UploadTest, BootLoaderReceivesTheFirmwarePaddedToWholeBlocks) {
    OpenBootLoader();
    ASSERT_EQ(InitialiseBootloader(*library_), kBootLoaderReady);
    EXPECT_EQ(library_->ConnectionState(), kStateOpening);
    const Bytes firmware = Firmware(1000);
    const std::string file = WriteFile("fw.bin", firmware);
    ASSERT_TRUE(UploadFirmware(*library_, file.c_str(), 1000, &RecordUpload));
    ASSERT_TRUE(
        Sim().WaitFor([](const auto& s) { return s.firmwareComplete; }, std::chrono::seconds(5)));
    Bytes expected = firmware;
    expected.resize(1024, 0x1A);
    EXPECT_EQ(Sim().StateCopy().firmware, expected);
    EXPECT_EQ(uploadProgress.size(), 8u);
    EXPECT_EQ(uploadProgress.back(), std::make_pair(7, 8));
}

TEST_F(UploadTest, CancelMidUploadSendsNoEndByte) {
    OpenBootLoader();
    ASSERT_EQ(InitialiseBootloader(*library_), kBootLoaderReady);
    // The callback stops the upload at the second of five blocks. The simulator has both blocks by
    // then, 256 bytes, so the cancel takes effect after a block has been delivered.
    cancelAtBlock = 1;
    const std::string file = WriteFile("fw.bin", Firmware(640));
    EXPECT_FALSE(UploadFirmware(*library_, file.c_str(), 640, &RecordUpload));
    const Bytes sent = BytesFromPc();
    // The four menu keys and two packets, nothing after them.
    EXPECT_EQ(sent.size(), 4u + 2 * 132);
    EXPECT_FALSE(Sim().StateCopy().firmwareComplete);
    EXPECT_EQ(Sim().StateCopy().firmware.size(), 256u);
}

// The menu is not entered here, so a single byte from the PC could only come from UploadFirmware.
// The length must be above zero and no more than the file holds: 101 for a file of 100 bytes is
// refused, not padded.
TEST_F(UploadTest, FileThatIsMissingEmptyOrShortIsRefusedBeforeAnythingIsSent) {
    OpenBootLoader();
    const std::string empty = WriteFile("empty.bin", {});
    const std::string shortFile = WriteFile("short.bin", Firmware(100));
    struct Case {
        const char* name;
        std::string file;
        int32_t length;
    };
    const Case cases[] = {
        {"missing", (folder_ / "none.bin").string(), 100},
        {"empty", empty, 0},
        {"empty with a length", empty, 128},
        {"shorter than the length", shortFile, 101},
        {"no length", shortFile, 0},
        {"a folder", folder_.string(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(UploadFirmware(*library_, c.file.c_str(), c.length, nullptr));
    }
    EXPECT_FALSE(UploadFirmware(*library_, nullptr, 10, nullptr));
    EXPECT_TRUE(BytesFromPc().empty());
}

TEST_F(UploadTest, MenuWithoutBootLoaderFindsNoAnswer) {
    // The panel itself, no boot loader: it only ever answers.
    silentPanelEndsWaits_ = true;
    Start(kQorV90Variant, panelsim::PanelModel::V90);
    const PanelConnectionParams params = testing::DirectLink(DevicePath().c_str());
    ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
    // Called after Connect, because the connect chooses time-outs for the link itself.
    ShortenTimeouts();
    EXPECT_EQ(InitialiseBootloader(*library_), kNoBootLoaderAnswer);
}

}  // namespace
}  // namespace corvane::protocol
