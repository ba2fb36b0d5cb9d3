// The two receive functions the event-log window calls back: the panel's event log and the door
// interfaces' access logs, each on a transfer worker behind the status panel.
#pragma once

#include "common/platform/clock.h"
#include "plugin/core/adaptors/ieventlogform.h"
#include "plugin/core/adaptors/transferoperations.h"

namespace corvane::plugin {

// True when read (the window then shows it) or cancelled; false when there is no window or the
// read failed. `clock` takes the pause before the status panel closes.
bool ReceivePanelEventLog(const TransferContext& context, IEventLogForm* eventLog, bool extended,
                          platform::Clock& clock);
// True when the ticked doors were read (by the build's rule) or the read was cancelled.
// The door-log routine of a model without door interfaces: answers -1 at once, without touching
// the panel or the window.
int32_t ReceiveNoDoorLog();

bool ReceiveDorvoLog(const TransferContext& context, IEventLogForm* eventLog,
                     platform::Clock& clock);

}  // namespace corvane::plugin
