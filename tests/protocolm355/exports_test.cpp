// The module as its callers bind it: its export set, and one whole session through the exports
// against the simulated M355 over a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "abi/protocol.h"
#include "common/platform/moduleloader.h"
#include "tests/panelsim/panelsimfixture.h"

namespace {

using corvane::platform::LoadedModule;
using corvane::platform::ModuleKind;

// Each test gets its own load of the module, while the base fixture owns the simulated panel and
// the device path the module connects to.
class M355ModuleTest : public corvane::panelsim::PanelSimulatorTest {
protected:
    void SetUp() override { module_ = LoadedModule::Load("QORM355", ModuleKind::Library); }

    void TearDown() override {
        // The module is let go first, while the simulator at the other end of its line still
        // stands.
        module_.reset();
        PanelSimulatorTest::TearDown();
    }

    // Looks an export up by name and throws when it is missing, so the test fails with that name
    // instead of calling through a null pointer. Nothing checks that Fn fits the export, so the
    // caller must pair name and type correctly.
    template <class Fn>
    Fn Export(const char* name) const {
        auto fn = module_->Function<Fn>(name);
        if (fn == nullptr) {
            throw std::runtime_error(std::string("missing ") + name);
        }
        return fn;
    }

    std::string LastError() const {
        // The buffer starts zeroed, so the result is an empty text if the export writes nothing.
        char text[256] = {};
        Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(text, sizeof text);
        return text;
    }

    std::unique_ptr<LoadedModule> module_;
};

// The check runs both ways: the first names must resolve and the second must not. EXPECT lets one
// run report every name that is wrong.
TEST_F(M355ModuleTest, ExportsTheCallsThePlugInMakes) {
    for (const char* name : {"ConnectPanel", "Authenticate", "ConnectedToPanel", "DisconnectPanel",
                             "GetPanelID", "GetPanelDateTime", "SetPanelDateTime", "GetPanelStatus",
                             "SetPanelStatus", "GetZoneStatus", "SetZoneStatus", "RawEEPROMRead",
                             "RawEEPROMWrite", "QorGetLastErrorText"}) {
        EXPECT_NE(module_->Symbol(name), nullptr) << name;
    }
    for (const char* name : {"IsNuboExtended", "SetupNUBODestination", "RawEEPROMExtendedRead",
                             "DorvoCardsRead", "BiDiRead", "GenerateCRC"}) {
        EXPECT_EQ(module_->Symbol(name), nullptr) << name;
    }
}

TEST_F(M355ModuleTest, WholeSessionThroughTheExports) {
    corvane::panelsim::SimulatorOptions options;
    options.state = corvane::panelsim::MakePanelState(corvane::panelsim::PanelModel::M355);
    // Low half first, this byte reads back as 0x0A in entry 0 and 0x05 in entry 1.
    options.state.m355Memory[0] = 0x5A;
    SetPanelCodes(options.state, {"1234", "5678"});
    StartSimulator(std::move(options));

    PanelConnectionParams params{};
    params.directLink = 1;
    params.port = DevicePath().c_str();
    params.baudRate = 19200;
    ASSERT_EQ(Export<ConnectPanelFn>("ConnectPanel")(&params), PANEL_CONNECT_OK) << LastError();

    const auto authenticate = Export<AuthenticateFn>("Authenticate");
    // The panel holds 1234 and 5678 but expects each code reversed, so sending them as stored is
    // refused. The refusal leaves the connection usable for the next login.
    EXPECT_EQ(authenticate("1234", "5678", nullptr), PANEL_AUTH_REFUSED);
    KeepAliveHandle* handle = nullptr;
    ASSERT_EQ(authenticate("4321", "8765", &handle), PANEL_AUTH_ACCEPTED);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(KeepAliveHandleEnded(handle), 0);

    char identity[PANEL_IDENTITY_LENGTH] = {};
    ASSERT_EQ(Export<GetPanelIDFn>("GetPanelID")(identity), 1);
    EXPECT_STREQ(identity + PANEL_IDENTITY_VERSION_OFFSET, "1.02");
    Export<ConnectedToPanelFn>("ConnectedToPanel")(1);

    // One record serves both reads: the first fills the arm flags, the second the zones.
    PanelStatusM355 status{};
    ASSERT_EQ(Export<GetPanelStatusFn>("GetPanelStatus")(reinterpret_cast<char*>(&status)), 1);
    ASSERT_EQ(Export<GetZoneStatusFn>("GetZoneStatus")(reinterpret_cast<char*>(&status)), 1);
    EXPECT_EQ(std::string(status.zones, 8), "00000000");
    status.awayArmed = 1;
    // Zone 8 comes first in the text, so the last character is zone 1, index 0 in the simulator.
    // The field is eight characters without a terminator, hence the explicit lengths.
    std::memcpy(status.zones, "00000001", 8);
    ASSERT_EQ(Export<SetPanelStatusFn>("SetPanelStatus")(reinterpret_cast<char*>(&status)), 1);
    ASSERT_EQ(Export<SetZoneStatusFn>("SetZoneStatus")(reinterpret_cast<char*>(&status)), 1);
    EXPECT_TRUE(Sim().StateCopy().m355Away);
    EXPECT_TRUE(Sim().StateCopy().m355Bypassed[0]);

    std::vector<uint8_t> image(261, 0);
    const auto read = Export<RawEEPROMReadFn>("RawEEPROMRead");
    // The end is exclusive: 130 bytes fill entries 0 to 259. An entry count of 0 states no buffer
    // size, and the read is not refused for it.
    ASSERT_EQ(read(image.data(), 0, 130, 3, nullptr, 0), 1) << LastError();
    EXPECT_EQ(image[0], 0x0A);
    EXPECT_EQ(image[1], 0x05);
    // Byte 129 holds the download code's last two digits: 3 at location 258, 4 at 259.
    EXPECT_EQ(image[258], 0x03);
    EXPECT_EQ(image[259], 0x04);
    image[1] = 0x07;
    ASSERT_EQ(Export<RawEEPROMWriteFn>("RawEEPROMWrite")(image.data(), 0, 1, 3, nullptr), 1);
    // Only byte 0 is written. Its low half is still the A read before, and the new 7 becomes the
    // high half.
    EXPECT_EQ(Sim().StateCopy().m355Memory[0], 0x7A);

    // Refusals answer failure with a text; a later success clears it.
    EXPECT_EQ(read(image.data(), 0, 131, 3, nullptr, 261), 0);
    // 131 bytes need 262 entries, one more than the buffer is said to have.
    EXPECT_NE(LastError().find("261 entries"), std::string::npos) << LastError();
    PanelDateTime clock{};
    EXPECT_EQ(Export<GetPanelDateTimeFn>("GetPanelDateTime")(&clock), 0);
    EXPECT_EQ(LastError(), "The M355 panel has no clock to read");
    EXPECT_EQ(Export<GetPanelStatusFn>("GetPanelStatus")(nullptr), 0);
    EXPECT_EQ(LastError(), "No status record was given");

    EXPECT_EQ(Export<DisconnectPanelFn>("DisconnectPanel")(1), 1);
    EXPECT_EQ(LastError(), "");
    // The handle can still be asked after the disconnect, and now reports its keep-alive as ended.
    EXPECT_EQ(KeepAliveHandleEnded(handle), 1);
    // The simulator handles the goodbye in its own time, so its count may rise only after the
    // export has returned.
    EXPECT_TRUE(
        Sim().WaitFor([](const corvane::panelsim::PanelState& s) { return s.disconnects == 1; },
                      std::chrono::seconds(5)));
}

}  // namespace
