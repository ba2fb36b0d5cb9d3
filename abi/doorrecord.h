// The 12-byte record of an access-control door in the V-family panel image, as the doors page
// writes it and the host reads it into the door's row: one definition for both.
#pragma once

#include <cstdint>

namespace doorrecord {

// Where one of the door's nine options lies: byte `byte` of the record, bit `bit`.
struct OptionBit {
    int32_t byte;
    int32_t bit;
};

// The options in the doors page's order 1..9: door switch, silence reader, deny when armed,
// arming reader, access reader, fire door, offline access, left-open beep, forced-open alarm.
inline constexpr OptionBit kOptionBits[9] = {{6, 0}, {6, 3}, {6, 7}, {7, 1}, {7, 0},
                                             {7, 2}, {7, 3}, {7, 4}, {7, 5}};

enum Option : int32_t {
    kDoorSwitch,
    kSilenceReader,
    kDenyWhenArmed,
    kArmingReader,
    kAccessReader,
    kFireDoor,
    kOfflineAccess,
    kLeftOpenBeep,
    kForcedOpenAlarm,
};

// Whether option `option` is set in `record` (12 bytes).
inline bool OptionSet(const uint8_t* record, Option option) {
    const OptionBit at = kOptionBits[option];
    return (record[at.byte] >> at.bit & 1) != 0;
}

}  // namespace doorrecord
