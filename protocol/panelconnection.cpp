/*
 * Takes a panel connection from opening the port to saying goodbye. Connect puts the state word at
 * opening, which keeps keep-alive cycles from starting, and picks the reply time-out; on a
 * V-family modem link it also dials. Authenticate then sends the login and starts the keep-alive
 * thread once the panel accepts, and ConnectedToPanel sets the word to idle so that cycles can
 * begin. Disconnect stops that thread before it uses the wire itself. AbortConnect raises an
 * interrupt that the dialling steps watch.
 */
#include "protocol/panelconnection.h"

#include <array>
#include <cstring>

#include "abi/panelauth.h"
#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"
#include "protocol/protocolerror.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr int32_t kConnectMode = 2;
constexpr int32_t kDirectReplyTimeout = 475;
constexpr int32_t kCloudReplyTimeout = 800;
constexpr int32_t kModemReplyTimeout = 1000;
constexpr int32_t kModemAnswerReads = 50;
constexpr int32_t kModemAnswerLimit = 50;
// The length of "CONNECT"; a shorter answer cannot contain it.
constexpr std::size_t kShortestAnswer = 7;
constexpr CommTimeouts kModemLinkTimeouts{5, 100, 1000, 100, 1000};
constexpr Milliseconds kAfterConnectPause{5000};

constexpr int kLoginTries = 3;
constexpr int32_t kLoginReplyLimit = 15;
constexpr Milliseconds kLoginRetryPause{2000};
constexpr Milliseconds kAfterLoginPause{500};
constexpr Milliseconds kModemReplyPause{1200};
constexpr uint8_t kStatusLocked = 0x60;
constexpr uint8_t kStatusBusy = 0x70;

constexpr Milliseconds kClaimPoll{50};
constexpr int kClaimPolls = 100;
constexpr int kClaimPollsSlowLink = 500;
constexpr Milliseconds kModemSettlePause{2000};
constexpr uint8_t kGoodbyePayload[] = {kKindCommand, 0x01, 0x00, 0x03, 'D', 0x01, 'E'};
constexpr Milliseconds kAfterGoodbyePause{1000};
constexpr Milliseconds kBeforeHangUpPause{1000};

bool IsVFamily(const LibraryState& library) {
    return library.Variant().dialect == Dialect::VFamily;
}

// Copies up to `length` characters of `code` (fewer when it ends early) into `out`.
void CopyCode(const char* code, std::size_t length, char* out) {
    if (code != nullptr) {
        std::memcpy(out, code, strnlen(code, length));
    }
}

}  // namespace

// The two codes are laid side by side in a zero-filled field, so a short or null code leaves zeros
// behind it. An installer code of exactly four characters gets the two pad characters at positions
// 4 and 5. The field is then written after the 7 head bytes in the order of kFieldOrder: payload
// byte 7 + i takes source[kFieldOrder[i]]. The caller's buffer must hold the head and the whole
// field.
void BuildLoginPayload(const char* downloadCode, const char* installerCode, uint8_t* payload) {
    char source[PANEL_AUTH_FIELD_LENGTH] = {};
    CopyCode(downloadCode, PANEL_AUTH_DOWNLOAD_LENGTH, source);
    char* installer = source + PANEL_AUTH_DOWNLOAD_LENGTH;
    CopyCode(installerCode, PANEL_AUTH_INSTALLER_LENGTH, installer);
    if (installerCode != nullptr && strnlen(installerCode, PANEL_AUTH_INSTALLER_LENGTH + 1) == 4) {
        std::memcpy(installer + 4, PANEL_AUTH_INSTALLER_PAD, 2);
    }
    const uint8_t head[] = {kKindCommand, 0x01, 0x00, 0x0D, 'D', 0x0B, 'A'};
    std::memcpy(payload, head, sizeof head);
    for (int i = 0; i < PANEL_AUTH_FIELD_LENGTH; ++i) {
        payload[sizeof head + static_cast<std::size_t>(i)] =
            static_cast<uint8_t>(source[panelauth::kFieldOrder[i]]);
    }
}

PanelConnection::PanelConnection(LibraryState& library) : library_(library), keepAlive_(library) {}

