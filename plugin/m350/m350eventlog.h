// The M350's event-log window behind the module's event-log adaptor, its reader bound to the
// module's GUI manager and protocol layer and to the time of the last authentication.
#pragma once

#include <memory>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/ieventlogform.h"

namespace corvane::plugin::m350 {

inline constexpr int32_t kEventLogPanelRecordSize = 6;
inline constexpr int32_t kEventLogAccessRecordSize = 10;

std::unique_ptr<IEventLogForm> MakeM350EventLog(platform::Clock& clock);

}  // namespace corvane::plugin::m350
