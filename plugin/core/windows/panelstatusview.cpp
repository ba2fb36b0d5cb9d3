/*
 * Marks, reads and judges the flag bytes of a status record. Marking comes before reading, so a
 * byte the panel did not deliver is still '?' afterwards. The remaining functions look for that
 * mark, or for blocks made up solely of '0' and '1'.
 */
#include "plugin/core/windows/panelstatusview.h"

#include <algorithm>

namespace corvane::plugin {

namespace {

bool AllFlags(const char* flags, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (flags[i] != '0' && flags[i] != '1') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ZoneSetHasBypass(const PanelStatusRecord& record, int32_t set) {
    if (set < 1 || set > kZoneSets) {
        return false;
    }
    // Set 2 covers indices 8 to 15. An unread flag does not count as bypassed.
    const int32_t first = (set - 1) * kZonesPerSet;
    for (int32_t zone = first; zone < first + kZonesPerSet; ++zone) {
        if (FlagSet(record.bypass[zone])) {
            return true;
        }
    }
    return false;
}

void MarkPartitionsNotRead(PanelStatusRecord& record) {
    std::fill_n(record.away, kStatusPartitions, kNotReadFlag);
    std::fill_n(record.stay, kStatusPartitions, kNotReadFlag);
}

void MarkZonesNotRead(PanelStatusRecord& record) {
    std::fill_n(record.bypass, kStatusZones, kNotReadFlag);
    std::fill_n(record.violated, kStatusZones, kNotReadFlag);
    std::fill_n(record.tamper, kStatusZones, kNotReadFlag);
}

bool ReadStatusRecord(QORWrapper::IProtocolLayer& protocol, PanelStatusRecord& record) {
    MarkPartitionsNotRead(record);
    MarkZonesNotRead(record);
    // A failed partition read skips the zone read, leaving every zone flag marked.
    return protocol.GetPanelStatus(record.Bytes()) != 0 &&
           protocol.GetZoneStatus(record.Bytes()) != 0;
}

bool PartitionsNotRead(const PanelStatusRecord& record) {
    const auto marked = [](char flag) { return flag == kNotReadFlag; };
    return std::any_of(record.away, record.away + kStatusPartitions, marked) ||
           std::any_of(record.stay, record.stay + kStatusPartitions, marked);
}

bool BypassNotRead(const PanelStatusRecord& record) {
    return std::any_of(record.bypass, record.bypass + kStatusZones,
                       [](char flag) { return flag == kNotReadFlag; });
}

// Not the opposite of PartitionsNotRead: a zero byte is neither '?' nor a flag, so both return
// false for it.
bool HoldsPartitionFlags(const PanelStatusRecord& record) {
    return AllFlags(record.away, kStatusPartitions) && AllFlags(record.stay, kStatusPartitions);
}

bool HoldsBypassFlags(const PanelStatusRecord& record) {
    return AllFlags(record.bypass, kStatusZones);
}

}  // namespace corvane::plugin
