// The M355's panel probe for the new-account wizard: over a direct link only, connect,
// authenticate with the codes reversed (as its Authenticate export sends them) and, once accepted,
// read the identity: a panel whose firmware is not 1.02 (judged as ValidatePanel judges it) answers
// -1. The link is closed again whatever the answer.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin::m355 {

// -1 for a modem link, without connecting; otherwise the authentication's answer, or after an
// accepted one 0 (1.02, or no identity read) or -1 (another version). `clock` times the polls
// of the connect and the pause after it.
int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock);

}  // namespace corvane::plugin::m355
