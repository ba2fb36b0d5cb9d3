// How the panel-status window shows a status record: the colours and texts of the arm states and
// which zone sets carry a bypassed zone. Kept apart from the window so it can be checked alone.
#pragma once

#include <QRgb>
#include <cstdint>

#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin {

// One row of the arm-state table: the status label's font colour and the hidden label whose text
// it shows.
struct ArmStateStyle {
    int32_t state;
    QRgb colour;
    const char* textLabel;
};

inline constexpr int32_t kArmStateError = 3;

inline constexpr ArmStateStyle kArmStateStyles[] = {
    {kDisarmed, qRgb(0, 128, 0), "lblPanelStatusDisarmedText"},
    {kStayArmed, qRgb(255, 165, 0), "lblPanelStatusStatusArmedText"},
    {kAwayArmed, qRgb(255, 0, 0), "lblPanelStatusAwayArmedText"},
    {kArmStateError, qRgb(255, 255, 255), "lblPanelStatusErrorText"},
};

// The steps of a status exchange a window shows on its status line, in the order they happen.
enum class StatusStep { Retrieving, Sending, Ready };

// Zones per zone set and zone sets of the window.
inline constexpr int32_t kZonesPerSet = 8;
inline constexpr int32_t kZoneSets = 8;

// A flag byte of the record: only '1' is set.
inline bool FlagSet(char flag) {
    return flag == '1';
}

// The byte a status read leaves where the panel's answer did not come: every read marks what it
// asks for with it first, so that what was not read shows as not read and is never sent back.
inline constexpr char kNotReadFlag = '?';
inline bool FlagRead(char flag) {
    return flag != kNotReadFlag;
}
// Marks the away and stay flags of the eight partitions, or the 64 flags of each zone block.
void MarkPartitionsNotRead(PanelStatusRecord& record);
void MarkZonesNotRead(PanelStatusRecord& record);
// Whether the last read left any partition flag, or any bypass flag, not read.
bool PartitionsNotRead(const PanelStatusRecord& record);
bool BypassNotRead(const PanelStatusRecord& record);

// Marks the record not read, then reads the partitions' and the zones' status into it; false
// when either read failed (what did not come stays marked).
bool ReadStatusRecord(QORWrapper::IProtocolLayer& protocol, PanelStatusRecord& record);

// Whether any of the zones of set `set` (1 to 8) is bypassed; violation and tamper do not count.
bool ZoneSetHasBypass(const PanelStatusRecord& record, int32_t set);

// Whether the record's away and stay flags of the eight partitions were all read from a panel
// ('0' or '1'); a part never read holds other bytes and must not be sent back.
bool HoldsPartitionFlags(const PanelStatusRecord& record);
// The same for the 64 bypass flags.
bool HoldsBypassFlags(const PanelStatusRecord& record);

}  // namespace corvane::plugin
