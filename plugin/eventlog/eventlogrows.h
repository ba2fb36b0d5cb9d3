// The rows of the event-log viewer as plain values: how a decoded entry or a stored record becomes
// a row, how entries become the host's records, the stored date-time split, the column order and
// the CSV file. No widgets, so all of it is testable without a screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "abi/records.h"
#include "plugin/eventlog/eventlogentry.h"

namespace corvane::eventlog {

inline constexpr int32_t kRowColumns = 8;
using RowCells = std::array<std::string, kRowColumns>;

// Where a row came from: a freshly read panel entry (which the time setting may change), a freshly
// read door entry, or a record the host had stored.
enum class RowSource : uint8_t { PanelEntry, DoorEntry, StoredRecord };

struct EventRow {
    RowCells Cells;
    RowSource Source = RowSource::StoredRecord;
    int32_t EntryIndex = -1;  // the panel entry's index in the loaded log; -1 for other rows
};

// Columns: "No" ("%04i"), Date, Time, Type ("DORVO" when `isAccess` is 1, else "PANEL"), Event,
// Extra Info, Partition Info, Interface ("n/a" for a negative door).
RowCells MakeRowCells(int32_t number, std::string_view date, std::string_view time,
                      int32_t isAccess, std::string_view event, std::string_view extra,
                      std::string_view partition, int32_t door);

// The row of a freshly read panel entry, keeping `entryIndex`.
EventRow PanelEntryRow(int32_t number, const EventLogEntry& entry, int32_t entryIndex);
// The row of a freshly read door entry; its date and time are those of its EventTime.
EventRow DoorEntryRow(int32_t number, const EventLogEntry& entry);
// The row of a record the host holds.
EventRow StoredRecordRow(int32_t number, const EventLog& record);

// A stored DateTime text split into its date and time: a relative time ("3 d 12:05:00 ") ends at
// the first "unknown"; any other text splits at its first blank.
struct DateTimeTexts {
    std::string Date;
    std::string Time;
};
DateTimeTexts SplitStoredDateTime(std::string_view dateTime);

// Copies `text` into a fixed NUL-terminated field of `size` bytes, cut at a whole UTF-8 character.
void CopyField(char* field, std::size_t size, std::string_view text);
std::string FieldText(const char* field, std::size_t size);

// The host records of a panel entry ("PANEL") and of a door entry ("DORVO"); the door entry's date
// and time texts are its EventTime's in the fixed format.
EventLog MakePanelRecord(const EventLogEntry& entry, int64_t accountSeq);
EventLog MakeAccessRecord(const EventLogEntry& entry, int64_t accountSeq);

// The order of two rows by `column`, ascending (negative, zero, positive). Dates and times compare
// by value when both parse in the fixed format, else as case-blind text.
int CompareRows(const RowCells& a, const RowCells& b, int32_t column);

// The CSV file's bytes: the account line, the fixed header, then one line per row; each line ends
// in a carriage return. A field holding a comma, quote or line break is quoted, and a field that a
// spreadsheet would take for a formula is led by an apostrophe.
struct CsvHeading {
    std::string ClientName;
    std::string PanelName;
    std::string PanelVersion;
};
std::string CsvText(const CsvHeading& heading, const std::vector<RowCells>& rows);

}  // namespace corvane::eventlog
