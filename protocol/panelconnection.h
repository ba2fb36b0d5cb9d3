// Opening and closing a panel connection: the port (and on a modem link the dial), the login that
// starts the keep-alive thread, the start of the keep-alive cycles and the goodbye.
#pragma once

#include <atomic>
#include <cstdint>

#include "abi/protocol.h"
#include "protocol/keepalive.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

class PanelConnection {
public:
    explicit PanelConnection(LibraryState& library);

    // PANEL_CONNECT_* results. The state word is 99 afterwards, also on failure. A port that does
    // not open leaves the transport's reason as the library's last error. AbortConnect from
    // another thread cuts a modem connect short (result 3).
    int32_t Connect(const PanelConnectionParams* params);
    // PANEL_AUTH_* results; on acceptance starts the keep-alive thread and stores the library's
    // handle through `keepAlive` when it is not null.
    int32_t Authenticate(const char* downloadCode, const char* installerCode,
                         KeepAliveHandle** keepAlive);
    // From now on the keep-alive thread runs its cycles.
    void ConnectedToPanel();
    // Ends the keep-alive thread, says goodbye and closes the port (and, with hangUp on a modem
    // link, drops the line). False when the goodbye could not be written; the port stays open.
    // Also false, with nothing written, when no port is open: never opened, or closed by an
    // earlier Disconnect. The keep-alive thread has ended in every case.
    bool Disconnect(bool hangUp);
    // Wakes a pending Connect; it then fails.
    void AbortConnect();

private:
    int32_t DialModem(const PanelConnectionParams& params);
    bool SendLogin(const uint8_t* payload, int32_t length, uint8_t* reply, int32_t& count);
    void WaitOutKeepAliveCycle();

    LibraryState& library_;
    KeepAliveThread keepAlive_;
    // From a port that Connect opened until Disconnect closes it and the transport lets go.
    std::atomic<bool> portOpen_{false};
};

// The 17-byte login payload; a 4-character installer code gets the two pad digits. Characters a
// short or missing code lacks are sent as NUL.
void BuildLoginPayload(const char* downloadCode, const char* installerCode, uint8_t* payload);
inline constexpr int32_t kLoginPayloadLength = 17;

}  // namespace corvane::protocol
