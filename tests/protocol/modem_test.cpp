/*
 * Drives CModem over a fake transport and a manual clock, so dialling is tested without a line and
 * without real waiting. Most tests build parameters with Params, call Dial, and compare what was
 * recorded: the bytes written, the pauses asked for and the progress texts. The fixture watches
 * the transport through a raw pointer while the modem owns it. The guard-time test at the end puts
 * writes and pauses into one list, because there their order is the point.
 */
#include "protocol/modem.h"

#include <gtest/gtest.h>

#include <cstring>

#include "faketransport.h"
#include "protocol/protocolerror.h"

namespace corvane::protocol {
namespace {

using platform::Milliseconds;
using testing::Bytes;
using testing::FakeTransport;

// A global, because the progress callback is a plain function without a context argument; SetUp
// empties it before each fixture test.
std::vector<std::string> reported;

void RecordProgress(const char* text) {
    reported.emplace_back(text);
}

PanelConnectionParams Params(const std::string& telephone, int32_t rings = 0) {
    PanelConnectionParams params{};
    params.port = "/dev/ttyS0";
    params.baudRate = 1200;
    // Copies at most one byte less than the field holds, and the zeroed struct supplies the
    // terminator. The copy goes by size, so a carriage return in a test number arrives unchanged.
    std::memcpy(params.telephone, telephone.data(),
                std::min(telephone.size(), sizeof params.telephone - 1));
    params.telephoneLength = static_cast<int32_t>(telephone.size());
    params.doubleDialRings = rings;
    params.progress = RecordProgress;
    return params;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class ModemTest : public ::testing::Test {
protected:
    void SetUp() override {
        reported.clear();
        auto transport = std::make_unique<FakeTransport>();
        // Taken before the move: the modem owns the transport from the next line on, so this
        // pointer is good only while modem_ lives.
        transport_ = transport.get();
        modem_ = std::make_unique<CModem>(std::move(transport), clock_);
    }

    std::vector<Bytes> Written() const {
        std::vector<Bytes> all;
        for (const auto& call : transport_->writes) {
            all.push_back(call.data);
        }
        return all;
    }

    platform::ManualClock clock_;
    FakeTransport* transport_ = nullptr;
    std::unique_ptr<CModem> modem_;
};

TEST_F(ModemTest, DialResetsHangsUpAndDials) {
    const PanelConnectionParams params = Params("0123456789");
    ASSERT_TRUE(modem_->Dial(&params, 2));

    EXPECT_EQ(modem_->Command(), "ATDT0123456789\r\n");
    // 4 for ATDT, 10 digits and 2 for the line end. The dial write below is given the same 16,
    // whereas the two fixed commands are given 50 whatever their length.
    EXPECT_EQ(modem_->Command().size(), 16u);
    EXPECT_EQ(Written(),
              (std::vector<Bytes>{Text("+++"), Text("ATH\r\n"), Text(modem_->Command())}));
    EXPECT_EQ(transport_->writes[0].third, 50);
    EXPECT_EQ(transport_->writes[1].third, 50);
    EXPECT_EQ(transport_->writes[2].third, 16);
    EXPECT_EQ(clock_.Pauses(), (std::vector<Milliseconds>{Milliseconds(500), Milliseconds(100),
                                                          Milliseconds(2000)}));
    EXPECT_EQ(reported, (std::vector<std::string>{"Resetting Modem...", "Hanging Up...",
                                                  "Dialing 0123456789"}));
    EXPECT_EQ(transport_->calls.front(), "Connect");
    EXPECT_EQ(transport_->purges, 1);
}

TEST_F(ModemTest, DoubleDialWaitsThreeAndAHalfSecondsARing) {
    const PanelConnectionParams params = Params("555", 2);
    ASSERT_TRUE(modem_->Dial(&params, 2));

    const Bytes dial = Text("ATDT555\r\n");
    EXPECT_EQ(Written(), (std::vector<Bytes>{Text("+++"), Text("ATH\r\n"), dial, Text("+++"),
                                             Text("ATH\r\n"), dial}));
    // Two rings at 3500 ms give the 7000. That wait follows the first dial, and then the reset,
    // the hang-up and the dial all run again before the closing 2000.
    EXPECT_EQ(clock_.Pauses(), (std::vector<Milliseconds>{Milliseconds(500), Milliseconds(100),
                                                          Milliseconds(7000), Milliseconds(500),
                                                          Milliseconds(100), Milliseconds(2000)}));
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "Resetting Modem...", "Hanging Up...", "Dialing (with fax defeat) 555",
                            "Resetting Modem...", "Hanging Up...", "Dialing 555"}));
}

