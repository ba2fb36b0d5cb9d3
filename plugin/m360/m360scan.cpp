#include "plugin/m360/m360scan.h"

#include "plugin/core/panelprobe.h"

namespace corvane::plugin::m360 {

int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock) {
    // The M360 is scanned over a modem link only.
    ProbeRequest request;
    request.codeOrder = CodeOrderOf("M360");
    return ProbePanel(params, codeA, codeB, protocol, clock, request);
}

}  // namespace corvane::plugin::m360
