/*
 * Sets up a direct-link probe and hands it to the shared ProbePanel, adding a firmware check that
 * runs once the panel accepts the codes.
 */
#include "plugin/m355/m355scan.h"

#include "plugin/core/panelprobe.h"
#include "plugin/m355/m355identity.h"

namespace corvane::plugin::m355 {

int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock) {
    ProbeRequest request;
    request.directLink = true;
    request.codeOrder = CodeOrderOf("M355");
    request.whenAccepted = [&protocol]() -> int32_t {
        PanelIdentity identity{};
        if (protocol.GetPanelID(identity.text) == 0) {
            // An unreadable identity does not reject the panel, which has already accepted the
            // codes.
            return 0;
        }
        // A version text that is not a number counts as another version: "1.02" answers 0, while
        // "1.00" and "abc" both answer -1.
        return IsFirmware102(VersionText(identity), VersionNumberSettings()).value_or(false) ? 0
                                                                                             : -1;
    };
    return ProbePanel(params, codeA, codeB, protocol, clock, request);
}

}  // namespace corvane::plugin::m355