int32_t PanelConnection::Connect(const PanelConnectionParams* params) {
    // A keep-alive thread left from an earlier connection must not talk to the new one.
    keepAlive_.Stop();
    // An abort raised before this point is forgotten; one raised later stays up and cuts the
    // dialling short.
    library_.ConnectAbort().Clear();
    library_.Modem().SetInterrupt(&library_.ConnectAbort());
    library_.SetConnectionState(kStateOpening);
    if (params == nullptr || params->port == nullptr) {
        library_.SetLastError("No port to connect to");
        return PANEL_CONNECT_PORT_FAILED;
    }
    const bool direct = params->directLink != 0;
    const bool slow = params->slowLink != 0;
    library_.SetLink({direct, slow, params->reserved != 0});

    ICommsLayer& transport = library_.Transport();
    transport.Purge();
    if (transport.Connect(params->port, params->baudRate, params->slowLink, kConnectMode) != 0) {
        library_.SetLastError(transport.ConnectErrorText());
        return PANEL_CONNECT_PORT_FAILED;
    }
    // Set before any dialling, so that after a failed dial Disconnect still goes on to close the
    // transport.
    portOpen_ = true;
    if (!IsVFamily(library_)) {
        // Outside the V family only a slow link that is not direct gets 800 ms; every other
        // combination gets 475. In the V family below, a direct link gets 800 when slow and 475
        // otherwise, and a modem link gets 1000 either way.
        library_.SetReplyTimeoutMs(direct || !slow ? kDirectReplyTimeout : kCloudReplyTimeout);
        return PANEL_CONNECT_OK;
    }
    if (direct) {
        library_.SetReplyTimeoutMs(slow ? kCloudReplyTimeout : kDirectReplyTimeout);
        return PANEL_CONNECT_OK;
    }
    library_.SetReplyTimeoutMs(kModemReplyTimeout);
    return DialModem(*params);
}

int32_t PanelConnection::DialModem(const PanelConnectionParams& params) {
    if (!library_.Modem().Dial(&params, kConnectMode)) {
        return PANEL_CONNECT_MODEM_FAILED;
    }
    bool connected = false;
    for (int read = 0; read < kModemAnswerReads && !connected; ++read) {
        // The abort is looked at between reads only, so a read already under way finishes first.
        if (library_.ConnectAbort().Raised()) {
            return PANEL_CONNECT_MODEM_FAILED;
        }
        // One char more than the read limit, zero-filled, so that strstr finds a terminator even
        // after a full 50-character answer.
        std::array<char, kModemAnswerLimit + 1> answer{};
        int32_t count = 0;
        library_.Transport().ReadModemResponse(answer.data(), &count, kModemAnswerLimit);
        // Each answer is searched alone: a word split across two reads does not count.
        const std::size_t length = strnlen(answer.data(), kModemAnswerLimit);
        connected = length >= kShortestAnswer && std::strstr(answer.data(), "CONNECT") != nullptr;
    }
    if (!connected) {
        return PANEL_CONNECT_MODEM_FAILED;
    }
    // The link time-outs are applied only after the modem has reported CONNECT; the answer reads
    // above run without them.
    library_.Transport().SetCommTimeouts(kModemLinkTimeouts);
    if (!library_.Clock().Pause(kAfterConnectPause, &library_.ConnectAbort())) {
        return PANEL_CONNECT_MODEM_FAILED;
    }
    return PANEL_CONNECT_OK;
}

// One login attempt: true only for a reply that arrives and passes the frame check. The reply
// buffer must hold kLoginReplyLimit + 1 bytes, because all 16 are cleared first so that nothing
// from an earlier attempt remains.
bool PanelConnection::SendLogin(const uint8_t* payload, int32_t length, uint8_t* reply,
                                int32_t& count) {
    count = 0;
    std::memset(reply, 0, kLoginReplyLimit + 1);
    if (!SendPayload(library_, payload, length)) {
        return false;
    }
    if (!IsVFamily(library_)) {
        library_.Transport().WaitForSTXCHAR(350, 500, library_.ReplyTimeoutMs());
        PauseUnlessDirect(library_, kModemReplyPause);
    }
    count = ReadPanelReply(library_, reply, kLoginReplyLimit);
    return count > 0 && VerifyPanelFrame(reply, static_cast<unsigned>(count)) == kFrameSound;
}

