/*
 * Loads the built libraries QORV90 and QORM360 as modules and calls them through symbols looked up
 * by name, so that the exported names, return values and error texts are tested rather than the
 * classes behind them. Each test runs once per library, with the library name as its parameter.
 * The first fixture has no panel and checks the symbol set, the check bytes and the failure paths.
 * The second starts a panel simulator and takes one session through connect, login, reads and
 * disconnect, in that order, since each step needs the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abi/protocol.h"
#include "common/platform/moduleloader.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::protocol {
namespace {

using platform::LoadedModule;
using platform::ModuleKind;

// Kept by hand: a new export is covered only once its name is added here, spelled exactly as the
// module exports it.
const char* const kExportSet[] = {
    "GenerateCRC",
    "CheckCRC",
    "ConnectPanel",
    "Authenticate",
    "ConnectedToPanel",
    "DisconnectPanel",
    "GetPanelID",
    "GetPanelDateTime",
    "SetPanelDateTime",
    "SetupNUBODestination",
    "GetPanelStatus",
    "SetPanelStatus",
    "GetZoneStatus",
    "SetZoneStatus",
    "InitialiseBootloader",
    "UploadFirmware",
    "RawEEPROMRead",
    "RawEEPROMExtendedRead",
    "RawEEPROMWrite",
    "RawEEPROMExtendedWrite",
    "RawEventLogRead",
    "RawEventLogExtendedRead",
    "SetDoorInterface",
    "DorvoCardsRead",
    "DorvoCardsWrite",
    "DorvoTransactionRead",
    "BiDiRead",
    "BiDiWrite",
    "QorGetLastErrorText",
    "AbortConnect",
};

// The module alone, in simulated time.
class ProtocolModuleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { module_ = LoadedModule::Load(GetParam(), ModuleKind::Library); }

    // Fn is the function pointer type to cast to. A missing symbol throws with its name, so the
    // test fails with a readable message instead of calling through a null pointer.
    template <class Fn>
    Fn Export(const char* name) const {
        auto fn = module_->Function<Fn>(name);
        if (fn == nullptr) {
            throw std::runtime_error(std::string("missing ") + name);
        }
        return fn;
    }

    // The order of these three members matters. The offered clock is built on moduleTime_, and
    // both exist before SetUp loads the module. Destruction runs the other way, so the module goes
    // first, while the clock it was offered still exists.
    testhost::SimulatedModuleTime moduleTime_;
    testhost::OfferedModuleClock offered_{moduleTime_};
    std::unique_ptr<LoadedModule> module_;
};

TEST_P(ProtocolModuleTest, ExportsTheWholeSetAndNothingOfTheTextLibrary) {
    for (const char* name : kExportSet) {
        EXPECT_NE(module_->Symbol(name), nullptr) << name;
    }
    // Uses Symbol and not Export, because null is the wanted answer here and Export would throw on
    // it.
    for (const char* name : {"IsNuboExtended", "EncodePanelStatus", "DecodePanelStatus"}) {
        EXPECT_EQ(module_->Symbol(name), nullptr) << name;
    }
}

TEST_P(ProtocolModuleTest, CheckBytesThroughTheExports) {
    const uint8_t payload[] = {0x02, 0x01, 0x00, 0x03, 0x44, 0x01, 0x4B};
    uint8_t check[2] = {};
    ASSERT_EQ(Export<GenerateCRCFn>("GenerateCRC")(payload, 0, 7, &check[0], &check[1]), 1);
    EXPECT_EQ(check[0], 0x96);
    EXPECT_EQ(check[1], 0x3A);
    EXPECT_EQ(Export<CheckCRCFn>("CheckCRC")(payload, 7, check), 1);
    // One flipped bit, 0x3A to 0x3B, must be enough for the check to fail.
    check[1] ^= 1;
    EXPECT_EQ(Export<CheckCRCFn>("CheckCRC")(payload, 7, check), 0);
    // A start of 8 lies beyond the 7 bytes, so the call is refused with 0.
    EXPECT_EQ(Export<GenerateCRCFn>("GenerateCRC")(payload, 8, 7, &check[0], &check[1]), 0);
}

TEST_P(ProtocolModuleTest, BlockOperationsWithoutAPortAnswerTheirFailureValues) {
    const auto lastError = [this] {
        char text[128] = {};
        Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(text, sizeof text);
        return std::string(text);
    };
    const std::string unbound = "Function pointer to Write in COMMS.DLL does not exist";
    std::vector<uint8_t> remotes(2113);
    EXPECT_EQ(Export<InitialiseBootloaderFn>("InitialiseBootloader")(), BOOTLOADER_NO_ANSWER);
    EXPECT_EQ(lastError(), unbound);
    EXPECT_EQ(Export<BiDiWriteFn>("BiDiWrite")(remotes.data(), 0, 3, nullptr), 0);
    EXPECT_EQ(lastError(), unbound);

    // A refusal before the wire leaves no error text behind.
    EXPECT_EQ(Export<UploadFirmwareFn>("UploadFirmware")("/nonexistent/corvane.bin", 128, nullptr),
              0);
    EXPECT_EQ(Export<DorvoCardsReadFn>("DorvoCardsRead")(1, nullptr, 0, 6, nullptr), 0);
    // Filled beforehand so that the empty result proves the call wrote to the buffer. The text
    // left by BiDiWrite must be gone as well, since the two refused calls came after it.
    char error[64] = "stale";
    EXPECT_EQ(Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(error, sizeof error), 0);
    EXPECT_STREQ(error, "");
    EXPECT_EQ(Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(nullptr, 0), 0);
}

// Before any connect the transport module is not bound: the first frame raises, and the export
// answers its failure value with the transport's text. A port that does not open says why.
TEST_P(ProtocolModuleTest, ExportsWithoutAConnectionFailWithTheTransportsText) {
    const auto lastError = [this] {
        char text[128] = {};
        Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(text, sizeof text);
        return std::string(text);
    };
    const std::string unbound = "Function pointer to Write in COMMS.DLL does not exist";
    char identity[PANEL_IDENTITY_LENGTH] = {};
    // Starts as null so that the check after the failed login can show that no handle was given
    // out.
    KeepAliveHandle* keepAlive = nullptr;

    EXPECT_EQ(Export<GetPanelIDFn>("GetPanelID")(identity), 0);
    EXPECT_EQ(lastError(), unbound);
    EXPECT_EQ(Export<AuthenticateFn>("Authenticate")("1234", "5678", &keepAlive),
              PANEL_AUTH_NO_REPLY);
    EXPECT_EQ(keepAlive, nullptr);
    EXPECT_EQ(lastError(), unbound);

    // Value initialisation zeroes the fields that are not set below.
    PanelConnectionParams params{};
    params.directLink = 1;
    params.port = "/dev/corvane-no-such-port";
    params.baudRate = 19200;
    EXPECT_EQ(Export<ConnectPanelFn>("ConnectPanel")(&params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_EQ(lastError(), "/dev/corvane-no-such-port does not exist");
    // The module is loaded now but no port is open: the goodbye cannot be written.
    EXPECT_EQ(Export<DisconnectPanelFn>("DisconnectPanel")(0), 0);
    // The text of the failed connect must not linger: this failure answers 0 with no text, unlike
    // the failures before the module was bound.
    EXPECT_EQ(lastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Libraries, ProtocolModuleTest, ::testing::Values("QORV90", "QORM360"));

// The exports as a plug-in binds them, on the system clock: one short session on a direct link,
// with the keep-alive thread woken from its sleep by the disconnect.
class ModuleSessionTest : public panelsim::PanelSimulatorTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ModuleSessionTest, ShortSessionThroughTheExports) {
    panelsim::SimulatorOptions options;
    // Any name other than QORV90 gets an M360 panel, so another library added to the list at the
    // end needs its own choice here.
    options.state =
        panelsim::MakePanelState(std::string(GetParam()) == "QORV90" ? panelsim::PanelModel::V90
                                                                     : panelsim::PanelModel::M360);
    // A marker for the EEPROM read further down, which fetches 8 bytes from address 0 and expects
    // to find it at index 5. It has to be set now, because the options are moved into the
    // simulator.
    options.state.eeprom[5] = 0xA5;
    SetPanelCodes(options.state, {"1234", "5678"});  // an M360 takes 4 installer digits
    StartSimulator(std::move(options));
    auto module = LoadedModule::Load(GetParam(), ModuleKind::Library);
    // The lambda returns a pointer, which rules out the ASSERT macros; a missing symbol is noted
    // by name and null is handed back.
    auto get = [&](const char* name) {
        void* symbol = module->Symbol(name);
        EXPECT_NE(symbol, nullptr) << name;
        return symbol;
    };
    PanelConnectionParams params{};
    params.directLink = 1;
    params.port = DevicePath().c_str();
    params.baudRate = 19200;
    ASSERT_EQ(reinterpret_cast<ConnectPanelFn>(get("ConnectPanel"))(&params), PANEL_CONNECT_OK);
    KeepAliveHandle* handle = nullptr;
    ASSERT_EQ(reinterpret_cast<AuthenticateFn>(get("Authenticate"))("1234", "5678", &handle),
              PANEL_AUTH_ACCEPTED);
    ASSERT_NE(handle, nullptr);
    // Kept for the last check: the handle must still report the same connection after the session
    // has ended.
    const uint32_t connection = KeepAliveHandleConnection(handle);
    char identity[PANEL_IDENTITY_LENGTH] = {};
    EXPECT_EQ(reinterpret_cast<GetPanelIDFn>(get("GetPanelID"))(identity), 1);
    EXPECT_STREQ(identity, "1000");
    reinterpret_cast<ConnectedToPanelFn>(get("ConnectedToPanel"))(0);
    uint8_t image[8] = {};
    EXPECT_EQ(reinterpret_cast<RawEEPROMReadFn>(get("RawEEPROMRead"))(image, 0, 8, 3, nullptr, 0),
              1);
    EXPECT_EQ(image[5], 0xA5);
    // Together with the check after the disconnect, this shows that the keep-alive runs through
    // the whole session and has already ended when DisconnectPanel returns.
    EXPECT_EQ(KeepAliveHandleEnded(handle), 0);
    EXPECT_EQ(reinterpret_cast<DisconnectPanelFn>(get("DisconnectPanel"))(1), 1);
    EXPECT_EQ(KeepAliveHandleEnded(handle), 1);
    EXPECT_EQ(KeepAliveHandleConnection(handle), connection);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ModuleSessionTest, ::testing::Values("QORV90", "QORM360"));

}  // namespace
}  // namespace corvane::protocol
