// The panel's event log: decoding the records (newest first), giving each event its texts and its
// time, and moving event times when the user sets one.
//
// Dated records carry their own date and time. Counter records carry only the gap to the next
// older event, so their times are rebuilt backwards from the moment of the download (the parser's
// creation time): the newest event is taken to have happened then, which is as close as the log
// lets us come. A POWER UP restarts the panel's count, so events older than the newest POWER UP
// get no absolute time; they show their time since the POWER UP before them (or, when the log
// holds none, since its oldest event) until the user sets one of their times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/eventlog/eventcodetables.h"
#include "plugin/eventlog/eventdatetime.h"
#include "plugin/eventlog/eventlogentry.h"
#include "plugin/eventlog/eventtimeformat.h"

namespace corvane::eventlog {

class PanelEventLogParser {
public:
    // Decodes `recordCount` records of `recordSize` bytes (9 dated, 6 counter) from `buffer`; a
    // buffer too short for them all gives only its whole records. `codeNames` and
    // `armMethodNames` are read, never copied, and must outlive the parser. `createdAt` stands for
    // the end of the download.
    PanelEventLogParser(int32_t recordCount, std::span<const uint8_t> buffer,
                        const CodeNameMap& codeNames, const ArmMethodNameMap& armMethodNames,
                        int32_t recordSize, DateTime createdAt);

    // Appends one resolved entry per record to `target` (which the caller empties first): texts,
    // dates and times, or the time since the older POWER UP for events of unknown time. A counter
    // log ends at its first empty record while its times still chain from the download. Once per
    // parser: the chain's state is the parser's.
    void ResolveEventTimes(std::vector<EventLogEntry>& target,
                           const EventTimeFormat& format = FixedEventTimeFormat());

    const std::vector<EventLogEntry>& Entries() const { return entries_; }
    const CodeNameMap& CodeNames() const { return codeNames_; }
    const ArmMethodNameMap& ArmMethodNames() const { return armMethodNames_; }
    int32_t RecordSize() const { return recordSize_; }
    DateTime CreatedAt() const { return createdAt_; }

private:
    void ResolveRelativeTimes(std::vector<EventLogEntry>& target) const;

    std::vector<EventLogEntry> entries_;
    const CodeNameMap& codeNames_;
    const ArmMethodNameMap& armMethodNames_;
    int32_t recordSize_;
    DateTime createdAt_;
    int64_t totalSeconds_ = 0;
    std::size_t nextIndex_ = 0;
    bool chaining_ = true;
};

// Empties `target` and appends every entry of `source` that is not an empty record.
void CopyNonEmptyEntries(const std::vector<EventLogEntry>& source,
                         std::vector<EventLogEntry>& target);

// The entries whose EventTime a time setting changed, first to last.
struct ChangedEntries {
    std::size_t First = 0;
    std::size_t Last = 0;
};

// Dated logs: gives entry `index` the time `when` and moves its neighbours by the same amount, up
// to the next TIME STAMP or POWER UP on either side (a newer POWER UP moves with it). A TIME STAMP
// itself cannot be set: std::invalid_argument, nothing changed. A bad index: std::out_of_range.
ChangedEntries SetEventTime(std::size_t index, std::vector<EventLogEntry>& entries, DateTime when);

// Counter logs: gives entry `index` the time `when` and rebuilds the times of its power-up period
// from the gaps: newer entries up to (not including) the newer POWER UP, older ones down to and
// including the older POWER UP. A bad index: std::out_of_range.
ChangedEntries SetCounterEventTime(std::size_t index, DateTime when,
                                   std::vector<EventLogEntry>& entries);

}  // namespace corvane::eventlog
