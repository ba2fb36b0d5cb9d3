/*
 * Runs connecting, authentication, keep-alive and disconnecting against two scripted lines, one
 * for the library and one for the modem, which record calls and writes. A test queues incoming
 * bytes with Arrive or sets an answer function before it starts the operation. Pauses are recorded
 * by a test clock, and keep-alive cycles move on only when a test passes an interval. After that a
 * test must wait for the next interval or for the keep-alive's end before it looks at the results.
 */
#include "protocol/qorm350/connection.h"

#include <gtest/gtest.h>

#include "protocol/qorm350/operations.h"
#include "tests/protocolm350/m350testing.h"

namespace corvane::protocol::m350 {
namespace {

using testing::kAckText;
using testing::kNakText;
using testing::M350Fixture;
using Ms = platform::Milliseconds;

// The progress callback is a plain function pointer and cannot capture, so its texts are collected
// in a global that SetUp empties for each test.
std::vector<std::string> g_progress;

void RecordProgress(const char* text) {
    g_progress.emplace_back(text);
}

PanelConnectionParams ModemParams() {
    PanelConnectionParams params{};
    params.port = "/dev/ttyS0";
    params.baudRate = 1200;
    std::strcpy(params.telephone, "5551234");
    // Must match the number copied above: "5551234" has 7 digits.
    params.telephoneLength = 7;
    params.progress = &RecordProgress;
    return params;
}

// Serves both as the echo the modem sends back and as the exact dial command expected among the
// modem's writes.
const std::string kEcho = "ATDT5551234\r\n";

class M350ConnectionTest : public M350Fixture {
protected:
    void SetUp() override { g_progress.clear(); }

    // Authenticates against a panel that accepts the codes; keep-alive replies as `keepAlive`.
    void Authenticated(std::function<std::string()> keepAlive) {
        // The answer function outlives this call, so it holds its own copy of keepAlive. Whatever
        // keepAlive captures by reference must last as long as the keep-alive can run. Texts other
        // than G02 and G01 get an empty reply, which stands for silence.
        line->answer = [keepAlive](const std::string& text) {
            return text.rfind("G02", 0) == 0 ? kAckText
                   : text == "G01"           ? keepAlive()
                                             : std::string();
        };
        KeepAliveHandle* handle = nullptr;
        ASSERT_EQ(Authenticate(*library, "1234", "123456", &handle), kAuthAccepted);
        ASSERT_EQ(handle, library->KeepAlive());
        // Returns once the keep-alive waits for its first interval. No G01 has been sent by then,
        // so the tests start from a known point.
        ASSERT_TRUE(clock.AwaitInterval(1));
    }
};

TEST_F(M350ConnectionTest, ConnectReadsTheDialEchoAndWantsConnect300) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        int32_t result;
    };
    // Only "CONNECT 300" counts as success, even though the port itself is opened at 1200.
    // "CONNECT 1200" therefore fails just as a busy line or silence does.
    const Case cases[] = {
        {"echo, then the answer behind a line feed",
         {kEcho + "\r\nCONNECT 300\r\n"},
         PANEL_CONNECT_OK},
        {"the answer in pieces", {kEcho, "\r", "\nCONN", "ECT 300\r\n"}, PANEL_CONNECT_OK},
        {"another speed", {kEcho + "\r\nCONNECT 1200\r\n"}, PANEL_CONNECT_MODEM_FAILED},
        {"busy", {kEcho + "\r\nBUSY\r\n"}, PANEL_CONNECT_MODEM_FAILED},
        {"echo only", {kEcho + "\r"}, PANEL_CONNECT_MODEM_FAILED},
        {"silence", {}, PANEL_CONNECT_MODEM_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& chunk : c.chunks) {
            line->Arrive(chunk);
        }
        const PanelConnectionParams params = ModemParams();
        EXPECT_EQ(ConnectPanel(*library, params), c.result);
        EXPECT_EQ(library->ConnectionState(), kStateConnecting);
        // Drops what a failed case left unread, so it cannot become the start of the next case's
        // answer.
        line->Purge();
    }
}

