// Feeds any bytes to the panel-log parser as a dated or a counter log, resolves the event times
// and sets the time of one event, as the viewer would.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/builds/versionrules.h"
#include "plugin/eventlog/eventtableselection.h"
#include "plugin/eventlog/paneleventlogparser.h"

using namespace corvane::eventlog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    static const EventTables tables = [] {
        EventTables made;
        SelectEventTables(made, corvane::plugin::EventTableLayers("M360_1.00"));
        return made;
    }();
    const bool dated = (data[0] & 1) != 0;
    const int32_t recordSize = dated ? kPanelEventRecordSize : kOldPanelEventRecordSize;
    const uint8_t pick = data[1];
    const std::span<const uint8_t> log(data + 2, size - 2);
    // As read from the panel: 1000 records, of which the input fills a part.
    const DateTime createdAt = EncodeDate(2026, 12, 17) + EncodeTime(4, 50, 0);
    PanelEventLogParser parser(1000, log, tables.CodeNames, tables.ArmMethodNames, recordSize,
                               createdAt);
    std::vector<EventLogEntry> resolved;
    parser.ResolveEventTimes(resolved);
    std::vector<EventLogEntry> shown;
    CopyNonEmptyEntries(resolved, shown);
    if (!resolved.empty()) {
        const std::size_t index = pick % resolved.size();
        try {
            if (resolved[index].TimeUnknown) {
                SetCounterEventTime(index, createdAt, resolved);
            } else if (dated) {
                SetEventTime(index, resolved, createdAt);
            }
        } catch (const std::invalid_argument&) {
            // A TIME STAMP cannot be set.
        }
    }
    return 0;
}
