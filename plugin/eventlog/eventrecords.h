// Decoding of the raw event-log records.
//
// Dated panel record (9 bytes): year after 2000, month, day, hour, minute, second, event code,
// parameter A, parameter B; codes 65 and 87 store B before A. Counter panel record (6 bytes):
// time page, time counter (16 bits, high byte first), event code, parameter A, parameter B; the gap
// is the time to the next older record. Door access record (10 bytes): second, minute, hour, day,
// month, access event code, card number (32 bits, most significant byte first); it has no year.
#pragma once

#include <cstdint>

#include "plugin/eventlog/eventdatetime.h"
#include "plugin/eventlog/eventlogentry.h"

namespace corvane::eventlog {

// Builds `entry` from the record of `recordSize` bytes at `raw` (9 or 6; any other size reads
// nothing and sets only the fields common to every record). Never fails: out-of-range date and time
// bytes are corrected and a date the calendar rejects becomes 1 January 2000, 00:00:00.
void DecodePanelEventRecord(EventLogEntry& entry, const uint8_t* raw, int32_t recordSize);

// The year of an access record dated `month`/`day`: the latest year, not after the year of
// `readAt`, in which that day exists and does not lie after the day of `readAt`. Throws
// DateTimeConversionError when no year has that day (month 13, 31 April).
int32_t AccessRecordYear(int32_t month, int32_t day, DateTime readAt);

// Builds `entry` from the 10 bytes at `raw`, a record of door interface `door` (1 to 8) read from
// the panel at `readAt`. Day and month 0 read as 1 and a time of 00:00:00 shows as 00:00:01;
// nothing else is corrected: a date or time the calendar rejects throws DateTimeConversionError.
void DecodeDoorAccessRecord(EventLogEntry& entry, int32_t door, const uint8_t* raw,
                            DateTime readAt);

}  // namespace corvane::eventlog
