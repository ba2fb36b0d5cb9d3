/*
 * Translates the character flags of a panel-status record into booleans and edits them in place.
 * The changes stay in memory; sending the record is left to the caller.
 */
#include "plugin/m360/m360status.h"

namespace corvane::plugin::m360 {

namespace {

// The flags are characters, not numbers; anything but '1' counts as not set.
bool IsSet(char flag) {
    return flag == '1';
}

}  // namespace

// Disarmed is not stored but derived from both flags being clear.
ArmView ArmStateOf(const PanelStatusRecord& record) {
    const bool stay = IsSet(record.stay[0]);
    const bool away = IsSet(record.away[0]);
    return {!stay && !away, stay, away};
}

// Zone 1 is index 0; the range is the caller's to keep.
ZoneView ZoneStateOf(const PanelStatusRecord& record, int32_t zone) {
    return {IsSet(record.bypass[zone - 1]), IsSet(record.violated[zone - 1]),
            IsSet(record.tamper[zone - 1])};
}

// Writes both flags, so arming one way clears the other, and Disarm clears both.
void ApplyArmCommand(PanelStatusRecord& record, ArmCommand command) {
    record.away[0] = command == ArmCommand::AwayArm ? '1' : '0';
    record.stay[0] = command == ArmCommand::StayArm ? '1' : '0';
}

void ToggleZoneBypass(PanelStatusRecord& record, int32_t zone) {
    SetStatusDigit(&record, IsSet(record.bypass[zone - 1]) ? 0 : 1, zone - 1);
}

}  // namespace corvane::plugin::m360