// The V family gets three tries and other dialects one. The retry pause follows every failed
// V-family try, the last included, so a silent panel costs 6000 ms in pauses on top of the reply
// waits. A sound reply ends the tries even when it refuses the login; its status then selects the
// result.
int32_t PanelConnection::Authenticate(const char* downloadCode, const char* installerCode,
                                      KeepAliveHandle** keepAlive) {
    uint8_t payload[kLoginPayloadLength];
    BuildLoginPayload(downloadCode, installerCode, payload);
    std::array<uint8_t, kLoginReplyLimit + 1> reply{};
    int32_t count = 0;
    const int tries = IsVFamily(library_) ? kLoginTries : 1;
    bool answered = false;
    for (int attempt = 0; attempt < tries && !answered; ++attempt) {
        answered = SendLogin(payload, kLoginPayloadLength, reply.data(), count);
        if (!answered && IsVFamily(library_)) {
            library_.Clock().Pause(kLoginRetryPause);
        }
    }
    if (!answered) {
        return PANEL_AUTH_NO_REPLY;
    }
    if (GetFrameStatus(reply.data()) != 0) {
        if (reply[5] == kStatusBusy) {
            return PANEL_AUTH_INSTALLER_BUSY;
        }
        return reply[5] == kStatusLocked ? PANEL_AUTH_LOCKED : PANEL_AUTH_REFUSED;
    }
    // Started only after the panel accepts. While the word is still at opening the thread cannot
    // begin a cycle.
    keepAlive_.Start();
    if (keepAlive != nullptr) {
        *keepAlive = library_.KeepAlive();
    }
    library_.Clock().Pause(kAfterLoginPause);
    return PANEL_AUTH_ACCEPTED;
}

void PanelConnection::ConnectedToPanel() {
    library_.SetConnectionState(kStateIdle);
}

// Waits without claiming: it reports nothing, and Disconnect goes on whether or not the cycle
// ended. A cycle that ends on the third poll costs 150 ms, plus 2000 ms on a V-family modem link.
// The settle pause is skipped when the cycle ends on the very last poll, when the word turns to
// refused during the polls, and while a connection is opening.
void PanelConnection::WaitOutKeepAliveCycle() {
    const bool settle = IsVFamily(library_) && !library_.Link().direct;
    const int32_t state = library_.ConnectionState();
    if (state == kStateOpening) {
        return;
    }
    if (state == kStateKeepAliveCycle) {
        const int polls = library_.Link().slow ? kClaimPollsSlowLink : kClaimPolls;
        for (int used = 1; used <= polls; ++used) {
            library_.Clock().Pause(kClaimPoll);
            const int32_t now = library_.ConnectionState();
            if (now == kStateRefused) {
                return;
            }
            if (now != kStateKeepAliveCycle) {
                if (used < polls && settle) {
                    library_.Clock().Pause(kModemSettlePause);
                }
                return;
            }
        }
        return;
    }
    if (settle) {
        library_.Clock().Pause(kModemSettlePause);
    }
}

// The stop is requested first and completed by Stop only after the wait, so the goodbye does not
// mix with a keep-alive exchange. If the goodbye cannot be sent, portOpen_ stays true and a later
// call tries again.
bool PanelConnection::Disconnect(bool hangUp) {
    // From here on the keep-alive thread sends nothing; a cycle under way ends at its next try.
    keepAlive_.RequestStop();
    WaitOutKeepAliveCycle();
    library_.SetConnectionState(kStateIdle);
    keepAlive_.Stop();

    // A link that an earlier disconnection closed has released its transport: there is nothing
    // left to say goodbye through, and the connection is over all the same.
    if (!portOpen_) {
        return false;
    }
    if (!SendPayload(library_, kGoodbyePayload, sizeof kGoodbyePayload)) {
        return false;
    }
    library_.Clock().Pause(kAfterGoodbyePause);
    library_.Transport().Purge();
    if (!library_.Link().direct && hangUp) {
        // A Hayes modem takes "+++" as an escape only after a silence on the line, so this pause
        // must stay between the last data and Escape.
        library_.Clock().Pause(kBeforeHangUpPause);
        library_.Modem().Escape();
        library_.Modem().HangUp();
    }
    // From here a second Disconnect returns false before it touches the transport, until Connect
    // opens the port again.
    portOpen_ = false;
    library_.Transport().Disconnect();
    return true;
}

void PanelConnection::AbortConnect() {
    library_.ConnectAbort().Raise();
}

}  // namespace corvane::protocol
