// One decoded event of the panel log or of a door interface's access log, and the raw record
// formats it is decoded from. A plain value, copied into the parsers' and the viewer's lists.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/eventlog/eventdatetime.h"

namespace corvane::eventlog {

// Raw record sizes: the dated panel record, the counter panel record of the oldest firmware, and
// one door access transaction.
inline constexpr int32_t kPanelEventRecordSize = 9;
inline constexpr int32_t kOldPanelEventRecordSize = 6;
inline constexpr int32_t kDoorAccessRecordSize = 10;

// Panel event codes with a role of their own.
inline constexpr uint8_t kPowerUpCode = 47;
inline constexpr uint8_t kDaysPassedCode = 64;  // the counter's time page wrapped
inline constexpr uint8_t kUserBypassedZonesCode = 65;
inline constexpr uint8_t kTimeStampCode = 78;
inline constexpr uint8_t kUserUnbypassedZonesCode = 87;
inline constexpr uint8_t kEmptyRecordCode = 255;

// A counter record's gap is time page x 64800 + time counter seconds; a wrap record stands for a
// whole turn of the time page, 256 x 64800 seconds (192 days).
inline constexpr int64_t kSecondsPerTimePage = 64800;
inline constexpr int64_t kWrapSeconds = 256 * kSecondsPerTimePage;

struct EventLogEntry {
    int32_t TimeCounter = 0;
    uint8_t TimePage = 0;
    uint8_t Code = 0;
    uint8_t ParamB = 0;
    uint32_t CardNumber = 0;
    uint8_t ParamA = 0;
    std::string Description;
    std::string PartitionText;
    std::string ExtraText;
    std::string DateText;
    std::string TimeText;
    // Dated records: their own date-time; counter records: days since the older POWER UP.
    double RecordTime = 0;
    DateTime EventTime = 0;
    // Counter records: the record's gap in days.
    double GapDays = 0;
    bool TimeUnknown = false;
    int32_t IsAccessRecord = 0;
    int32_t DoorInterface = 0;
};

// The gap to the next older event as the record gives it.
inline int64_t RawGapSeconds(const EventLogEntry& entry) {
    return entry.TimePage * kSecondsPerTimePage + entry.TimeCounter;
}

// The gap the event times count: a wrap record counts the whole turn of the time page.
inline int64_t GapSeconds(const EventLogEntry& entry) {
    return entry.Code == kDaysPassedCode ? kWrapSeconds : RawGapSeconds(entry);
}

}  // namespace corvane::eventlog
