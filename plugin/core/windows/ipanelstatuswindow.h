// A panel-status window as the main-window adaptor drives it: it is handed the protocol layer
// when a connection opens and shown over the status the adaptor has just read. The V-family's
// TfrmPanelStatus is one; a panel model of another family brings its own window. GUI thread only.
#pragma once

#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin {

class IPanelStatusWindow {
public:
    virtual ~IPanelStatusWindow() = default;

    // The layer is not owned; it stays set for later connections.
    virtual void SetProtocol(QORWrapper::IProtocolLayer* protocol) = 0;
    // Shows the window over `record` (read from the panel just now) and makes it ready for
    // commands.
    virtual void DisplayStatus(const PanelStatusRecord* record) = 0;
};

}  // namespace corvane::plugin
