#include "plugin/m360/m360scan.h"

#include "plugin/core/panelprobe.h"

namespace corvane::plugin::m360 {

int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock) {
    // The M360 is scanned over a modem link only.
    return ProbePanel(params, codeA, codeB, protocol, clock, ProbeRequest{});
}

}  // namespace corvane::plugin::m360
