// The part of the panel-status record an M360 shows and changes: the one partition's away and
// stay flags and zones 1 to 8. Every other byte is sent back as it was read.
#pragma once

#include <cstdint>

#include "plugin/core/panelstatusrecord.h"

namespace corvane::plugin::m360 {

inline constexpr int32_t kStatusZoneCount = 8;

enum class ArmCommand { Disarm, StayArm, AwayArm };

struct ArmView {
    bool disarmed;
    bool stayArmed;
    bool awayArmed;
};

struct ZoneView {
    bool bypassed;
    bool violated;
    bool tampered;
};

ArmView ArmStateOf(const PanelStatusRecord& record);
// `zone` from 1 to 8.
ZoneView ZoneStateOf(const PanelStatusRecord& record, int32_t zone);

// Sets the partition's away and stay flags for the command.
void ApplyArmCommand(PanelStatusRecord& record, ArmCommand command);
// Bypasses the zone when the record shows it not bypassed, and the other way round.
void ToggleZoneBypass(PanelStatusRecord& record, int32_t zone);

}  // namespace corvane::plugin::m360
