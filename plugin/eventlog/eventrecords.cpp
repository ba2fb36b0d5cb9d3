/*
 * Turns raw event-log bytes into an EventLogEntry. Both public decoders reset the entry first, so
 * nothing of an earlier record survives in it, and then fill in what their record carries. Dated
 * panel bytes are corrected until they form a date, while door bytes pass almost unchanged, so
 * that a bad one surfaces as an exception. A door record has no year, so its year is worked out
 * from the moment of reading.
 */
#include "plugin/eventlog/eventrecords.h"

namespace corvane::eventlog {

namespace {

void ClearDecodedFields(EventLogEntry& entry) {
    entry = EventLogEntry{};
}

void DecodeDatedRecord(EventLogEntry& entry, const uint8_t* raw) {
    int32_t month = raw[1];
    int32_t day = raw[2];
    int32_t hour = raw[3];
    int32_t minute = raw[4];
    int32_t second = raw[5];
    // An event logged at midnight shows as 00:00:01; the test sees the bytes as they came.
    if (hour == 0 && minute == 0 && second == 0) {
        second = 1;
    }
    if (month > 12) {
        month = 1;
    }
    if (day > 31) {
        day = 1;
    }
    // The midnight test has already run, so 24:00:00 becomes 00:00:00 here and keeps second 0.
    if (hour > 23) {
        hour = 0;
    }
    if (minute > 59) {
        minute = 0;
    }
    if (second > 59) {
        second = 0;
    }
    if (month == 0) {
        month = 1;
    }
    if (day == 0) {
        day = 1;
    }
    const int32_t year = 2000 + raw[0];
    // Day 31 passes the byte checks in any month, so 31 April is caught only here, and its time of
    // day is dropped with it.
    const DateTime when = IsValidDate(year, month, day)
                              ? EncodeDate(year, month, day) + EncodeTime(hour, minute, second)
                              : EncodeDate(2000, 1, 1);
    entry.RecordTime = when;
    entry.EventTime = when;
    entry.Code = raw[6];
    entry.ParamA = raw[7];
    entry.ParamB = raw[8];
    entry.TimeUnknown = false;
    if (entry.Code == kUserBypassedZonesCode || entry.Code == kUserUnbypassedZonesCode) {
        entry.ParamA = raw[8];
        entry.ParamB = raw[7];
    }
}

// Sets no time: page and counter are kept for a later step, and both times stay as in a fresh
// entry. Counter bytes 1 and 44 give 300.
void DecodeCounterRecord(EventLogEntry& entry, const uint8_t* raw) {
    entry.TimePage = raw[0];
    entry.TimeCounter = raw[1] * 256 + raw[2];
    entry.Code = raw[3];
    entry.ParamA = raw[4];
    entry.ParamB = raw[5];
}

}  // namespace

void DecodePanelEventRecord(EventLogEntry& entry, const uint8_t* raw, int32_t recordSize) {
    ClearDecodedFields(entry);
    if (recordSize == kPanelEventRecordSize) {
        DecodeDatedRecord(entry, raw);
    } else if (recordSize == kOldPanelEventRecordSize) {
        DecodeCounterRecord(entry, raw);
    }
    entry.DoorInterface = 0;
    entry.CardNumber = 0;
    entry.IsAccessRecord = 0;
}

int32_t AccessRecordYear(int32_t month, int32_t day, DateTime readAt) {
    const CivilDateTime read = DecodeDateTime(readAt);
    int32_t year = read.Year;
    // Only the day is compared, not the time. Read on 5 March 2024, a record of 5 March belongs to
    // 2024 and one of 6 March to 2023.
    if (month > read.Month || (month == read.Month && day > read.Day)) {
        --year;
    }
    // 29 February lies at most eight years back; no other valid day needs more than one step.
    for (int32_t tries = 0; tries < 9; ++tries, --year) {
        if (IsValidDate(year, month, day)) {
            return year;
        }
    }
    throw DateTimeConversionError("Invalid argument to date encode");
}

// If the date or time throws, the entry already holds door, code and card number but no event
// time.
void DecodeDoorAccessRecord(EventLogEntry& entry, int32_t door, const uint8_t* raw,
                            DateTime readAt) {
    ClearDecodedFields(entry);
    entry.DoorInterface = door;
    entry.IsAccessRecord = 1;
    entry.Code = raw[5];
    entry.ParamA = 0;
    entry.CardNumber = (static_cast<uint32_t>(raw[6]) << 24) |
                       (static_cast<uint32_t>(raw[7]) << 16) |
                       (static_cast<uint32_t>(raw[8]) << 8) | static_cast<uint32_t>(raw[9]);
    const int32_t month = raw[4] == 0 ? 1 : raw[4];
    const int32_t day = raw[3] == 0 ? 1 : raw[3];
    const int32_t hour = raw[2];
    const int32_t minute = raw[1];
    int32_t second = raw[0];
    if (hour == 0 && minute == 0 && second == 0) {
        second = 1;
    }
    const DateTime date = EncodeDate(AccessRecordYear(month, day, readAt), month, day);
    entry.EventTime = date + EncodeTime(hour, minute, second);
    entry.RecordTime = 0;
}

}  // namespace corvane::eventlog
