// The values the M350's and the M355's settings pages keep as hexadecimal characters, one a
// location, beside the digits the location store reads: the characters some locations keep in
// upper case, the entry/exit option letter, the auto-arm time and the output codes. Widget-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::m350 {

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

// An event's output: 0 none, else output (1-5) + 5 x action (0 Pulsed, 1 Port High, 2 Port Low).
using OutputAssignment = pagekit::OutputAssignment;
// 0 without an action; nullopt for an action without an output, which keeps the stored code
// (the formula would give a code that reads back as another output).
std::optional<int32_t> EncodeOutputCode(int32_t outputIndex, int32_t actionIndex);
// nullopt for 0 and any value outside 1-15.
std::optional<OutputAssignment> DecodeOutputCode(int32_t code);

// Zone types: the list's items 0-7 are the types 1-8, item 8 is 10 (fire), item 9 is 12 (push
// to arm). -1 for a type the list does not hold.
int32_t ZoneTypeItem(int32_t type);
// -1 for no item.
int32_t ZoneTypeOfItem(int32_t item);

}  // namespace corvane::plugin::m350
