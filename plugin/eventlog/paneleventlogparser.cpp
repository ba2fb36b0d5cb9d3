/*
 * Turns the raw bytes of a panel log into entries and works out when each event happened. The
 * constructor decodes the records, ResolveEventTimes makes copies that carry texts and times, and
 * the two setter functions shift or rebuild the times in such a list. The time arithmetic relies
 * on the list running from newest to oldest, on a gap reaching to the next older entry, and on
 * POWER UP entries dividing the log into periods. An event time counts in days, so day gaps are
 * added to it directly.
 */
#include "plugin/eventlog/paneleventlogparser.h"

#include <algorithm>
#include <stdexcept>

#include "plugin/eventlog/eventrecords.h"
#include "plugin/eventlog/eventtexts.h"

namespace corvane::eventlog {

namespace {

constexpr const char* kNoEventName = "NO EVENT";
constexpr const char* kUnknownTime = "unknown";

double SecondsToDays(int64_t seconds) {
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

bool IsPowerUp(const EventLogEntry& entry) {
    return entry.Code == kPowerUpCode;
}

void CheckIndex(std::size_t index, const std::vector<EventLogEntry>& entries) {
    if (index >= entries.size()) {
        throw std::out_of_range("No event at index " + std::to_string(index));
    }
}

}  // namespace

PanelEventLogParser::PanelEventLogParser(int32_t recordCount, std::span<const uint8_t> buffer,
                                         const CodeNameMap& codeNames,
                                         const ArmMethodNameMap& armMethodNames, int32_t recordSize,
                                         DateTime createdAt)
    : codeNames_(codeNames),
      armMethodNames_(armMethodNames),
      recordSize_(recordSize),
      createdAt_(createdAt) {
    // A negative count gives no entries. Otherwise the whole records in the buffer cap it: ten
    // records of 9 bytes asked of a 50-byte buffer give five.
    std::size_t count = recordCount > 0 ? static_cast<std::size_t>(recordCount) : 0;
    const std::size_t stride = recordSize > 0 ? static_cast<std::size_t>(recordSize) : 0;
    if (stride > 0) {
        count = std::min(count, buffer.size() / stride);
    }
    entries_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        DecodePanelEventRecord(entries_[i], buffer.data() + i * stride, recordSize);
    }
}

void PanelEventLogParser::ResolveEventTimes(std::vector<EventLogEntry>& target,
                                            const EventTimeFormat& format) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        EventLogEntry copy = entries_[i];
        copy.Description = EventDescription(*this, i);
        copy.ExtraText = EventExtraDataText(*this, i);
        copy.PartitionText = EventParameterText(*this, i);
        copy.TimeUnknown = false;
        if (recordSize_ == kOldPanelEventRecordSize) {
            // While times chain, nextIndex_ keeps step with i. It stops at the first entry older
            // than the newest POWER UP, so each later pass tests that same entry again and marks
            // its own copy as unknown.
            const std::size_t k = nextIndex_;
            if (entries_[k].Code == kEmptyRecordCode) {
                break;
            }
            if (k > 0 && IsPowerUp(entries_[k - 1])) {
                chaining_ = false;
                copy.TimeUnknown = true;
            } else if (!chaining_) {
                copy.TimeUnknown = true;
            } else {
                // The gap is added after use because it leads to the next older event: with gaps
                // of 60 and 30 seconds, the first three events lie 0, 60 and 90 seconds before
                // createdAt_.
                copy.EventTime = AddSeconds(createdAt_, -totalSeconds_);
                totalSeconds_ += GapSeconds(entries_[k]);
                nextIndex_ = k + 1;
            }
        } else if (recordSize_ == kPanelEventRecordSize) {
            copy.DateText = format.DateText(copy.EventTime);
            copy.TimeText = format.TimeText(copy.EventTime);
        }
        target.push_back(std::move(copy));
    }

    if (recordSize_ != kOldPanelEventRecordSize) {
        return;
    }
    ResolveRelativeTimes(target);
    for (EventLogEntry& entry : target) {
        if (entry.TimeUnknown) {
            entry.TimeText = kUnknownTime;
            entry.DateText = entry.Description == kNoEventName ? kUnknownTime
                                                               : ElapsedTimeText(entry.RecordTime);
        } else {
            entry.DateText = format.DateText(entry.EventTime);
            entry.TimeText = format.TimeText(entry.EventTime);
        }
    }
}

