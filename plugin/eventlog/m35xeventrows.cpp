/*
 * Builds the rows of the event list, turns them into host records and orders them. Rows come
 * either from the processor's events or from records the host had stored, and the latter bring
 * only texts. Sorting therefore uses the numeric time when both rows point at an event, and
 * otherwise reads the time back from the text. The event index kept in a row built from the
 * processor is also what CheckTimeSetting expects.
 */
#include "plugin/eventlog/m35xeventrows.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "plugin/eventlog/eventlogrows.h"
#include "plugin/eventlog/eventtimeformat.h"

namespace corvane::eventlog {

namespace {

constexpr int32_t kFillerCode = 208;
constexpr int64_t kMinutesPerDay = 1440;

// Codes refused here get no row in BuildEventRows, though their events stay in the processor and
// keep their index.
bool Listed(int32_t code) {
    return code != 0 && code != kM350RollOverCode && code != kM350ExtendedCode &&
           code != kFillerCode;
}

std::string ElapsedText(DateTime value, M35xModel model) {
    // Rounding to whole minutes comes before the split, so the minutes cannot read 60. A value of
    // 1.5 is 2160 minutes and reads "1 d 12:00 " for the M355 and "1d 12h:00m " for the M350.
    const int64_t total =
        std::isfinite(value) ? std::llround(std::fabs(value) * kMinutesPerDay) : 0;
    const long long days = total / kMinutesPerDay;
    const int hours = int(total % kMinutesPerDay / 60);
    const int minutes = int(total % 60);
    char text[64];
    if (model == M35xModel::M355) {
        std::snprintf(text, sizeof text, "%lld d %02i:%02i ", value < 0 ? -days : days, hours,
                      minutes);
    } else if (value == 0) {
        std::snprintf(text, sizeof text, "00h00m ");
    } else if (days == 0) {
        std::snprintf(text, sizeof text, "%02ih:%02im ", hours, minutes);
    } else {
        std::snprintf(text, sizeof text, "%lldd %02ih:%02im ", days, hours, minutes);
    }
    return text;
}

int Sign(double value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // Reached when one text is the start of the other, ignoring case; the shorter comes first. The
    // sizes are unsigned, so they are converted before subtracting to allow a negative result.
    return Sign(double(a.size()) - double(b.size()));
}

// The whole text must be the number: an empty text, "12a" or a leading blank gives no value, so
// callers can fall back to something else.
std::optional<int64_t> Integer(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "dd/MM/yyyy" or "dd/MM/yyyy HH:mm:ss" as a value.
std::optional<DateTime> ReadTimeText(const std::string& text) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    char rest = 0;
    // The last conversion is there to catch leftovers: any character after the seconds raises the
    // count to 7, and an incomplete time gives 4 or 5, so both are refused.
    const int date = std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &day, &month, &year,
                                 &hour, &minute, &second, &rest);
    if ((date != 3 && date != 6) || !IsValidDate(year, month, day)) {
        return std::nullopt;
    }
    // The date was checked above, but an hour such as 25 is found only by EncodeTime. Its
    // exception becomes "no value", so sorting falls back to comparing texts.
    try {
        return EncodeDate(year, month, day) + (date == 6 ? EncodeTime(hour, minute, second) : 0);
    } catch (const DateTimeConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string M35xTimeText(DateTime value, M35xModel model) {
    // Values below this date are taken as spans of days, not as calendar times.
    if (value < EncodeDate(2000, 1, 1)) {
        return ElapsedText(value, model);
    }
    const FixedEventTimeFormat format;
    try {
        const CivilDateTime when = DecodeDateTime(value);
        // Exactly midnight is written as the date alone, a form that ReadTimeText also accepts.
        if (when.Hour == 0 && when.Minute == 0 && when.Second == 0 && when.Millisecond == 0) {
            return format.DateText(value);
        }
    } catch (const DateTimeConversionError&) {
        return {};
    }
    return format.DateText(value) + " " + format.TimeText(value);
}

std::vector<M35xRow> BuildEventRows(const EventLogProcessorM350& processor, DateTime now,
                                    M35xModel model) {
    std::vector<M35xRow> rows;
    // Runs from the highest index to the lowest, so rows stand in the reverse of the processor's
    // order.
    for (int32_t i = processor.EventCount() - 1; i >= 0; --i) {
        const EventLogEntryM350& event = processor.EventAt(i);
        if (event.DisplayTime > now || !Listed(event.Code)) {
            continue;
        }
        M35xRow row;
        if (model == M35xModel::M350) {
            row.Sequence = std::to_string(event.Id);
        }
        row.Time = M35xTimeText(event.DisplayTime, model);
        row.Event = event.Text + " (" + std::to_string(event.Code) + ")";
        // Skipped events leave gaps, so this index and the row's position in the list are
        // different numbers.
        row.EventIndex = i;
        row.Value = event.DisplayTime;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<M35xRow> StoredLogRows(const std::vector<EventLog>& records, M35xModel model) {
    std::vector<M35xRow> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        M35xRow row;
        if (model == M35xModel::M350) {
            // The number is the record's position in the list, counted from 0, and not its stored
            // Seq.
            row.Sequence = std::to_string(i);
        }
        row.Time = FieldText(records[i].DateTime, sizeof records[i].DateTime);
        row.Event = FieldText(records[i].EventDescription, sizeof records[i].EventDescription);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Works from the row's texts alone. A sequence that is not a number is stored as 0, and a time or
// event text of just "0" is stored as empty.
EventLog MakeStoredEventRecord(const M35xRow& row, int64_t accountSeq) {
    EventLog record{};
    record.Seq = Integer(row.Sequence).value_or(0);
    record.Accounts_Seq = accountSeq;
    CopyField(record.DateTime, sizeof record.DateTime, row.Time == "0" ? "" : row.Time);
    CopyField(record.EventType, sizeof record.EventType, "PANEL");
    // The row holds its code only inside the event text, so the numeric field gets -1.
    record.EventCode = -1;
    CopyField(record.EventDescription, sizeof record.EventDescription,
              row.Event == "0" ? "" : row.Event);
    record.DoorInterface = 0;
    return record;
}

int CompareM350Rows(const M35xRow& a, const M35xRow& b, int32_t column) {
    if (column == 0) {
        const auto x = Integer(a.Sequence);
        const auto y = Integer(b.Sequence);
        if (x && y) {
            return Sign(double(*x - *y));
        }
        return CompareText(a.Sequence, b.Sequence);
    }
    if (column == 1) {
        // The values are exact, while the texts of spans are cut to minutes and cannot be read
        // back by ReadTimeText.
        if (a.EventIndex >= 0 && b.EventIndex >= 0) {
            return Sign(a.Value - b.Value);
        }
        const auto x = ReadTimeText(a.Time);
        const auto y = ReadTimeText(b.Time);
        if (x && y) {
            return Sign(*x - *y);
        }
        return CompareText(a.Time, b.Time);
    }
    return CompareText(a.Event, b.Event);
}

TimeSettingRefusal CheckTimeSetting(const EventLogProcessorM350& processor, int32_t eventIndex) {
    // An index that no longer fits the loaded log is refused first, so the comparison below works
    // on an existing event.
    if (processor.EventCount() == 0 || eventIndex < 0 || eventIndex >= processor.EventCount()) {
        return TimeSettingRefusal::OutdatedLog;
    }
    const int32_t powerUp = processor.NewestPowerUp();
    // A negative index means there is no power-up event. With one at index 4, events 4 and above
    // are refused, and 0 to 3 may be set.
    if (powerUp >= 0 && eventIndex >= powerUp) {
        return TimeSettingRefusal::AnchoredSegment;
    }
    return TimeSettingRefusal::None;
}

}  // namespace corvane::eventlog
