// The log readers of the M350 and M355 plug-ins, which their event-log windows call from Receive
// Log: each hides the window, reads the log area on a transfer worker behind the status panel,
// joins what the panel sent into the log's bytes and has the window decode them from the time of
// the last authentication. The window is shown again however the read ends. GUI thread.
#pragma once

#include <functional>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/imainform.h"
#include "plugin/core/adaptors/m35xeventlogadaptor.h"

namespace QORWrapper {
class CProtocolWrapper;
}

namespace corvane::plugin {

struct M35xLogReadContext {
    FormAdaptors::IMainForm* form = nullptr;
    QORWrapper::CProtocolWrapper* protocol = nullptr;
    ProgressCallback progress = nullptr;
};

// Blocks 65 to 254 (the M350 library's event-log read, its end 255): 760 characters. True when
// read and loaded, or cancelled (the window keeps its rows); false when anything is missing or
// the read failed.
bool ReadEventLogM350(const M35xLogReadContext& context,
                      FormAdaptors::M35xEventLogAdaptor* eventLog, eventlog::DateTime downloadTime);

// Panel bytes 130 to 511 (the library's end is exclusive): 382 log bytes, every one read. The
// status panel closes `clock`'s second after the read.
// kLogReadDone when read and loaded, or cancelled; kLogReadRefused when `refuseIfArmed` answers
// true (it has told the user); kLogReadFailed when anything is missing or the read failed.
int32_t ReceivePanelEventLogM355(const M35xLogReadContext& context,
                                 FormAdaptors::M35xEventLogAdaptor* eventLog,
                                 eventlog::DateTime referenceTime,
                                 const std::function<bool()>& refuseIfArmed,
                                 platform::Clock& clock);

// The moment of an authentication as the decoder takes it; 0 (30 December 1899) for none.
eventlog::DateTime AuthenticationDateTime(std::chrono::system_clock::time_point moment);

}  // namespace corvane::plugin
