#include "plugin/eventlog/eventlogprocessorm350.h"

#include <algorithm>
#include <stdexcept>

#include "plugin/eventlog/m350eventtexts.h"

namespace corvane::eventlog {

namespace {

constexpr int32_t kRollOverMinutes = 240;
constexpr int32_t kMaskZones = 8;

bool IsUserEvent(int32_t code) {
    return (code >= 31 && code <= 45) || (code >= 51 && code <= 65) || (code >= 71 && code <= 85);
}

bool HasNoTime(int32_t code) {
    return code == kM350RollOverCode || code == kM350ExtendedCode;
}

// The download time cut to its minute.
DateTime MinuteOf(DateTime value) {
    try {
        const CivilDateTime when = DecodeDateTime(value);
        return EncodeDate(when.Year, when.Month, when.Day) + EncodeTime(when.Hour, when.Minute, 0);
    } catch (const DateTimeConversionError&) {
        return value;
    }
}

// " 1 3" for a mask with bits 0 and 2: each set bit names its zone (bit 0 is zone 1).
std::string ZoneList(int32_t mask) {
    std::string list;
    for (int32_t zone = 1; zone <= kMaskZones; ++zone) {
        if ((mask >> (zone - 1) & 1) != 0) {
            list += ' ' + std::to_string(zone);
        }
    }
    return list;
}

// The write-position marker (the first 0,0 pair at an even offset) moves to the end, so the
// oldest records come first. A buffer without one stays as it is.
void Rotate(std::span<uint8_t> buffer) {
    for (std::size_t k = 0; k + 1 < buffer.size(); k += 2) {
        if (buffer[k] == 0 && buffer[k + 1] == 0) {
            std::vector<uint8_t> rotated(buffer.begin() + std::ptrdiff_t(k) + 2, buffer.end());
            rotated.insert(rotated.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(k));
            rotated.push_back(0);
            rotated.push_back(0);
            std::copy(rotated.begin(), rotated.end(), buffer.begin());
            return;
        }
    }
}

}  // namespace

int32_t EventLogProcessorM350::ParseEventLogM350(std::span<uint8_t> buffer, DateTime downloadTime) {
    if (buffer.size() % 2 != 0) {
        return 0;
    }
    downloadTime_ = downloadTime;
    events_.clear();
    Rotate(buffer);
    Read(buffer);
    if (events_.size() >= 2) {
        AccumulateEventMinutes();
        AddRollOverMinutes();
    }
    AnchorEventTimes(MinuteOf(downloadTime));
    AssignEventTexts();
    return 1;
}

const EventLogEntryM350& EventLogProcessorM350::EventAt(int32_t index) const {
    return events_.at(std::size_t(index));
}

void EventLogProcessorM350::Read(std::span<const uint8_t> buffer) {
    const std::size_t records = buffer.size() / 2;
    std::vector<EventLogEntryM350> newestFirst;
    for (std::size_t r = records; r-- > 0;) {
        const int32_t code = buffer[2 * r + 1];
        if (code == kM350EmptySlotCode) {
            break;
        }
        EventLogEntryM350 entry;
        entry.Id = uint32_t(newestFirst.size());
        entry.Code = code;
        entry.Minutes = entry.RawValue = buffer[2 * r];
        newestFirst.push_back(std::move(entry));
    }
    events_.assign(std::make_move_iterator(newestFirst.rbegin()),
                   std::make_move_iterator(newestFirst.rend()));
}

// Time changes: the events before a time change move onto the scale after it. The last element
// (the marker) keeps its value.
void EventLogProcessorM350::AccumulateEventMinutes() {
    auto& e = events_;
    const int32_t n = int32_t(e.size());

    // The newest segment, newest first, down to its power-up.
    int32_t powerUp = -1;
    int32_t acc = 0;
    for (int32_t k = n - 2; k >= 0; --k) {
        EventLogEntryM350& event = e[std::size_t(k)];
        switch (event.Code) {
            case kM350RollOverCode:
                break;
            case kM350ExtendedCode:
                if (k >= 1 && e[std::size_t(k - 1)].Code == kM350TimeChangeCode) {
                    event.Minutes += acc;
                }
                break;
            case kM350TimeChangeCode: {
                const int32_t m = acc + e[std::size_t(k + 1)].Minutes;
                acc = m - event.Minutes;
                event.Minutes = m;
                break;
            }
            default:
                event.Minutes += acc;
                break;
        }
        if (event.Code == kM350PowerUpCode) {
            powerUp = k;
            break;
        }
    }

    // The older segments, oldest first: a time change moves the events after it within its
    // segment; a power-up starts afresh.
    int32_t d = 0;
    for (int32_t i = 0; i < powerUp; ++i) {
        EventLogEntryM350& event = e[std::size_t(i)];
        int32_t t = event.Code == kM350PowerUpCode ? 0 : d;
        if (!HasNoTime(event.Code)) {
            event.Minutes -= t;
        }
        if (i >= 1 && event.Code == kM350ExtendedCode) {
            if (e[std::size_t(i - 1)].Code == kM350TimeChangeCode) {
                event.Minutes -= t;
            }
        } else if (event.Code == kM350TimeChangeCode) {
            t = e[std::size_t(i + 1)].Minutes - event.Minutes;
        }
        d = t;
    }

    // Every time change below the newest event takes the minutes of the event after it. The
    // offset the older segments ended with stays in them: carried on, it would move one event of
    // the newest segment (the third from the end, whatever it is) before its own power-up.
    for (int32_t k = n - 3; k >= 0; --k) {
        EventLogEntryM350& event = e[std::size_t(k)];
        if (event.Code == kM350TimeChangeCode) {
            event.Minutes = e[std::size_t(k + 1)].Minutes;
        }
    }
}

// A roll-over record stands for (value + 1) periods of 240 minutes, added to every later event
// up to the next power-up. The first element is never a source, the last never a target.
void EventLogProcessorM350::AddRollOverMinutes() {
    auto& e = events_;
    const int32_t n = int32_t(e.size());
    for (int32_t i = n - 1; i >= 1; --i) {
        if (e[std::size_t(i)].Code != kM350RollOverCode) {
            continue;
        }
        const int32_t added = kRollOverMinutes * e[std::size_t(i)].Minutes + kRollOverMinutes;
        for (int32_t j = i + 1; j <= n - 2; ++j) {
            EventLogEntryM350& later = e[std::size_t(j)];
            if (later.Code == kM350PowerUpCode) {
                break;
            }
            if (!HasNoTime(later.Code)) {
                later.Minutes += added;
            }
        }
    }
}

// The newest event shows the download time to the minute and its segment lies around it; older
// segments are counted from the zero date-time, as they are not tied to the calendar.
void EventLogProcessorM350::AnchorEventTimes(DateTime anchor) {
    auto& e = events_;
    const int32_t n = int32_t(e.size());
    if (n == 0) {
        return;
    }
    // A single element is the newest event itself.
    const int32_t a = n >= 2 ? e[std::size_t(n - 2)].Minutes : e[0].Minutes;
    int32_t k = n - 1;
    for (; k >= 0; --k) {
        EventLogEntryM350& event = e[std::size_t(k)];
        if (!HasNoTime(event.Code)) {
            event.Time = AddSeconds(anchor, int64_t(event.Minutes - a) * 60);
        }
        if (event.Code == kM350PowerUpCode) {
            break;
        }
    }
    for (int32_t i = 0; i < k; ++i) {
        EventLogEntryM350& event = e[std::size_t(i)];
        if (!HasNoTime(event.Code)) {
            event.Time = AddSeconds(0, int64_t(event.Minutes) * 60);
        }
    }
}

// Names every event. An extended record's set bits name the zones that the user event right
// after it (its newer neighbour) bypassed.
void EventLogProcessorM350::AssignEventTexts() {
    auto& e = events_;
    const int32_t n = int32_t(e.size());
    for (int32_t k = n - 1; k >= 0; --k) {
        EventLogEntryM350& event = e[std::size_t(k)];
        event.Text = M350EventText(event.Code);
        event.DisplayTime = event.Time;
        if (event.Code != kM350ExtendedCode || k + 1 >= n) {
            continue;
        }
        // The mask is the record's own byte; a time change never makes it a zone list.
        const std::string zones = ZoneList(event.RawValue & 0xFF);
        EventLogEntryM350& armed = e[std::size_t(k + 1)];
        if (!zones.empty() && IsUserEvent(armed.Code)) {
            armed.Text += " (Bypassed: " + zones + ")";
        }
    }
}

int32_t EventLogProcessorM350::ShiftEventTimes(int32_t index, DateTime newTime) {
    if (newTime >= downloadTime_) {
        return -1;
    }
    const auto& chosen = events_.at(std::size_t(index));
    const int32_t n = EventCount();
    int32_t upper = n;
    if (chosen.Code == kM350PowerUpCode) {
        upper = index;
    } else {
        for (int32_t k = index + 1; k < n; ++k) {
            if (events_[std::size_t(k)].Code == kM350PowerUpCode) {
                upper = k;
                break;
            }
        }
    }
    const DateTime delta = newTime - chosen.Time;
    for (int32_t k = upper - 1; k >= 0; --k) {
        EventLogEntryM350& event = events_[std::size_t(k)];
        if (HasNoTime(event.Code)) {
            continue;
        }
        event.DisplayTime = event.Time + delta;
        if (event.Code == kM350PowerUpCode) {
            break;
        }
    }
    return 1;
}

int32_t EventLogProcessorM350::NewestPowerUp() const {
    for (int32_t k = EventCount() - 1; k >= 0; --k) {
        if (events_[std::size_t(k)].Code == kM350PowerUpCode) {
            return k;
        }
    }
    return -1;
}

void EventLogProcessorM350::ClearEvents() {
    events_.clear();
    events_.shrink_to_fit();
}

}  // namespace corvane::eventlog
