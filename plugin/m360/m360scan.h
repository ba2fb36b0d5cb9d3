// The M360's panel probe: connect once on a worker thread (the calling thread keeps its events
// flowing), then authenticate with the codes as its Authenticate export sends them, and close the
// link again.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin::m360 {

// -1 for a direct link (first byte of the record set). Otherwise connects; a failed connect
// answers PANEL_AUTH_NO_REPLY without authenticating. After a connect, Authenticate gets code B
// and code A as held (the M360 takes them so) with a keep-alive handle
// of its own, and the link the probe opened is closed whatever the answer. Answers the
// Authenticate result. `clock` times the polls of the connect and the pause after it.
int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock);

}  // namespace corvane::plugin::m360
