// Where the M355's event-log window joins the module: InitialiseGUI takes the event-log manager
// from here, and the shared ShowEventLogWindow export hands it the host's arguments. The log is
// read with the library's byte reads after RefuseIfPanelArmed (m355transfers.h), with
// AuthenticationTime (m355module.h) as its reference time; the library's end byte is exclusive,
// so the log from byte 130 to the memory's last byte 511 is the range [130, 512).
#pragma once

#include <memory>

#include "abi/guiplugin.h"
#include "plugin/core/adaptors/ieventlogform.h"

namespace corvane::plugin::m355 {

// The module's event-log manager over the M355's event-log window.
std::unique_ptr<IEventLogForm> MakeM355EventLog(const GUIInitRecord& record);

}  // namespace corvane::plugin::m355
