#include "plugin/m355/m355eventlog.h"

namespace corvane::plugin::m355 {

std::unique_ptr<IEventLogForm> MakeM355EventLog(const GUIInitRecord& /*record*/) {
    return nullptr;
}

}  // namespace corvane::plugin::m355
