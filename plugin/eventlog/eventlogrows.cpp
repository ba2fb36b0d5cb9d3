/*
 * Turns log entries and stored records into rows of eight texts, entries into stored records, and
 * rows into CSV. Panel entries, door entries and stored records all reach their cells through
 * MakeRowCells, so they share one column layout. MakePanelRecord and MakeAccessRecord write the
 * fixed-size fields that StoredRecordRow later reads back, so the use of Reserve1, Reserve2 and
 * DorvoCard must agree on both sides. CompareRows works on the finished texts and parses dates and
 * times out of them again.
 */
#include "plugin/eventlog/eventlogrows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

#include "plugin/eventlog/eventtimeformat.h"

namespace corvane::eventlog {

namespace {

// Stored in EventType and compared when a record is read back: with a changed text, panel records
// already stored would show as door records.
constexpr std::string_view kPanelType = "PANEL";
constexpr std::string_view kDoorType = "DORVO";
constexpr std::string_view kUnknown = "unknown";
// Partition comes before extra data here, the reverse of the cells; the order table in CsvText
// swaps them and must change along with this header.
constexpr std::string_view kCsvHeader =
    "No,Date,Time,Type,Event,Partition, Extra Data, Door Interface";

std::string NumberText(int64_t value) {
    return std::to_string(value);
}

// "dd/MM/yyyy" as days and "HH:mm:ss" as seconds; none for any other text.
std::optional<int64_t> ParseDigits(std::string_view text, std::size_t at, std::size_t count) {
    int64_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // Signs and blanks are refused, as is a text that ends too early. The cast is needed
        // because isdigit is undefined for negative char values.
        if (i >= text.size() || std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<int64_t> ParseDate(std::string_view text) {
    // The length is tested first, so the separator positions exist.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    const auto day = ParseDigits(text, 0, 2);
    const auto month = ParseDigits(text, 3, 2);
    const auto year = ParseDigits(text, 6, 4);
    // EncodeDate throws on an impossible date such as 31 April, so it is ruled out here and the
    // caller gets no value instead.
    if (!day || !month || !year || !IsValidDate(int32_t(*year), int32_t(*month), int32_t(*day))) {
        return std::nullopt;
    }
    return int64_t(EncodeDate(int32_t(*year), int32_t(*month), int32_t(*day)));
}

std::optional<int64_t> ParseTime(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        return std::nullopt;
    }
    const auto hour = ParseDigits(text, 0, 2);
    const auto minute = ParseDigits(text, 3, 2);
    const auto second = ParseDigits(text, 6, 2);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return *hour * 3600 + *minute * 60 + *second;
}

int Sign(int64_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Compares byte by byte without regard to case; when one text begins the other, the shorter comes
// first. Digits have no numeric meaning here, so "10" sorts before "2".
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return Sign(int64_t(a.size()) - int64_t(b.size()));
}

std::string CsvField(const std::string& text) {
    std::string field = text;
    // A spreadsheet may take a field starting with one of these characters as a formula; the
    // apostrophe makes it text. It goes in before the quoting, so it ends up inside the quotes:
    // =A,B becomes "'=A,B".
    if (!field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos) {
        field.insert(field.begin(), '\'');
    }
    // A carriage return must be quoted because it also ends each CSV line. Inner quotes are
    // doubled: a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

// Fills what both record kinds share; the callers add the date-time and the reserve fields.
EventLog NewRecord(const EventLogEntry& entry, int64_t accountSeq, std::string_view type) {
    EventLog record{};
    record.Seq = 0;
    record.Accounts_Seq = accountSeq;
    CopyField(record.EventType, sizeof record.EventType, type);
    record.EventCode = entry.Code;
    CopyField(record.EventDescription, sizeof record.EventDescription, entry.Description);
    record.DoorInterface = entry.DoorInterface;
    CopyField(record.DorvoCard, sizeof record.DorvoCard, NumberText(entry.CardNumber));
    return record;
}

}  // namespace

// The parameters follow the cell order, extra before partition. Only isAccess 1 gives the door
// type, and a negative door shows as "n/a".
RowCells MakeRowCells(int32_t number, std::string_view date, std::string_view time,
                      int32_t isAccess, std::string_view event, std::string_view extra,
                      std::string_view partition, int32_t door) {
    char caption[16];
    // Padding makes the text order of this column match the numeric order up to 9999: 7 becomes
    // "0007" and sorts before "0010".
    std::snprintf(caption, sizeof caption, "%04i", number);
    return {caption,
            std::string(date),
            std::string(time),
            std::string(isAccess == 1 ? kDoorType : kPanelType),
            std::string(event),
            std::string(extra),
            std::string(partition),
            door < 0 ? std::string("n/a") : NumberText(door)};
}

// Uses the date and time texts already in the entry, while DoorEntryRow formats them from
// EventTime.
EventRow PanelEntryRow(int32_t number, const EventLogEntry& entry, int32_t entryIndex) {
    return {MakeRowCells(number, entry.DateText, entry.TimeText, entry.IsAccessRecord,
                         entry.Description, entry.ExtraText, entry.PartitionText, -1),
            RowSource::PanelEntry, entryIndex};
}

EventRow DoorEntryRow(int32_t number, const EventLogEntry& entry) {
    const FixedEventTimeFormat format;
    return {MakeRowCells(number, format.DateText(entry.EventTime), format.TimeText(entry.EventTime),
                         entry.IsAccessRecord, entry.Description, NumberText(entry.CardNumber),
                         "n/a", entry.DoorInterface),
            RowSource::DoorEntry, -1};
}

EventRow StoredRecordRow(int32_t number, const EventLog& record) {
    const std::string type = FieldText(record.EventType, sizeof record.EventType);
    // Any type other than the exact panel text is treated as a door record.
    const bool panel = type == kPanelType;
    const DateTimeTexts split =
        SplitStoredDateTime(FieldText(record.DateTime, sizeof record.DateTime));
    // The extra cell has two sources: panel records keep their extra text in Reserve1, door
    // records show the card number.
    const std::string extra = panel ? FieldText(record.Reserve1, sizeof record.Reserve1)
                                    : FieldText(record.DorvoCard, sizeof record.DorvoCard);
    return {MakeRowCells(number, split.Date, split.Time, panel ? 0 : 1,
                         FieldText(record.EventDescription, sizeof record.EventDescription), extra,
                         FieldText(record.Reserve2, sizeof record.Reserve2), record.DoorInterface),
            RowSource::StoredRecord, -1};
}

DateTimeTexts SplitStoredDateTime(std::string_view dateTime) {
    // The letter d marks a text with a day count, as a numeric date and time has none. "3d
    // 04:05:06" goes whole into the time part, while "3d unknown" splits into "3d " and "unknown".
    if (dateTime.find('d') != std::string_view::npos) {
        const std::size_t unknown = dateTime.find(kUnknown);
        if (unknown == std::string_view::npos) {
            return {"", std::string(dateTime.substr(0, 12))};
        }
        return {std::string(dateTime.substr(0, unknown)),
                std::string(dateTime.substr(unknown, 12))};
    }
    // The first blank is the one MakePanelRecord and MakeAccessRecord put between date and time;
    // without a blank the whole text counts as the date.
    const std::size_t blank = dateTime.find(' ');
    if (blank == std::string_view::npos) {
        return {std::string(dateTime), ""};
    }
    return {std::string(dateTime.substr(0, blank)), std::string(dateTime.substr(blank + 1, 12))};
}

// Copies at most size - 1 bytes, so the field always ends in a zero; longer text is cut.
void CopyField(char* field, std::size_t size, std::string_view text) {
    if (size == 0) {
        return;
    }
    std::size_t length = std::min(text.size(), size - 1);
    // Never leave half a character at the cut.
    if (length < text.size()) {
        // Tests the first byte that is dropped: if it continues a UTF-8 character, the cut moves
        // back to that character's start. A one-byte letter and a two-byte one in a field of 3
        // start at length 2 and end at 1, keeping only the first.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), length);
}

std::string FieldText(const char* field, std::size_t size) {
    // Stops at the field size, so a field filled to its last byte without a zero is still read
    // correctly.
    return std::string(field, strnlen(field, size));
}

EventLog MakePanelRecord(const EventLogEntry& entry, int64_t accountSeq) {
    EventLog record = NewRecord(entry, accountSeq, kPanelType);
    CopyField(record.DateTime, sizeof record.DateTime, entry.DateText + " " + entry.TimeText);
    CopyField(record.Reserve1, sizeof record.Reserve1, entry.ExtraText);
    CopyField(record.Reserve2, sizeof record.Reserve2, entry.PartitionText);
    return record;
}

EventLog MakeAccessRecord(const EventLogEntry& entry, int64_t accountSeq) {
    const FixedEventTimeFormat format;
    EventLog record = NewRecord(entry, accountSeq, kDoorType);
    CopyField(record.DateTime, sizeof record.DateTime,
              format.DateText(entry.EventTime) + " " + format.TimeText(entry.EventTime));
    // The same text DoorEntryRow shows as partition, so a row looks alike before and after
    // storing.
    CopyField(record.Reserve2, sizeof record.Reserve2, "n/a");
    return record;
}

int CompareRows(const RowCells& a, const RowCells& b, int32_t column) {
    if (column == 1 || column == 2) {
        // The cells hold day before month, so text order would put 02/05 ahead of 10/04; the
        // parsed day counts put April first.
        const auto dateA = ParseDate(a[1]);
        const auto dateB = ParseDate(b[1]);
        if (dateA && dateB) {
            // The date column stops at the day, so rows of one day compare equal; the time column
            // orders by date first and then by time.
            if (column == 1 || *dateA != *dateB) {
                return Sign(*dateA - *dateB);
            }
            const auto timeA = ParseTime(a[2]);
            const auto timeB = ParseTime(b[2]);
            if (timeA && timeB) {
                return Sign(*timeA - *timeB);
            }
        }
    }
    // Dates or times that do not parse also arrive here and are compared as plain text. An unknown
    // column makes all rows equal.
    if (column < 0 || column >= kRowColumns) {
        return 0;
    }
    return CompareText(a[std::size_t(column)], b[std::size_t(column)]);
}

// Each line, the last included, ends in a lone carriage return. With no rows, the heading and the
// column names remain.
std::string CsvText(const CsvHeading& heading, const std::vector<RowCells>& rows) {
    std::string text = heading.ClientName + " " + heading.PanelName + " " + heading.PanelVersion;
    text += '\r';
    text += kCsvHeader;
    text += '\r';
    // No, Date, Time, Type, Event, Partition Info, Extra Info, Interface.
    constexpr std::array<std::size_t, kRowColumns> order = {0, 1, 2, 3, 4, 6, 5, 7};
    for (const RowCells& row : rows) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            text += CsvField(row[order[i]]);
        }
        text += '\r';
    }
    return text;
}

}  // namespace corvane::eventlog
