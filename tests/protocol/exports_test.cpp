#include <gtest/gtest.h>

#include <string>

#include "abi/protocol.h"
#include "common/platform/moduleloader.h"

namespace corvane::protocol {
namespace {

using platform::LoadedModule;
using platform::ModuleKind;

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

class ProtocolModuleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { module_ = LoadedModule::Load(GetParam(), ModuleKind::Library); }

    template <class Fn>
    Fn Export(const char* name) const {
        auto fn = module_->Function<Fn>(name);
        if (fn == nullptr) {
            throw std::runtime_error(std::string("missing ") + name);
        }
        return fn;
    }

    std::unique_ptr<LoadedModule> module_;
};

TEST_P(ProtocolModuleTest, ExportsTheWholeSetAndNothingOfTheTextLibrary) {
    for (const char* name : kExportSet) {
        EXPECT_NE(module_->Symbol(name), nullptr) << name;
    }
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
    check[1] ^= 1;
    EXPECT_EQ(Export<CheckCRCFn>("CheckCRC")(payload, 7, check), 0);
    EXPECT_EQ(Export<GenerateCRCFn>("GenerateCRC")(payload, 8, 7, &check[0], &check[1]), 0);
}

TEST_P(ProtocolModuleTest, OperationsNotYetAvailableAnswerTheirFailureValues) {
    PanelConnectionParams params{};
    char text[PANEL_IDENTITY_LENGTH] = {};
    PanelDateTime clock{};
    uint8_t image[16] = {};
    KeepAliveHandle* keepAlive = nullptr;
    EXPECT_EQ(Export<ConnectPanelFn>("ConnectPanel")(&params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_EQ(Export<AuthenticateFn>("Authenticate")("1234", "5678", &keepAlive),
              PANEL_AUTH_NO_REPLY);
    EXPECT_EQ(keepAlive, nullptr);
    EXPECT_EQ(Export<DisconnectPanelFn>("DisconnectPanel")(1), 0);
    EXPECT_EQ(Export<GetPanelIDFn>("GetPanelID")(text), 0);
    EXPECT_EQ(Export<GetPanelDateTimeFn>("GetPanelDateTime")(&clock), 0);
    EXPECT_EQ(Export<InitialiseBootloaderFn>("InitialiseBootloader")(), BOOTLOADER_NO_ANSWER);
    EXPECT_EQ(Export<RawEEPROMReadFn>("RawEEPROMRead")(image, 0, 16, 3, nullptr, 0), 0);
    EXPECT_EQ(Export<BiDiWriteFn>("BiDiWrite")(image, 0, 3, nullptr), 0);

    // Plain "no" answers leave no error text behind.
    char error[64] = "stale";
    EXPECT_EQ(Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(error, sizeof error), 0);
    EXPECT_STREQ(error, "");
    EXPECT_EQ(Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ProtocolModuleTest, ::testing::Values("QORV90", "QORM360"));

}  // namespace
}  // namespace corvane::protocol
