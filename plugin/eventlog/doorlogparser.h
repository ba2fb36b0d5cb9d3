// The access-control transaction logs of the eight door interfaces. Each log runs from the start
// of its buffer until a record whose day and month are both 0, or until its record count.
// A record that the calendar rejects is skipped: the rest of that door's log and the other doors'
// logs still count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/eventlog/eventcodetables.h"
#include "plugin/eventlog/eventdatetime.h"
#include "plugin/eventlog/eventlogentry.h"

namespace corvane::eventlog {

inline constexpr int32_t kDoorInterfaceCount = 8;

// One door interface's log as read: at most `Records` records of the parser's record size.
struct DoorLogBuffer {
    int32_t Records = 0;
    std::span<const uint8_t> Bytes;
};

class DorvoLogParser {
public:
    // `doors` holds door interfaces 1 to 8 in order; a buffer too short for its record count gives
    // only its whole records. `accessNames` is read, never copied, and must outlive the parser.
    // `readAt` is when the logs were read: an access record carries no year, so it is dated in the
    // latest year in which its day is not after that day.
    DorvoLogParser(const std::array<DoorLogBuffer, kDoorInterfaceCount>& doors,
                   const AccessNameMap& accessNames, int32_t recordSize, DateTime readAt);

    // Appends the entries to `target`, the last decoded first, each named from the access-event
    // table; the result runs from door interface 1's last record back through door 1's log, then
    // on through the higher-numbered doors.
    void AppendReversedWithNames(std::vector<EventLogEntry>& target) const;

    // Door interface 8's records first, down to door 1; each door's in buffer order.
    const std::vector<EventLogEntry>& Entries() const { return entries_; }
    const AccessNameMap& AccessNames() const { return accessNames_; }
    int32_t RecordSize() const { return recordSize_; }
    // Records skipped because their date or time does not exist.
    std::size_t SkippedRecords() const { return skipped_; }

private:
    std::vector<EventLogEntry> entries_;
    const AccessNameMap& accessNames_;
    int32_t recordSize_;
    std::size_t skipped_ = 0;
};

}  // namespace corvane::eventlog
