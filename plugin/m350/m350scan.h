// The M350's panel probe: over a modem link only, connect once on a worker thread (the calling
// thread keeps its events flowing), authenticate with the codes as its Authenticate export sends
// them, and close the link again.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin::m350 {

// -1 for a direct link, without connecting. A failed connect answers PANEL_AUTH_NO_REPLY without
// authenticating over it. After a connect, Authenticate gets code B and code A, each reversed, with
// a keep-alive handle of its own; the caller's texts stay as they are, and the link the probe
// opened is closed whatever the answer. Answers the Authenticate result. `clock` times the polls
// of the connect and the pause after it.
int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock);

}  // namespace corvane::plugin::m350
