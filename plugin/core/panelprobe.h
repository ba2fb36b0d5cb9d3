// The panel probe of the M-series scans: connect once on a worker thread (the calling thread
// keeps its events flowing), authenticate with both codes in the model's order (as its
// Authenticate export sends them), optionally ask the panel something more, and close the link the
// probe opened whatever the answer.
#pragma once

#include <cstdint>
#include <functional>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/codeorder.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin {

struct ProbeRequest {
    // The order the model's panel takes the codes in.
    CodeOrder codeOrder = CodeOrder::AsHeld;
    // The kind of link the model is scanned over: -1 for the other kind, without connecting.
    bool directLink = false;
    // Run after an accepted authentication, before the link is closed; its answer becomes the
    // probe's. Empty: the authentication's answer stands.
    std::function<int32_t()> whenAccepted;
};

// A failed connect answers PANEL_AUTH_NO_REPLY without authenticating. After a connect,
// Authenticate gets code B (the download code) and code A (the installer code) in the request's
// order, with a keep-alive handle; the caller's texts stay as they are.
// Answers the Authenticate result, or the whenAccepted answer. `clock` times the polls of the
// connect and the pause after it.
int32_t ProbePanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                   QORWrapper::IProtocolLayer& protocol, platform::Clock& clock,
                   const ProbeRequest& request);

}  // namespace corvane::plugin
