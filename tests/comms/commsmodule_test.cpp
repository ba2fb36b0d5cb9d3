/*
 * Loads the communications module at run time and uses it purely through its exported C functions,
 * with a pseudo-terminal as the far end of the line. The fixture looks up the functions before
 * each test, and tests that move data first connect and set timeouts through its helper. The calls
 * carry no port argument: the module itself keeps the open port, so a test has to disconnect or
 * unload it before the port is free again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "abi/commsapi.h"
#include "common/platform/moduleloader.h"
#include "comms/serialport.h"
#include "tests/comms/ptypair.h"

namespace corvane::comms {
namespace {

using platform::LoadedModule;
using platform::ModuleKind;

class CommsModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadedModule::Load("Comms.dll", ModuleKind::Library);
        connect_ = Bind<CommsConnectFn>("Connect");
        disconnect_ = Bind<CommsDisconnectFn>("Disconnect");
        write_ = Bind<CommsWriteFn>("Write");
        read_ = Bind<CommsReadFn>("Read");
        wait_ = Bind<CommsWaitFn>("WaitForRXCHAR");
        timeouts_ = Bind<CommsSetTimeoutsFn>("SetCommTimeoutsA");
        handle_ = Bind<CommsGetPortHandleFn>("GetPortHandle");
        modem_ = Bind<CommsReadModemResponseFn>("ReadModemResponse");
        frame_ = Bind<CommsReadPanelResponseFn>("ReadVelaSeriesPanelResponse");
        error_ = Bind<CommsLastErrorTextFn>("CommsLastErrorText");
    }
    void TearDown() override {
        // Null if the setup failed before the lookup, or if the test unloaded the module itself.
        if (disconnect_ != nullptr) {
            disconnect_();
        }
    }

    // Throws because an ASSERT cannot be used in a function that returns a value. The setup then
    // stops and names the missing function.
    template <class Fn>
    Fn Bind(const char* name) {
        auto fn = module_->Function<Fn>(name);
        if (fn == nullptr) {
            throw std::runtime_error(std::string("missing ") + name);
        }
        return fn;
    }

    void Open() {
        ASSERT_EQ(connect_(pty_.Path().c_str(), 19200, 0, 2), COMMS_CONNECT_OK) << error_();
        ASSERT_EQ(timeouts_(20, 0, 40, 0, 200), 1);
    }

    testing::PtyPair pty_;
    // The function pointers below lead into this module and must not be called once it is
    // unloaded.
    std::unique_ptr<LoadedModule> module_;
    CommsConnectFn connect_ = nullptr;
    CommsDisconnectFn disconnect_ = nullptr;
    CommsWriteFn write_ = nullptr;
    CommsReadFn read_ = nullptr;
    CommsWaitFn wait_ = nullptr;
    CommsSetTimeoutsFn timeouts_ = nullptr;
    CommsGetPortHandleFn handle_ = nullptr;
    CommsReadModemResponseFn modem_ = nullptr;
    CommsReadPanelResponseFn frame_ = nullptr;
    CommsLastErrorTextFn error_ = nullptr;
};

// ReadV90, Purge and WaitForSTXCHAR are not bound by the fixture, so this is their only check.
TEST_F(CommsModuleTest, ExportsEveryFunctionTheLibrariesBind) {
    for (const char* name : {"Connect", "Disconnect", "Write", "Read", "ReadV90", "Purge",
                             "WaitForRXCHAR", "WaitForSTXCHAR", "SetCommTimeoutsA", "GetPortHandle",
                             "ReadModemResponse", "ReadVelaSeriesPanelResponse"}) {
        EXPECT_NE(module_->Symbol(name), nullptr) << name;
    }
}

TEST_F(CommsModuleTest, BytesTravelBothWays) {
    Open();
    EXPECT_EQ(write_("hello", 5, 5, 0), 5);
    EXPECT_EQ(pty_.ReceiveText(5), "hello");

    pty_.Send("abc");
    // The wait gives 1 when bytes are there, 0 when none come in time, as below once all are read,
    // and -1 without an open port.
    EXPECT_EQ(wait_(100, 50, 1000), 1);
    char buffer[16] = {};
    int32_t count = -1;
    EXPECT_EQ(read_(buffer, 16, &count), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(wait_(100, 50, 20), 0);

    intptr_t handle = -1;
    EXPECT_EQ(handle_(&handle), 1);
    EXPECT_GE(handle, 0);
}

TEST_F(CommsModuleTest, ModemResponseIsNulTerminatedWithinTheBuffer) {
    Open();
    pty_.Send("\r\nCONNECT 1200\r\n");
    char buffer[8];
    // The filler makes a missing terminator visible. Of the 8 bytes one is kept for the NUL,
    // leaving 7: the line break and "CONNE".
    std::memset(buffer, 'x', sizeof buffer);
    int32_t count = 0;
    modem_(buffer, &count, 8);
    EXPECT_EQ(count, 7);
    EXPECT_STREQ(buffer, "\r\nCONNE");
}

TEST_F(CommsModuleTest, PanelResponseIsOneFrame) {
    Open();
    const std::vector<uint8_t> ack = {0x58, 0x00, 0x01, 0x00, 0x01, 0x00, 0xA1, 0xB2, 0x5A};
    std::vector<uint8_t> two = ack;
    two.insert(two.end(), ack.begin(), ack.end());
    // Both 9-byte frames are sent together, and the buffer has room for 15 bytes. The first call
    // must still stop at 9 and leave the second frame whole for the next call.
    pty_.Send(two);
    uint8_t buffer[15] = {};
    int32_t count = 0;
    frame_(buffer, &count, 15);
    EXPECT_EQ(count, 9);
    frame_(buffer, &count, 15);
    EXPECT_EQ(count, 9);
}

TEST_F(CommsModuleTest, FailedConnectCarriesItsReason) {
    EXPECT_EQ(connect_("/dev/corvane-missing", 19200, 0, 2), COMMS_CONNECT_NOT_FOUND);
    EXPECT_STREQ(error_(), "/dev/corvane-missing does not exist");
    EXPECT_EQ(connect_(pty_.Path().c_str(), 19201, 0, 2), COMMS_CONNECT_BAD_RATE);
    // A null path is reported like a missing port instead of being read.
    EXPECT_EQ(connect_(nullptr, 19200, 0, 2), COMMS_CONNECT_NOT_FOUND);
    EXPECT_EQ(wait_(100, 50, 10), -1);  // no port open
    EXPECT_EQ(timeouts_(-2, 0, 0, 0, 0), 0);
}

TEST_F(CommsModuleTest, UnloadingTheLastHandleReleasesThePort) {
    Open();
    // A second handle to the same module. Dropping it must not close the port that the first one
    // still uses.
    auto second = LoadedModule::Load("Comms.dll", ModuleKind::Library);
    second.reset();  // another user goes: the port stays open
    SerialPort other;
    EXPECT_EQ(other.Open(pty_.Path(), 19200), OpenStatus::Busy);

    // Cleared before unloading, or the teardown would call into code that is no longer loaded.
    disconnect_ = nullptr;
    // Nobody has disconnected, so the successful open below shows that unloading closes the port.
    module_.reset();
    EXPECT_EQ(other.Open(pty_.Path(), 19200), OpenStatus::Ok);
}

}  // namespace
}  // namespace corvane::comms
