#include "plugin/core/windows/panelstatusview.h"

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
    const int32_t first = (set - 1) * kZonesPerSet;
    for (int32_t zone = first; zone < first + kZonesPerSet; ++zone) {
        if (FlagSet(record.bypass[zone])) {
            return true;
        }
    }
    return false;
}

bool HoldsPartitionFlags(const PanelStatusRecord& record) {
    return AllFlags(record.away, kStatusPartitions) && AllFlags(record.stay, kStatusPartitions);
}

bool HoldsBypassFlags(const PanelStatusRecord& record) {
    return AllFlags(record.bypass, kStatusZones);
}

}  // namespace corvane::plugin
