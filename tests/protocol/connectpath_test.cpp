// The connect paths: the V-family library dialling through a modem, the answers it takes for a
// connection, an aborted dial, and the time-outs each library chooses per link.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "faketransport.h"
#include "protocol/eepromtransfer.h"
#include "protocol/panelqueries.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using panelsim::PanelModel;
using panelsim::SimulatorOptions;
using platform::Milliseconds;
using testing::FakeTransport;

PanelConnectionParams ModemLink(const std::string& port, const char* telephone) {
    PanelConnectionParams params{};
    params.port = port.c_str();
    params.baudRate = 1200;
    std::strncpy(params.telephone, telephone, sizeof params.telephone - 1);
    params.telephoneLength = static_cast<int32_t>(std::strlen(telephone));
    return params;
}

std::vector<std::string> connectTexts;
void RecordConnectText(const char* text) {
    connectTexts.emplace_back(text);
}

class ModemPathTest : public testing::SessionTest {
protected:
    void SetUp() override {
        connectTexts.clear();
        SimulatorOptions options = PlainOptions();
        options.modem = true;
        Start(kQorV90Variant, PanelModel::V90, std::move(options));
        // The modem judges its guard times by when bytes came: the time a pause stands for
        // passes only once the modem has taken what was written before it.
        clock_.onPause = [this](Milliseconds) {
            Sim().WaitUntilQuiet(std::chrono::milliseconds(25), std::chrono::seconds(2));
        };
    }
};

TEST_F(ModemPathTest, DialsConnectsWorksAndHangsUp) {
    Sim().WithState([](auto& s) {
        std::fill(s.eeprom.begin(), s.eeprom.end(), 0x3C);
        SetPanelCodes(s, {kDownload, kInstaller});
    });
    PanelConnectionParams params = ModemLink(DevicePath(), "0123456789");
    params.progress = &RecordConnectText;
    ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
    EXPECT_EQ(library_->ReplyTimeoutMs(), 1000);
    EXPECT_EQ(connectTexts, (std::vector<std::string>{"Resetting Modem...", "Hanging Up...",
                                                      "Dialing 0123456789"}));
    EXPECT_EQ(clock_.Pauses(), (std::vector<Milliseconds>{Milliseconds(500), Milliseconds(100),
                                                          Milliseconds(2000), Milliseconds(5000)}));
    ASSERT_EQ(connection_->Authenticate(kDownload, kInstaller, &handle_), PANEL_AUTH_ACCEPTED);
    LetKeepAliveRunOnce();

    // A claim on a modem link settles 2 s; a good plain chunk is followed by 2 s.
    clock_.ClearPauses();
    std::vector<uint8_t> image(100);
    ASSERT_TRUE(RawEEPROMRead(*library_, image.data(), 0, 100, 1, nullptr));
    EXPECT_EQ(image, std::vector<uint8_t>(100, 0x3C));
    EXPECT_EQ(clock_.Pauses(), std::vector<Milliseconds>(3, Milliseconds(2000)));

    clock_.ClearPauses();
    EXPECT_TRUE(connection_->Disconnect(true));
    EXPECT_EQ(clock_.Pauses(),
              (std::vector<Milliseconds>{Milliseconds(2000), Milliseconds(1000), Milliseconds(1000),
                                         Milliseconds(500), Milliseconds(100)}));
    // The line is dropped last: escape and hang-up follow the goodbye.
    const auto endsWithHangUp = [this](const panelsim::PanelState& state) {
        const auto bytes = BytesFromPc();
        const std::string text(bytes.begin(), bytes.end());
        return state.disconnects == 1 && text.size() >= 8 &&
               text.compare(text.size() - 8, 8, "+++ATH\r\n") == 0;
    };
    EXPECT_TRUE(Sim().WaitFor(endsWithHangUp, std::chrono::seconds(5)));
}

