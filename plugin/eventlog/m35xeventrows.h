// The rows of the M350 and M355 event-log windows as plain values: which decoded events are
// listed and how, the rows of the stored log, the host records a read leaves, the order of a
// column sort and the guard of the manual time. The M350's list has the columns Sequence, Time
// and Event; the M355's Time and Event, and it writes elapsed times in days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/records.h"
#include "plugin/eventlog/eventlogprocessorm350.h"

namespace corvane::eventlog {

enum class M35xModel : uint8_t { M350, M355 };

struct M35xRow {
    std::string Sequence;  // M350 only
    std::string Time;
    std::string Event;
    // The event's position in the processor; -1 for a row of the stored log.
    int32_t EventIndex = -1;
    DateTime Value = 0;  // the event's display time, for rows with an event
};

// Times before 1 January 2000 belong to segments older than the newest power-up and are written
// as elapsed times: M350 "00h00m " (exactly 0), "HHh:MMm " or "<d>d HHh:MMm " (days without
// sign); M355 "<d> d HH:MM ". Later times: "dd/MM/yyyy HH:mm:ss", the date alone at midnight.
std::string M35xTimeText(DateTime value, M35xModel model);

// The listed events, newest first: not those whose display time lies after `now`, nor the
// marker (0), roll-over (101), extended (250) or filler (208) records. Event text "%s (%i)".
std::vector<M35xRow> BuildEventRows(const EventLogProcessorM350& processor, DateTime now,
                                    M35xModel model);

// The stored records as rows, in list order (Sequence = position from 0).
std::vector<M35xRow> StoredLogRows(const std::vector<EventLog>& records, M35xModel model);

// The host record of a listed row: "PANEL", code -1, the Time and Event texts (cut to their
// fields; a text of exactly "0" stays empty), Seq the M350's sequence number.
EventLog MakeStoredEventRecord(const M35xRow& row, int64_t accountSeq);

// Order of two M350 rows by column (0 Sequence, 1 Time, 2 Event), ascending: numbers as numbers,
// times by value when both rows carry one, else by the date-time their texts read, else as
// case-blind text.
int CompareM350Rows(const M35xRow& a, const M35xRow& b, int32_t column);

// Why the manual time may not be set on an event.
enum class TimeSettingRefusal : uint8_t {
    None,
    OutdatedLog,      // no decoded events, or a row of the stored log
    AnchoredSegment,  // the newest power-up or an event after it: its time is the panel's
};
TimeSettingRefusal CheckTimeSetting(const EventLogProcessorM350& processor, int32_t eventIndex);

}  // namespace corvane::eventlog