void PanelEventLogParser::ResolveRelativeTimes(std::vector<EventLogEntry>& target) const {
    const std::size_t count = target.size();
    // Empty records after the oldest real event are no events: they add no time.
    std::size_t lastReal = count;
    for (std::size_t i = count; i-- > 0;) {
        if (target[i].Code != kEmptyRecordCode) {
            lastReal = i;
            break;
        }
    }
    std::size_t i = 0;
    while (i < count) {
        if (!IsPowerUp(target[i])) {
            ++i;
            continue;
        }
        // The segment runs from just after this POWER UP to just before the next older one, or
        // to just before the oldest real event; each entry's time counts from the segment's end.
        std::size_t next = i + 1;
        while (next < count && !IsPowerUp(target[next])) {
            ++next;
        }
        const std::size_t end = next < count ? next : lastReal;  // one past the segment
        int64_t sum = 0;
        // Summing runs from oldest to newest. With entries of 60 and 30 seconds' gap between two
        // POWER UPs, the older one gets 30 seconds and the newer one 90, both stored as days.
        for (std::size_t m = end; m-- > i + 1;) {
            const int64_t gap = GapSeconds(target[m]);
            sum += gap;
            target[m].RecordTime = SecondsToDays(sum);
            target[m].GapDays = SecondsToDays(gap);
        }
        // Resumes at the older POWER UP, which opens the next segment; the maximum guarantees
        // progress when the segment is empty and end equals i.
        i = std::max(end, i + 1);
    }
}

void CopyNonEmptyEntries(const std::vector<EventLogEntry>& source,
                         std::vector<EventLogEntry>& target) {
    // Source and target must be different vectors, as this would empty the source too.
    target.clear();
    for (const EventLogEntry& entry : source) {
        if (entry.Code != kEmptyRecordCode) {
            target.push_back(entry);
        }
    }
}

ChangedEntries SetEventTime(std::size_t index, std::vector<EventLogEntry>& entries, DateTime when) {
    CheckIndex(index, entries);
    if (entries[index].Code == kTimeStampCode) {
        throw std::invalid_argument(
            "You cannot specify a date/time at the selected event - the event is a timestamp.");
    }
    const DateTime shift = when - entries[index].EventTime;
    entries[index].EventTime = when;

    ChangedEntries changed;
    std::size_t d = index;
    // The POWER UP test looks at the entry already reached, so a newer POWER UP is shifted before
    // the loop ends, while setting a POWER UP itself leaves newer entries alone.
    while (d > 0 && entries[d - 1].Code != kTimeStampCode && !IsPowerUp(entries[d])) {
        entries[d - 1].EventTime += shift;
        --d;
    }
    changed.First = d;

    d = index;
    while (d + 1 < entries.size() && !IsPowerUp(entries[d + 1]) &&
           entries[d + 1].Code != kTimeStampCode) {
        entries[d + 1].EventTime += shift;
        ++d;
    }
    changed.Last = d;
    return changed;
}

ChangedEntries SetCounterEventTime(std::size_t index, DateTime when,
                                   std::vector<EventLogEntry>& entries) {
    CheckIndex(index, entries);
    entries[index].EventTime = when;

    ChangedEntries changed;
    std::size_t d = index;
    // A newer entry adds its own gap to the time of the next older one: with a gap of 0.25 days,
    // 12:00 gives 18:00.
    while (d > 0 && !IsPowerUp(entries[d - 1])) {
        entries[d - 1].EventTime = entries[d].EventTime + entries[d - 1].GapDays;
        --d;
    }
    changed.First = d;

    d = index;
    // Going older subtracts the gap of the entry already timed. Setting a POWER UP leaves the
    // older side unchanged, since those events belong to another period.
    if (!IsPowerUp(entries[index])) {
        while (d + 1 < entries.size()) {
            entries[d + 1].EventTime = entries[d].EventTime - entries[d].GapDays;
            ++d;
            if (IsPowerUp(entries[d])) {
                break;
            }
        }
    }
    changed.Last = d;
    return changed;
}

}  // namespace corvane::eventlog