TEST_F(ModemTest, NumbersThatAreNotDialCharactersAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::string telephone;
        int32_t length;
    };
    const Case cases[] = {
        {"carriage return and a second command", "0123\rATH", 8},
        {"line feed", "0123\n", 5},
        {"separator", "12;34", 5},
        {"plus inside", "12+3", 4},
        {"blank", "12 34", 5},
        {"lower-case pause", "12w3", 4},
        {"empty", "", 0},
        {"length past the characters", "123", 6},
        {"length past the field", "123", 40},
        {"negative length", "123", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConnectionParams params = Params(c.telephone);
        // Overrides the length Params took from the text, so that the two can disagree: with "123"
        // and 6, the three bytes after the digits are zeros.
        params.telephoneLength = c.length;
        EXPECT_THROW(modem_->Dial(&params, 2), ProtocolError);
        // Not even Connect was called, so the number is checked before the port is opened.
        EXPECT_TRUE(transport_->calls.empty());
        EXPECT_TRUE(reported.empty());
    }
}

TEST_F(ModemTest, RefusalSaysWhichCharacterCannotBeDialled) {
    const PanelConnectionParams params = Params("12\r\n");
    try {
        modem_->Dial(&params, 2);
        FAIL() << "no error";
    } catch (const ProtocolError& error) {
        // Positions count from 1: the carriage return after 1 and 2 is character 3, and the first
        // bad one is reported.
        EXPECT_NE(std::string(error.what()).find("character 3"), std::string::npos) << error.what();
    }
}

TEST_F(ModemTest, DialCharactersAndALeadingPlusPass) {
    for (const std::string number : {"+441234567890", "*#,WP09", "9W0123,,45P6"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(DialableTelephone(number.c_str(), static_cast<int32_t>(number.size())), number);
    }
}

TEST_F(ModemTest, PortThatDoesNotOpenFailsTheDial) {
    transport_->connectResult = 1;
    const PanelConnectionParams params = Params("123");
    EXPECT_FALSE(modem_->Dial(&params, 2));
    EXPECT_TRUE(transport_->writes.empty());
}

TEST_F(ModemTest, ShortDialWriteFailsTheDial) {
    // With at most three bytes taken, the nine of ATDT123 and its line end cannot go out whole.
    transport_->writeLimit = 3;
    const PanelConnectionParams params = Params("123");
    EXPECT_FALSE(modem_->Dial(&params, 2));
}

TEST_F(ModemTest, RaisedInterruptCutsTheDialShort) {
    platform::Interrupt abort;
    abort.Raise();
    modem_->SetInterrupt(&abort);
    const PanelConnectionParams params = Params("123", 3);
    EXPECT_FALSE(modem_->Dial(&params, 2));
    // Stopped at the ring wait: the second reset and the real dial never went out.
    EXPECT_EQ(transport_->writes.size(), 3u);
}

TEST_F(ModemTest, EscapeAndHangUp) {
    modem_->Escape();
    modem_->HangUp();
    EXPECT_EQ(Written(), (std::vector<Bytes>{Text("+++"), Text("ATH\r\n")}));
    EXPECT_EQ(clock_.Pauses(), (std::vector<Milliseconds>{Milliseconds(500), Milliseconds(100)}));
}

// A modem takes "+++" for an escape only when the line stays quiet for the guard time after it,
// and ATH only once it is back in command mode: each pause comes after its command's bytes and
// before the next command goes out.
TEST(ModemGuardTimes, EachPauseFollowsItsCommandBeforeTheNextGoesOut) {
    // The line's calls and the pauses, in the one order they happened.
    class LineClock final : public platform::Clock {
    public:
        explicit LineClock(std::vector<std::string>& line) : line_(line) {}
        TimePoint Now() const override { return {}; }
        std::chrono::system_clock::time_point WallNow() const override { return {}; }
        bool Pause(Milliseconds duration, const platform::Interrupt*) override {
            line_.push_back("Pause " + std::to_string(duration.count()));
            return true;
        }

    private:
        std::vector<std::string>& line_;
    };
    auto owned = std::make_unique<FakeTransport>();
    FakeTransport& transport = *owned;
    LineClock clock(transport.calls);
    // Declared after the clock, the modem is destroyed before it. The transport and the call list
    // the clock refers to go with the modem.
    CModem modem(std::move(owned), clock);
    modem.Escape();
    modem.HangUp();
    EXPECT_EQ(transport.calls,
              (std::vector<std::string>{"Write", "Pause 500", "Write", "Pause 100"}));
}

}  // namespace
}  // namespace corvane::protocol