TEST_F(M350ConnectionTest, ConnectDialsTheModemAndSetsTheLineUp) {
    line->Arrive(kEcho + "\r\nCONNECT 300\r\n");
    const PanelConnectionParams params = ModemParams();
    ASSERT_EQ(ConnectPanel(*library, params), PANEL_CONNECT_OK);

    EXPECT_EQ(line->Calls().front(), "Connect 1");
    EXPECT_EQ(modemLine->Calls().front(), "Connect 0");
    // The escape, the hang-up and the dial must be three separate writes in this order.
    EXPECT_EQ(modemLine->Writes(), (std::vector<std::string>{"+++", "ATH\r\n", kEcho}));
    EXPECT_EQ(g_progress,
              (std::vector<std::string>{"Resetting Modem...", "Hanging Up...", "Dialing 5551234",
                                        "Data Received, waiting for connection..."}));
    // In the order of the CommTimeouts fields, the 5 and 1000 after the interval are the read time
    // per byte and the constant: a read of 50 bytes may take 5 * 50 + 1000 = 1250 ms.
    EXPECT_EQ(line->Count("SetCommTimeouts 5 5 1000 5 1000"), 1);
    EXPECT_EQ(clock.Pauses().back(), Ms(1500));
}

TEST_F(M350ConnectionTest, ConnectFailsWhenAPortDoesNotOpen) {
    const PanelConnectionParams params = ModemParams();
    // The library's line is opened first, so its failure must leave the modem's line without a
    // single call. In the second half the modem's line fails to open, and nothing may be written
    // to it.
    line->connectResult = 1;
    EXPECT_EQ(ConnectPanel(*library, params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_TRUE(modemLine->Calls().empty());
    line->connectResult = 0;
    modemLine->connectResult = 1;
    EXPECT_EQ(ConnectPanel(*library, params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_TRUE(modemLine->Writes().empty());
}

// The callback gets no context, so it finds the interrupt here. It must be set before connecting,
// as AbortOnProgress uses it unchecked.
platform::Interrupt* g_abort = nullptr;

void AbortOnProgress(const char*) {
    g_abort->Raise();
}

TEST_F(M350ConnectionTest, AnAbortedConnectEndsBeforeTheDial) {
    PanelConnectionParams params = ModemParams();
    params.progress = &AbortOnProgress;
    g_abort = &library->ConnectAbort();
    // The good answer is already queued, so the failure can come only from the abort and not from
    // a silent line.
    line->Arrive(kEcho + "\r\nCONNECT 300\r\n");
    EXPECT_EQ(ConnectPanel(*library, params), PANEL_CONNECT_PORT_FAILED);
    // The abort is raised at the first progress text, yet the escape and hang-up are still
    // written; only the dial is left out. The result is the one for a failed port, not for a
    // failed modem.
    EXPECT_EQ(modemLine->Writes(), (std::vector<std::string>{"+++", "ATH\r\n"}));
}

TEST_F(M350ConnectionTest, AuthenticateResults) {
    struct Case {
        const char* name;
        std::string reply;
        int32_t writeLimit;
        int32_t result;
    };
    // A write limit of -1 sets no limit. With 5 the frame is cut short, and the result must be
    // "not sent" although the scripted panel would acknowledge.
    const Case cases[] = {
        {"refused", kNakText, -1, kAuthNotAcknowledged},
        {"no answer", "", -1, kAuthNotAcknowledged},
        {"frame not written", kAckText, 5, kAuthNotSent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->answer = [&](const std::string&) { return c.reply; };
        line->writeLimit = c.writeLimit;
        KeepAliveHandle* handle = nullptr;
        EXPECT_EQ(Authenticate(*library, "1234", "123456", &handle), c.result);
        EXPECT_EQ(handle, nullptr);
        EXPECT_FALSE(library->KeepAliveRunning());
    }
    EXPECT_EQ(line->Texts().back(), "G021234123456");
    // Codes that would break the frame are not sent.
    EXPECT_EQ(Authenticate(*library,
                           "12\x03"
                           "4",
                           "123456", nullptr),
              kAuthNotSent);
    // The write limit of 5 still applies here, so the result alone would not prove the point. The
    // count does: it stays at the three frames of the cases above.
    EXPECT_EQ(line->Texts().size(), 3u);
}

TEST_F(M350ConnectionTest, AuthenticateStartsTheKeepAliveAfterItsPauses) {
    Authenticated([] { return BuildTextFrame("44350104"); });
    EXPECT_TRUE(library->KeepAliveRunning());
    // Read atomically because the keep-alive sets this flag from its own side when it ends; 0
    // means it still runs.
    EXPECT_EQ(__atomic_load_n(&library->KeepAlive()->ended, __ATOMIC_ACQUIRE), 0);
    EXPECT_EQ(clock.Pauses(), (std::vector<Ms>{Ms(1200), Ms(500)}));
}

TEST_F(M350ConnectionTest, AClaimThatFindsACycleRunningToTheEndFails) {
    // The test plays a keep-alive cycle that never ends.
    ASSERT_TRUE(library->BeginKeepAliveCycle());
    // The panel would accept the codes, so the failure below comes from the busy cycle alone.
    line->answer = [](const std::string&) { return kAckText; };
    EXPECT_EQ(Authenticate(*library, "1234", "123456", nullptr), kAuthNotSent);
    char identity[PANEL_IDENTITY_LENGTH] = {};
    EXPECT_FALSE(GetPanelID(*library, identity));
    EXPECT_TRUE(line->Texts().empty());
    // The two operations together wait 200 times 100 ms, 20 seconds on the test clock, and write
    // nothing.
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>(200, Ms(100)));
    library->EndKeepAliveCycle(kStateIdle);
}

TEST_F(M350ConnectionTest, KeepAliveGivesUpAfterThreeFailedTries) {
    int answered = 0;
    // One good cycle, then a panel that answers with the wrong frame, then not at all.
    Authenticated([&answered] {
        ++answered;
        return answered == 1   ? BuildTextFrame("44350104")
               : answered == 2 ? BuildTextFrame("4435")
                               : std::string();
    });
    ConnectedToPanel(*library);
    // Removes the pauses of 1200 and 500 ms made by Authenticate, so the list checked below holds
    // only those of the keep-alive.
    clock.ClearPauses();

    clock.PassInterval();
    ASSERT_TRUE(clock.AwaitInterval(2));
    EXPECT_EQ(library->ConnectionState(), kStateIdle);
    // This one interval covers all three failed tries: the wrong frame and two silences. They
    // follow each other without another interval in between.
    clock.PassInterval();
    ASSERT_TRUE(testing::AwaitKeepAliveEnd(*library));

    EXPECT_EQ(library->ConnectionState(), kStateKeepAliveGaveUp);
    EXPECT_EQ(__atomic_load_n(&library->KeepAlive()->ended, __ATOMIC_ACQUIRE), 1);
    const auto texts = line->Texts();
    // Skips the G02 of the authentication. The four G01 left are one good cycle plus three failed
    // tries, each with its own pause of 1200 ms.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
              std::vector<std::string>(4, "G01"));
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>(4, Ms(1200)));

    // A later operation neither waits nor fails for that alone.
    line->answer = [](const std::string&) { return BuildTextFrame("44350104"); };
    clock.ClearPauses();
    char identity[PANEL_IDENTITY_LENGTH] = {};
    EXPECT_TRUE(GetPanelID(*library, identity));
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>{Ms(1000)});
}

TEST_F(M350ConnectionTest, KeepAliveTakesTheFrameBehindALateAck) {
    // Acknowledgement and frame arrive as one reply. The acknowledgement must be skipped rather
    // than taken for a wrong frame, which would cost a second G01.
    Authenticated([] { return kAckText + BuildTextFrame("44350104"); });
    ConnectedToPanel(*library);
    clock.PassInterval();
    ASSERT_TRUE(clock.AwaitInterval(2));
    EXPECT_EQ(library->ConnectionState(), kStateIdle);
    EXPECT_EQ(line->Texts().size(), 2u);  // G02 and one keep-alive
}

TEST_F(M350ConnectionTest, DisconnectEndsTheKeepAliveSaysGoodbyeAndHangsUp) {
    Authenticated([] { return BuildTextFrame("44350104"); });
    ASSERT_TRUE(DisconnectPanel(*library, true));
    EXPECT_FALSE(library->KeepAliveRunning());
    EXPECT_EQ(line->Texts().back(), "G00");
    EXPECT_EQ(modemLine->Writes(), (std::vector<std::string>{"+++", "ATH\r\n"}));
    // The order matters here: the line is emptied while still open and closed last.
    const auto calls = line->Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"Purge", "Disconnect"}));

    // With nothing writable the goodbye fails, and so does the call. The second argument is false
    // this time, so the modem's writes stay at the two from the first hang-up.
    line->writeLimit = 0;
    EXPECT_FALSE(DisconnectPanel(*library, false));
    EXPECT_EQ(modemLine->Writes().size(), 2u);
}

}  // namespace
}  // namespace corvane::protocol::m350
