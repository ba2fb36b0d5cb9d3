/*
 * Checks that the transport wrapper binds the functions of a loadable module on Connect and raises
 * a fixed text for whatever is not bound. The first tests need no port: they use a fresh wrapper,
 * an empty module folder and a module that lacks a function. The later ones open one end of a
 * pseudo-terminal and compare the exact bytes at the other end. The last shares that port between
 * a modem and a second wrapper.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "common/platform/clock.h"
#include "common/platform/moduleloader.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/modem.h"
#include "protocol/panelframe.h"
#include "protocol/protocolerror.h"
#include "tests/comms/ptypair.h"

namespace corvane::protocol {
namespace {

using Bytes = std::vector<uint8_t>;

// Only ProtocolError is turned into text; another exception type escapes and fails the test. An
// operation that does not throw yields "no error", so a missing exception shows up as a text
// mismatch.
std::string ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ProtocolError& error) {
        return error.what();
    }
    return "no error";
}

// Points the module loader at `folder` for one test.
class ModuleFolderScope {
public:
    explicit ModuleFolderScope(const std::filesystem::path& folder) {
        platform::SetModuleFolder(folder);
    }
    // Sets an empty folder rather than the previous one, so an inner scope would also undo the
    // outer one.
    ~ModuleFolderScope() { platform::SetModuleFolder({}); }
};

// Purge is the one operation here that stays silent without a bound function. The others must
// throw before they touch a port.
TEST(TransportWrapper, UnboundOperationsRaiseTheirMissingFunctionText) {
    CKESTOComms_Wrapper wrapper;
    EXPECT_NO_THROW(wrapper.Purge());
    char text[8];
    uint8_t bytes[8];
    int32_t count = 0;
    intptr_t handle = 0;
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // The name is the one in the error text, not always that of the method: SetCommTimeouts
    // reports "SetCommTimeoutsA".
    const Case cases[] = {
        {"Disconnect", [&] { wrapper.Disconnect(); }},
        {"Write", [&] { wrapper.Write("x", 1, 1, 0); }},
        {"Read", [&] { wrapper.Read(bytes, 8, &count); }},
        {"WaitForRXCHAR", [&] { wrapper.WaitForRXCHAR(100, 50, 475); }},
        {"WaitForSTXCHAR", [&] { wrapper.WaitForSTXCHAR(100, 50, 475); }},
        {"SetCommTimeoutsA", [&] { wrapper.SetCommTimeouts({}); }},
        {"GetPortHandle", [&] { wrapper.GetPortHandle(&handle); }},
        {"ReadModemResponse", [&] { wrapper.ReadModemResponse(text, &count, 8); }},
        {"ReadVelaSeriesPanelResponse",
         [&] { wrapper.ReadVelaSeriesPanelResponse(bytes, &count, 8); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.call),
                  std::string("Function pointer to ") + c.name + " in COMMS.DLL does not exist");
    }
}

TEST(TransportWrapper, MissingTransportModuleFailsToLoad) {
    const auto empty = std::filesystem::temp_directory_path() / "corvane-no-comms";
    std::filesystem::create_directories(empty);
    // Must be set before Connect, which is where the module gets loaded; constructing the wrapper
    // loads nothing.
    ModuleFolderScope scope(empty);
    CKESTOComms_Wrapper wrapper;
    EXPECT_EQ(ErrorOf([&] { wrapper.Connect("/dev/null", 19200, 0, 2); }),
              "Failed to load COMMS.DLL");
    EXPECT_FALSE(wrapper.Loaded());
}

TEST(TransportWrapper, FunctionMissingFromTheModuleRaisesOnlyWhenUsed) {
    ModuleFolderScope scope(PARTIAL_COMMS_DIR);
    CKESTOComms_Wrapper wrapper;
    // Connect succeeds although the module has no Write, so a failed lookup must not fail the
    // load; the error waits for the first call.
    EXPECT_EQ(wrapper.Connect("/dev/whatever", 19200, 0, 2), 0);
    EXPECT_NO_THROW(wrapper.Purge());
    EXPECT_EQ(ErrorOf([&] { wrapper.Write("x", 1, 1, 0); }),
              "Function pointer to Write in COMMS.DLL does not exist");
}

class PortTest : public ::testing::Test {
protected:
    testing::PtyPair pty_;
};

TEST_F(PortTest, FramesTravelThroughTheTransportModule) {
    CKESTOComms_Wrapper wrapper;
    ASSERT_EQ(wrapper.Connect(pty_.Path().c_str(), 19200, 0, 2), 0) << wrapper.ConnectErrorText();

    const Bytes payload = {0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B};
    int32_t written = 0;
    ASSERT_TRUE(SendPanelFrame(payload.data(), 7, wrapper, &written, true));
    // Framing adds four bytes: the payload of 7 arrives as 11, and the reply of 5 below becomes 9.
    EXPECT_EQ(pty_.Receive(11), BuildPanelFrame(payload.data(), 7));

    Bytes replies = BuildPanelFrame(std::vector<uint8_t>{0x00, 0x01, 0x00, 0x01, 0x00}.data(), 5);
    const Bytes first = replies;
    replies.insert(replies.end(), first.begin(), first.end());
    // Both replies, 18 bytes, are sent in one go. The first read must stop after 9 although its
    // buffer has room for 50, and leave the second frame for the next call.
    pty_.Send(replies);
    uint8_t buffer[50] = {};
    int32_t count = 0;
    wrapper.ReadVelaSeriesPanelResponse(buffer, &count, 50);
    ASSERT_EQ(count, 9);
    EXPECT_EQ(Bytes(buffer, buffer + 9), first);
    wrapper.ReadVelaSeriesPanelResponse(buffer, &count, 50);
    EXPECT_EQ(count, 9);

    EXPECT_TRUE(wrapper.Disconnect());
    EXPECT_FALSE(wrapper.Loaded());
    EXPECT_EQ(ErrorOf([&] { wrapper.Write("x", 1, 1, 0); }),
              "Function pointer to Write in COMMS.DLL does not exist");
}

TEST_F(PortTest, ConnectingAgainKeepsThePortAndOneDisconnectClearsEverything) {
    CKESTOComms_Wrapper wrapper;
    ASSERT_EQ(wrapper.Connect(pty_.Path().c_str(), 19200, 0, 2), 0);
    // Connects are not counted: after two of them, one Disconnect must already unbind Write.
    ASSERT_EQ(wrapper.Connect(pty_.Path().c_str(), 19200, 0, 2), 0);
    EXPECT_EQ(wrapper.Write("abc", 3, 3, 0), 3);
    EXPECT_EQ(pty_.ReceiveText(3), "abc");
    EXPECT_TRUE(wrapper.Disconnect());
    EXPECT_EQ(ErrorOf([&] { wrapper.Write("x", 1, 1, 0); }),
              "Function pointer to Write in COMMS.DLL does not exist");
}

TEST_F(PortTest, PortThatCannotOpenTellsWhy) {
    CKESTOComms_Wrapper wrapper;
    EXPECT_NE(wrapper.Connect("/dev/corvane-no-such-port", 19200, 0, 2), 0);
    EXPECT_EQ(wrapper.ConnectErrorText(), "/dev/corvane-no-such-port does not exist");
}

// The modem's own transport and the library's transport share the one port of the module, as the
// connect path needs: the modem dials, the library reads the answer.
TEST_F(PortTest, ModemSpeaksExactHayesBytesToAScriptedPeer) {
    // The modem takes its time from this clock, which is separate from real time.
    platform::ManualClock clock;
    CModem modem(std::make_unique<CKESTOComms_Wrapper>(), clock);
    CKESTOComms_Wrapper library;
    ASSERT_EQ(library.Connect(pty_.Path().c_str(), 1200, 0, 2), 0);

    PanelConnectionParams params{};
    params.port = pty_.Path().c_str();
    params.baudRate = 1200;
    std::strcpy(params.telephone, "0123456789");
    params.telephoneLength = 10;
    ASSERT_TRUE(modem.Dial(&params, 2));
    // The limit of 64 is well above the 24 bytes expected (8 to hang up, 16 to dial), so surplus
    // bytes would show in the comparison.
    EXPECT_EQ(pty_.ReceiveText(64, 200), "+++ATH\r\nATDT0123456789\r\n");

    pty_.Send("\r\nCONNECT 1200\r\n");
    // Zero-filled and one byte longer than the read limit of 50, so the text stays terminated even
    // after a full read.
    char answer[51] = {};
    int32_t count = 0;
    library.ReadModemResponse(answer, &count, 50);
    EXPECT_EQ(std::string(answer), "\r\nCONNECT 1200\r\n");
    EXPECT_EQ(count, 16);

    modem.Escape();
    modem.HangUp();
    EXPECT_EQ(pty_.ReceiveText(64, 200), "+++ATH\r\n");
    library.Disconnect();
}

}  // namespace
}  // namespace corvane::protocol
