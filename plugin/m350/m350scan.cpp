/*
 * Runs the M350's probe through the shared ProbePanel, changing only the request's code order,
 * which is looked up by model name.
 */
#include "plugin/m350/m350scan.h"

#include "plugin/core/panelprobe.h"

namespace corvane::plugin::m350 {

int32_t ScanForPanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                     QORWrapper::IProtocolLayer& protocol, platform::Clock& clock) {
    ProbeRequest request;
    request.codeOrder = CodeOrderOf("M350");
    return ProbePanel(params, codeA, codeB, protocol, clock, request);
}

}  // namespace corvane::plugin::m350
