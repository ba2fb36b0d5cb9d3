// Opening, proving and closing an M350 connection. Each function raises ProtocolError (or what
// the transport raises) for faults the export passes out as its error text.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/qorm350/m350library.h"

namespace corvane::protocol::m350 {

// Authenticate's results.
inline constexpr int32_t kAuthAccepted = 0;
inline constexpr int32_t kAuthNotAcknowledged = 1;
inline constexpr int32_t kAuthNotSent = 2;

// Opens the port, dials the panel's modem and waits for "CONNECT 300". PANEL_CONNECT_OK, or
// PANEL_CONNECT_PORT_FAILED when the port does not open, the dial fails or the connect is
// aborted, or PANEL_CONNECT_MODEM_FAILED when the modem does not answer as it should.
int32_t ConnectPanel(M350Library& library, const PanelConnectionParams& params);

// Proves the codes with "G02"; on ACK starts the keep-alive thread and stores its handle through
// `keepAlive` when that is not null. kAuth* results.
int32_t Authenticate(M350Library& library, const char* downloadCode, const char* installerCode,
                     KeepAliveHandle** keepAlive);

void ConnectedToPanel(M350Library& library);

// Ends the keep-alive, says goodbye ("G00"), drops a modem line when asked and closes the port.
// False when the goodbye could not be written.
bool DisconnectPanel(M350Library& library, bool hangUp);

}  // namespace corvane::protocol::m350
