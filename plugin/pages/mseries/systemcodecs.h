// The characters the M350's and the M355's system page keeps at some locations in upper case: the
// entry/exit option letter, the hardware reset switch and the auto-arm time. Widget-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::pages::mseries {

// Location 9: '0' without the delay, else '8' plus bit 0 for the entry/exit zones and bit 1 for
// the follower zones, the letters upper case.
struct EntryExitOptions {
    bool delay = false;
    bool entryExitZonesClear = false;
    bool followerZonesClear = false;
    bool operator==(const EntryExitOptions&) const = default;
};
uint8_t EncodeEntryExit(const EntryExitOptions& options);
// Read as stored: only upper-case letters name the clear options ('D' and 'E', with bit 2 set,
// read like '9' and 'A'); any character but '0' means the delay is on.
EntryExitOptions DecodeEntryExit(uint8_t character);

// Location 21: 'F' on, 'A' off; any other character (either case) names neither.
inline constexpr uint8_t kHardwareResetOn = 'F';
inline constexpr uint8_t kHardwareResetOff = 'A';
std::optional<bool> DecodeHardwareReset(uint8_t character);

// The auto-arm time (pagekit's hex time): the four characters the page writes when it is off, and
// the time when it is on (a valid time other than 00:00).
inline constexpr std::array<uint8_t, 4> kAutoArmOff = {'9', '9', '9', '9'};
std::optional<pagekit::ClockTime> DecodeAutoArmTime(std::span<const uint8_t, 4> characters);

}  // namespace corvane::plugin::pages::mseries
