// A panel-status window as the main-window adaptor drives it: it is handed the protocol layer
// when a connection opens, and reads the panel's status and shows itself over it when the host
// asks for the status. Each panel family brings its own window. GUI thread only.
#pragma once

#include "plugin/core/protocollayer.h"

namespace corvane::plugin {

class IPanelStatusWindow {
public:
    virtual ~IPanelStatusWindow() = default;

    // The layer is not owned; it stays set for later connections.
    virtual void SetProtocol(QORWrapper::IProtocolLayer* protocol) = 0;
    // Reads the panel's status and shows the window over it, ready for commands; false, the
    // window left as it was, when a read failed or no layer is set.
    virtual bool ReadAndShow() = 0;
};

}  // namespace corvane::plugin
