// The module as its callers bind it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "abi/protocol.h"
#include "common/platform/moduleloader.h"

namespace {

using corvane::platform::LoadedModule;
using corvane::platform::ModuleKind;

// Each test loads the module afresh and keeps it in module_ until the fixture is destroyed, so
// function pointers taken through Export stay usable for the whole test body.
class M350ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { module_ = LoadedModule::Load("QORM350", ModuleKind::Library); }

    // Fn is the caller's choice of function pointer type, and nothing here checks it against the
    // real signature. A missing name throws, so the test fails with that name in the message
    // instead of calling through a null pointer.
    template <class Fn>
    Fn Export(const char* name) const {
        auto fn = module_->Function<Fn>(name);
        if (fn == nullptr) {
            throw std::runtime_error(std::string("missing ") + name);
        }
        return fn;
    }

    std::string LastError() const {
        char text[256] = {};
        Export<QorGetLastErrorTextFn>("QorGetLastErrorText")(text, sizeof text);
        return text;
    }

    std::unique_ptr<LoadedModule> module_;
};

// The names are looked up with EXPECT, not ASSERT, so one run reports every missing or surplus
// symbol.
TEST_F(M350ModuleTest, ExportsItsSetAndNoneOfTheFramedLibraries) {
    for (const char* name :
         {"GenerateCRC",       "CheckCRC",          "ConnectPanel",         "ConnectedToPanel",
          "IsNuboExtended",    "Authenticate",      "DisconnectPanel",      "EnableUploading",
          "DisableUploading",  "EnableDownloading", "DisableDownloading",   "GetPanelID",
          "GetPanelDateTime",  "SetPanelDateTime",  "SetupNUBODestination", "EncodePanelStatus",
          "DecodePanelStatus", "GetPanelStatus",    "SetPanelStatus",       "GetZoneStatus",
          "RawEEPROMRead",     "RawEEPROMWrite",    "QorGetLastErrorText",  "AbortConnect"}) {
        EXPECT_NE(module_->Symbol(name), nullptr) << name;
    }
    for (const char* name :
         {"SetZoneStatus", "InitialiseBootloader", "UploadFirmware", "RawEEPROMExtendedRead",
          "RawEventLogRead", "DorvoCardsRead", "BiDiRead", "SetDoorInterface"}) {
        EXPECT_EQ(module_->Symbol(name), nullptr) << name;
    }
    EXPECT_EQ(Export<IsNuboExtendedFn>("IsNuboExtended")(7), 0);
}

// Texts and CRCs computed by python3-crcmod (make_crc_fixtures.py).
TEST_F(M350ModuleTest, CrcMatchesTheIndependentFixtures) {
    std::ifstream fixtures(CRC_FIXTURES);
    ASSERT_TRUE(fixtures) << CRC_FIXTURES;
    const auto generate = Export<M350GenerateCRCFn>("GenerateCRC");
    const auto check = Export<M350CheckCRCFn>("CheckCRC");
    std::string line;
    int cases = 0;
    // A fixture line is the text in hex digit pairs, a tab, then the CRC as two characters. The
    // pair loop stops at the tab, so "3132" before it becomes the text "12", and a line that
    // starts with the tab gives an empty text.
    while (std::getline(fixtures, line)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::string text;
        for (std::size_t i = 0; i + 1 < tab; i += 2) {
            text.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
        }
        const std::string crc = line.substr(tab + 1);
        // The question marks prove that generate writes all three bytes, the terminator included.
        // It must also return the caller's own buffer.
        char out[3] = {'?', '?', '?'};
        EXPECT_EQ(generate(text.data(), static_cast<int32_t>(text.size()), out), out);
        EXPECT_EQ(std::string(out, 3), crc + '\0') << line;
        EXPECT_EQ(check(text.data(), static_cast<int32_t>(text.size()), crc.c_str()), 1) << line;
        ++cases;
    }
    // Without a lower bound, an empty or truncated fixture file would pass with hardly a
    // comparison made.
    EXPECT_GT(cases, 256);

    char out[3] = {};
    EXPECT_STREQ(generate("123456789", 9, out), "A1");
    EXPECT_EQ(check("123456789", 9, "A2"), 0);
    // The check is case-sensitive: "a1" is refused although "A1" is the right CRC.
    EXPECT_EQ(check("123456789", 9, "a1"), 0);
}

TEST_F(M350ModuleTest, StatusTextsConvertBothWays) {
    const auto encode = Export<EncodePanelStatusFn>("EncodePanelStatus");
    char out[16] = "g0";
    encode("1000010000100001", 0, out);
    EXPECT_STREQ(out, "G08421");  // appended, then the whole text upper-cased
    char empty[8] = "";
    // Two bits with 16 as the second argument are filled with zeros on the right: 1100 0000 0000
    // 0000 gives C000.
    encode("11", 16, empty);
    EXPECT_STREQ(empty, "C000");

    const auto decode = Export<DecodePanelStatusFn>("DecodePanelStatus");
    // The digits must sit in a writable array, because decode upper-cases them in place.
    char digits[] = "8a2f";
    char bits[17] = {};
    decode(digits, 4, bits);
    EXPECT_STREQ(bits, "1000101000101111");
    EXPECT_STREQ(digits, "8A2F");
    // Decoding stops at the Z. The four bits of the 1 are already stored, and the dots after them
    // show that no terminator is written.
    char bad[] = "1Z";
    char kept[9] = "........";
    decode(bad, 2, kept);
    EXPECT_STREQ(kept, "0001....");
}

TEST_F(M350ModuleTest, OperationsBeforeAConnectionFailWithTheTransportsText) {
    char identity[PANEL_IDENTITY_LENGTH] = {};
    EXPECT_EQ(Export<GetPanelIDFn>("GetPanelID")(identity), 0);
    EXPECT_EQ(LastError(), "Function pointer to Write in COMMS.DLL does not exist");
    EXPECT_EQ(Export<AuthenticateFn>("Authenticate")("1234", "123456", nullptr), 2);
    uint8_t image[8] = {};
    EXPECT_EQ(Export<RawEEPROMReadFn>("RawEEPROMRead")(image, 0, 2, 1, nullptr, 0), 0);
    // One bit is too short for a status, so the call is refused, and the text GetPanelID left
    // behind is gone by then.
    EXPECT_EQ(Export<SetPanelStatusFn>("SetPanelStatus")("1"), 0);
    EXPECT_EQ(LastError(), "");  // refused before anything was sent
    EXPECT_EQ(Export<ConnectPanelFn>("ConnectPanel")(nullptr), PANEL_CONNECT_PORT_FAILED);
}

}  // namespace
