/*
 * Takes a connection from the dial to the goodbye. ConnectPanel opens the port, dials and reads
 * the modem's echo and answer; Authenticate then sends both codes and, on ACK, starts the
 * keep-alive thread. ConnectPanel leaves the state word at 99 whether it succeeds or fails, and
 * ConnectedToPanel puts it back to idle. DisconnectPanel has to end the keep-alive thread before
 * it talks, because it sends its goodbye without claiming the wire.
 */
#include "protocol/qorm350/connection.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "protocol/modem.h"
#include "protocol/qorm350/textexchange.h"
#include "protocol/textframe.h"

namespace corvane::protocol::m350 {

namespace {

using platform::Milliseconds;

constexpr int32_t kMainTransportMode = 1;
constexpr int32_t kModemTransportMode = 0;

// The modem echoes the dial command; the count also takes the first byte of its answer.
constexpr int32_t kEchoExtra = 7;
constexpr int32_t kEchoReads = 30;
constexpr int32_t kAnswerLength = 13;
constexpr int32_t kAnswerReads = 45;
constexpr int32_t kModemWaitA = 200;
constexpr int32_t kFirstAnswerWait = 4000;
constexpr int32_t kAnswerPieceWait = 2000;
constexpr char kConnectAnswer[] = "CONNECT 300";
constexpr char kDataReceivedText[] = "Data Received, waiting for connection...";
constexpr CommTimeouts kConnectedTimeouts{5, 5, 1000, 5, 1000};
constexpr Milliseconds kSettlePause{1500};

constexpr Milliseconds kAuthReplyPause{1200};
constexpr Milliseconds kAfterAuthPause{500};

constexpr Milliseconds kDisconnectPoll{100};
constexpr int kDisconnectPolls = 100;
constexpr Milliseconds kAfterGoodbyePause{1000};

// Reads until `want` bytes are in or `reads` reads are used, each after a wait for data. Answers
// the bytes received.
std::string ReadModemBytes(M350Library& library, int32_t want, int32_t reads, int32_t waitMs) {
    ICommsLayer& transport = library.Transport();
    std::string received;
    for (int32_t read = 0; read < reads && static_cast<int32_t>(received.size()) < want; ++read) {
        // Asked before each wait, so an abort ends the reading with the bytes that have arrived so
        // far.
        if (library.ConnectAbort().Raised()) {
            break;
        }
        transport.WaitForRXCHAR(kModemWaitA, kWaitB, waitMs);
        // Only the missing bytes are asked for, so a read never takes what belongs to the next
        // one. For a dialled text of 8 characters the echo read wants 15 bytes; if 10 come first,
        // the next read asks for 5.
        const int32_t missing = want - static_cast<int32_t>(received.size());
        std::string chunk(static_cast<std::size_t>(missing), '\0');
        int32_t count = 0;
        transport.Read(chunk.data(), missing, &count);
        if (count > 0) {
            // The reported count is capped at what was asked for, so `received` never grows beyond
            // `want`.
            received.append(chunk, 0, static_cast<std::size_t>(std::min(count, missing)));
        }
    }
    return received;
}

// Codes go into the frame as they are: a control character would end or corrupt it.
bool IsSendableCode(const char* code) {
    // An empty code passes, as there is no character to refuse.
    for (const char* c = code; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) > 0x7E) {
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t ConnectPanel(M350Library& library, const PanelConnectionParams& params) {
    // A keep-alive thread of an earlier connection must not talk into this one.
    library.StopKeepAlive();
    // Cleared before the port opens: an abort left from an earlier connect must not end this one,
    // while one raised from here on counts.
    library.ConnectAbort().Clear();
    library.SetConnectionState(kStateConnecting);
    library.SetDirectLink(params.directLink != 0);

    ICommsLayer& transport = library.Transport();
    if (transport.Connect(params.port, params.baudRate, params.slowLink, kMainTransportMode) != 0) {
        return PANEL_CONNECT_PORT_FAILED;
    }
    // The abort is asked for separately, so it also counts when the dial itself succeeded.
    if (!library.Modem().Dial(&params, kModemTransportMode) || library.ConnectAbort().Raised()) {
        return PANEL_CONNECT_PORT_FAILED;
    }
    transport.WaitForRXCHAR(kModemWaitA, kWaitB, kFirstAnswerWait);

    // Dial accepted the number, so the length is that of the dialled text.
    const auto dialled =
        static_cast<int32_t>(DialableTelephone(params.telephone, params.telephoneLength).size());
    // The echo's content is not compared. It is read to get it out of the way of the answer, and
    // only a modem that sends nothing at all fails here.
    const std::string echo =
        ReadModemBytes(library, dialled + kEchoExtra, kEchoReads, kAnswerPieceWait);
    if (echo.empty()) {
        return PANEL_CONNECT_MODEM_FAILED;
    }
    std::string answer = ReadModemBytes(library, kAnswerLength, kAnswerReads, kAnswerPieceWait);
    if (answer.empty()) {
        return PANEL_CONNECT_MODEM_FAILED;
    }
    if (params.progress != nullptr) {
        params.progress(kDataReceivedText);
    }
    // A line feed in front uses up one of the 13 bytes, so it is dropped and one more byte is read
    // to make up for it. Without this the comparison below would fail on the first character.
    if (answer.front() == '\n') {
        answer.erase(0, 1);
        const std::string more = ReadModemBytes(library, 1, 1, kAnswerPieceWait);
        answer += more;
    }
    // Only the first 11 characters are compared, so a line end after them does not matter; a
    // shorter answer is unequal and fails.
    if (answer.compare(0, std::strlen(kConnectAnswer), kConnectAnswer) != 0) {
        return PANEL_CONNECT_MODEM_FAILED;
    }
    transport.SetCommTimeouts(kConnectedTimeouts);
    library.Clock().Pause(kSettlePause);
    return PANEL_CONNECT_OK;
}

int32_t Authenticate(M350Library& library, const char* downloadCode, const char* installerCode,
                     KeepAliveHandle** keepAlive) {
    if (downloadCode == nullptr || installerCode == nullptr || !IsSendableCode(downloadCode) ||
        !IsSendableCode(installerCode)) {
        return kAuthNotSent;
    }
    const std::string text = std::string("G02") + downloadCode + installerCode;
    // The three characters of "G02" count towards the limit, so the two codes share what remains
    // of kMaxFrameText.
    if (text.size() > kMaxFrameText) {
        return kAuthNotSent;
    }
    WireClaim claim(library);
    if (!claim.Held()) {
        return kAuthNotSent;
    }
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, text)) {
        return kAuthNotSent;
    }
    library.Clock().Pause(kAuthReplyPause);
    transport.WaitForRXCHAR(kWaitA, kWaitB, 1000);
    if (ReadByte(transport) != kAck) {
        return kAuthNotAcknowledged;
    }
    // The claim is still held, so the new thread cannot begin a cycle before this function has
    // returned.
    library.StartKeepAlive();
    if (keepAlive != nullptr) {
        *keepAlive = library.KeepAlive();
    }
    library.Clock().Pause(kAfterAuthPause);
    return kAuthAccepted;
}

void ConnectedToPanel(M350Library& library) {
    library.SetConnectionState(kStateIdle);
}

bool DisconnectPanel(M350Library& library, bool hangUp) {
    // Gives a running cycle up to 100 polls of 100 ms, about 10 s, to finish by itself.
    // StopKeepAlive is still needed afterwards, since a cycle may outlast the polls or a new one
    // may begin.
    for (int polls = 0;
         polls < kDisconnectPolls && library.ConnectionState() == kStateKeepAliveCycle; ++polls) {
        library.Clock().Pause(kDisconnectPoll);
    }
    library.StopKeepAlive();

    ICommsLayer& transport = library.Transport();
    // The port is closed on this path too, so a goodbye that cannot be written does not leave it
    // open.
    if (!SendTextFrame(transport, "G00")) {
        transport.Disconnect();
        return false;
    }
    transport.Purge();
    library.Clock().Pause(kAfterGoodbyePause);
    if (hangUp) {
        // The escape comes first, since a modem in data mode would pass a hang-up command on as
        // data. Both need the open port, so Disconnect follows them.
        library.Modem().Escape();
        library.Modem().HangUp();
    }
    transport.Disconnect();
    return true;
}

}  // namespace corvane::protocol::m350
