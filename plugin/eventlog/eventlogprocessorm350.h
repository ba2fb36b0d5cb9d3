// The M350's event log: a ring of 2-byte records (a value byte, then the event code) without time
// stamps. The parse turns a raw buffer into events oldest first and rebuilds their times from the
// moment the log was downloaded: roll-over records (code 101) stand for 4-hour periods, a
// power-up (103) starts a segment counted afresh, a time change (114) moves the scale of the
// events before it, and an extended record (250) names the zones an arming bypassed. The M355's
// log has the same records. GUI thread; no state outside the object.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plugin/eventlog/eventdatetime.h"

namespace corvane::eventlog {

inline constexpr int32_t kM350RollOverCode = 101;
inline constexpr int32_t kM350PowerUpCode = 103;
inline constexpr int32_t kM350TimeChangeCode = 114;
inline constexpr int32_t kM350ExtendedCode = 250;
inline constexpr int32_t kM350EmptySlotCode = 255;

struct EventLogEntryM350 {
    // Reading order: the last record of the buffer is 0 (after a rotation the write-position
    // marker), the record before it 1, and so on.
    uint32_t Id = 0;
    int32_t Code = 0;
    std::string Text;
    // The rebuilt time; 0 for roll-over and extended records, and a plain count of minutes from
    // 0 for the segments older than the newest power-up.
    DateTime Time = 0;
    // What is shown, printed and exported: Time, moved by ShiftEventTimes.
    DateTime DisplayTime = 0;
    // The value byte, turned by the passes into minutes on its segment's scale.
    int32_t Minutes = 0;
    int32_t RawValue = 0;
};

class EventLogProcessorM350 {
public:
    // 0 for an odd length, with nothing changed (events, download time, buffer). Otherwise
    // rotates `buffer` in place so that the write-position marker (the first 0,0 pair at an even
    // offset) comes last, rebuilds the events and answers 1.
    int32_t ParseEventLogM350(std::span<uint8_t> buffer, DateTime downloadTime);

    int32_t EventCount() const { return int32_t(events_.size()); }
    // `index` below EventCount().
    const EventLogEntryM350& EventAt(int32_t index) const;
    const std::vector<EventLogEntryM350>& Events() const { return events_; }
    DateTime DownloadTime() const { return downloadTime_; }

    // Gives the power-up segment of event `index` display times such that that event shows
    // `newTime` (for a power-up: the segment before it, by the power-up's own difference).
    // -1, nothing changed, when newTime is not before the download time; else 1.
    int32_t ShiftEventTimes(int32_t index, DateTime newTime);

    // Position of the newest power-up event; -1 when there is none.
    int32_t NewestPowerUp() const;

    void ClearEvents();

private:
    void Read(std::span<const uint8_t> buffer);
    void AccumulateEventMinutes();
    void AddRollOverMinutes();
    void AnchorEventTimes(DateTime anchor);
    void AssignEventTexts();

    std::vector<EventLogEntryM350> events_;
    DateTime downloadTime_ = 0;
};

}  // namespace corvane::eventlog
