/*
 * Decodes all door logs in the constructor and later hands out named copies in reverse. A first
 * pass over the doors only sizes entries_; the second decodes from the highest door down, so that
 * reading the list backwards begins with door 1.
 */
#include "plugin/eventlog/doorlogparser.h"

#include <algorithm>

#include "plugin/eventlog/eventrecords.h"
#include "plugin/eventlog/eventtexts.h"

namespace corvane::eventlog {

namespace {

constexpr std::size_t kDayByte = 3;
constexpr std::size_t kMonthByte = 4;

bool EndsLog(const uint8_t* record) {
    return record[kDayByte] == 0 && record[kMonthByte] == 0;
}

// The number of whole records the door's buffer holds, up to its record count.
std::size_t UsableRecords(const DoorLogBuffer& door, std::size_t stride) {
    // A stride below one access record would let the decoder read past its record, and this test
    // also keeps 0 out of the division. A count of 8 over 5.5 strides of bytes gives 5.
    if (door.Records <= 0 || stride < static_cast<std::size_t>(kDoorAccessRecordSize)) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(door.Records), door.Bytes.size() / stride);
}

}  // namespace

DorvoLogParser::DorvoLogParser(const std::array<DoorLogBuffer, kDoorInterfaceCount>& doors,
                               const AccessNameMap& accessNames, int32_t recordSize,
                               DateTime readAt)
    : accessNames_(accessNames), recordSize_(recordSize) {
    // A negative size would turn huge in the cast; 0 makes every door unusable instead.
    const std::size_t stride = recordSize > 0 ? static_cast<std::size_t>(recordSize) : 0;
    std::size_t capacity = 0;
    for (const DoorLogBuffer& door : doors) {
        const std::size_t usable = UsableRecords(door, stride);
        if (usable > 0 && !EndsLog(door.Bytes.data())) {
            capacity += usable;
        }
    }
    entries_.reserve(capacity);

    for (int32_t doorNumber = kDoorInterfaceCount; doorNumber >= 1; --doorNumber) {
        const DoorLogBuffer& door = doors[static_cast<std::size_t>(doorNumber - 1)];
        const std::size_t usable = UsableRecords(door, stride);
        for (std::size_t r = 0; r < usable; ++r) {
            const uint8_t* record = door.Bytes.data() + r * stride;
            if (EndsLog(record)) {
                break;
            }
            EventLogEntry entry;
            try {
                DecodeDoorAccessRecord(entry, doorNumber, record, readAt);
            } catch (const DateTimeConversionError&) {
                ++skipped_;
                // Only this record is lost; the loop goes on with the next one.
                continue;
            }
            entries_.push_back(std::move(entry));
        }
    }
}

void DorvoLogParser::AppendReversedWithNames(std::vector<EventLogEntry>& target) const {
    target.reserve(target.size() + entries_.size());
    for (std::size_t i = entries_.size(); i-- > 0;) {
        EventLogEntry copy = entries_[i];
        // The index refers to entries_, not to the position in target.
        copy.Description = EventCodeText(*this, i);
        copy.TimeUnknown = false;
        target.push_back(std::move(copy));
    }
}

}  // namespace corvane::eventlog
