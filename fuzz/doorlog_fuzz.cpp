// Feeds any bytes to the door-log parser, spread over the eight door interfaces.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugin/builds/versionrules.h"
#include "plugin/eventlog/doorlogparser.h"
#include "plugin/eventlog/eventtableselection.h"

using namespace corvane::eventlog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const EventTables tables = [] {
        EventTables made;
        SelectEventTables(made, corvane::plugin::EventTableLayers("2.80"));
        return made;
    }();
    // The input is cut into eight equal door logs; each claims the panel's full record count.
    std::array<DoorLogBuffer, kDoorInterfaceCount> doors;
    const std::size_t share = size / kDoorInterfaceCount;
    for (std::size_t d = 0; d < doors.size(); ++d) {
        doors[d].Records = 23000;
        doors[d].Bytes = std::span<const uint8_t>(data + d * share, share);
    }
    const DateTime readAt = EncodeDate(2024, 2, 29) + EncodeTime(12, 0, 0);
    DorvoLogParser parser(doors, tables.AccessNames, kDoorAccessRecordSize, readAt);
    std::vector<EventLogEntry> entries;
    parser.AppendReversedWithNames(entries);
    return 0;
}
