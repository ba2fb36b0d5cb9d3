/*
 * Edits and reads the flag characters of a status record in place. The command part can be
 * cleared, then filled by the partition and bypass setters; the violated and tamper flags are left
 * alone throughout.
 */
#include "plugin/core/panelstatusrecord.h"

#include <algorithm>
#include <cstring>

namespace corvane::plugin {

namespace {

// The away, stay and bypass arrays together: 10 + 10 + 70 bytes, ending where violated starts.
constexpr size_t kCommandPartLength = 90;

}  // namespace

void ClearStatusCommand(PanelStatusRecord* record) {
    std::memset(record->Bytes(), 0, kCommandPartLength);
}

void SetPartitionArmState(PanelStatusRecord* record, int32_t state, int32_t first, int32_t last) {
    char away = 0;
    char stay = 0;
    switch (state) {
        case kDisarmed:
            away = '0';
            stay = '0';
            break;
        case kStayArmed:
            away = '0';
            stay = '1';
            break;
        case kAwayArmed:
            away = '1';
            stay = '0';
            break;
        default:
            return;
    }
    // The range is cut to the partitions: first -2 and last 3 write indices 0, 1 and 2.
    for (int32_t i = std::max(first, 0); i < std::min(last, kStatusPartitions); ++i) {
        record->away[i] = away;
        record->stay[i] = stay;
    }
}

int32_t GetPartitionArmState(const PanelStatusRecord* record, int32_t index) {
    if (index < 0 || index >= kStatusPartitions) {
        return kDisarmed;
    }
    if (record->stay[index] == '1') {
        return kStayArmed;
    }
    return record->away[index] == '1' ? kAwayArmed : kDisarmed;
}

void SetStatusDigit(PanelStatusRecord* record, int32_t digit, int32_t index) {
    if (index >= 0 && index < kStatusZones) {
        // '0' is 0x30 with its low four bits clear, so OR acts as addition for 0 to 9: 1 gives
        // 0x31, '1'.
        record->bypass[index] = static_cast<char>(digit | '0');
    }
}

void BypassAllZones(PanelStatusRecord* record) {
    std::memset(record->bypass, '1', kStatusZones);
}

void UnbypassAllZones(PanelStatusRecord* record) {
    std::memset(record->bypass, '0', kStatusZones);
}

}  // namespace corvane::plugin