TEST_F(ModemPathTest, HangsUpSoTheSameModemDialsAgain) {
    const PanelConnectionParams params = ModemLink(DevicePath(), "0123456789");
    // The escape's OK, then the hang-up's echo and OK: the modem is back in command mode with
    // the line down. An escape the modem took for data would bring no OK at all.
    const auto hungUp = [this](int calls) {
        return [this, calls](const panelsim::PanelState&) {
            const auto bytes = Sim().Log().Bytes(panelsim::Direction::ToPc);
            const std::string text(bytes.begin(), bytes.end());
            const std::string tail = "\r\nOK\r\nATH\r\n\r\nOK\r\n";
            std::size_t connects = 0;
            for (auto at = text.find("CONNECT 1200"); at != std::string::npos;
                 at = text.find("CONNECT 1200", at + 1)) {
                ++connects;
            }
            return connects == static_cast<std::size_t>(calls) && text.size() >= tail.size() &&
                   text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
        };
    };
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK);
        ASSERT_EQ(connection_->Authenticate(kDownload, kInstaller, &handle_), PANEL_AUTH_ACCEPTED);
        ASSERT_TRUE(connection_->Disconnect(true));
        // A modem still online would take the next dial for data and answer nothing: that
        // connect would sit out every answer read, so the test ends here instead.
        ASSERT_TRUE(Sim().WaitFor(hungUp(call), std::chrono::seconds(5)));
    }
}

TEST_F(ModemPathTest, AbortWhileTheModemDialsFailsTheConnectBeforeTheNumberIsDialled) {
    PanelConnectionParams params = ModemLink(DevicePath(), "5551234");
    clock_.onPause = [&](Milliseconds pause) {
        if (pause == Milliseconds(2000)) {
            connection_->AbortConnect();  // as the host's cancel would, from its own thread
        }
    };
    EXPECT_EQ(connection_->Connect(&params), PANEL_CONNECT_MODEM_FAILED);
    clock_.onPause = nullptr;
    const auto bytes = BytesFromPc();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("ATDT"), std::string::npos);

    // The next connect starts with the abort cleared.
    const PanelConnectionParams direct = testing::DirectLink(DevicePath().c_str());
    EXPECT_EQ(connection_->Connect(&direct), PANEL_CONNECT_OK);
    EXPECT_FALSE(library_->ConnectAbort().Raised());
}

// The modem's answer as the main transport reads it, against a scripted line.
TEST(ModemAnswer, OnlyAWholeConnectInOneReadCounts) {
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        int32_t result;
    };
    const Case cases[] = {
        {"plain", {"\r\nCONNECT 1200\r\n"}, PANEL_CONNECT_OK},
        {"after noise", {"ATDT1\r\n", "\r\nRING\r\n", "CONNECT"}, PANEL_CONNECT_OK},
        {"split", {"\r\nCONN", "ECT 1200\r\n"}, PANEL_CONNECT_MODEM_FAILED},
        {"busy", {"\r\nBUSY\r\n"}, PANEL_CONNECT_MODEM_FAILED},
        {"silent", {}, PANEL_CONNECT_MODEM_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock;
        auto transport = std::make_unique<FakeTransport>();
        FakeTransport& line = *transport;
        for (const std::string& read : c.reads) {
            line.Arrive(testing::Bytes(read.begin(), read.end()));
        }
        auto modem = std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock);
        LibraryState library(kQorV90Variant, std::move(transport), std::move(modem), clock);
        PanelConnection connection(library);
        const PanelConnectionParams params = ModemLink("/dev/modem", "1");
        EXPECT_EQ(connection.Connect(&params), c.result);
        const auto reads = std::count(line.calls.begin(), line.calls.end(), "ReadModemResponse");
        EXPECT_EQ(reads, c.result == PANEL_CONNECT_OK ? static_cast<long>(c.reads.size()) : 50);
        EXPECT_EQ(library.ConnectionState(), kStateOpening);
    }
}

TEST(ReplyTimeout, ChosenPerLibraryAndLink) {
    struct Case {
        const ProtocolVariant& variant;
        uint8_t direct;
        uint8_t slow;
        int32_t timeout;
    };
    const Case cases[] = {
        {kQorV90Variant, 1, 0, 475},  {kQorV90Variant, 1, 1, 800},  {kQorM360Variant, 1, 0, 475},
        {kQorM360Variant, 1, 1, 475}, {kQorM360Variant, 0, 1, 800}, {kQorM360Variant, 0, 0, 475},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant.libraryName) + " " + std::to_string(c.direct) +
                     std::to_string(c.slow));
        platform::ManualClock clock;
        auto modem = std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock);
        LibraryState library(c.variant, std::make_unique<FakeTransport>(), std::move(modem), clock);
        PanelConnection connection(library);
        PanelConnectionParams params{};
        params.directLink = c.direct;
        params.slowLink = c.slow;
        params.port = "/dev/ttyUSB0";
        EXPECT_EQ(connection.Connect(&params), PANEL_CONNECT_OK);
        EXPECT_EQ(library.ReplyTimeoutMs(), c.timeout);
        EXPECT_TRUE(clock.Pauses().empty());
    }
}

}  // namespace
}  // namespace corvane::protocol
