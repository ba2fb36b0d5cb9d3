// The outputs page's tables as data: the global output events, the output groups with their
// clear-on-disarm bits and pulse locations, the output schedules, and the list texts (output
// targets, actions, partition events, group names). Widget-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane::plugin::pages::outputs {

// One global event whose output (and action) the page edits.
struct OutputEventEntry {
    int32_t location;
    const char* name;
    int32_t outputByte;  // position among the location's bytes
    int32_t actionByte;  // -1: the event has no action
};

// One output group: the outputs of one device.
struct OutputGroupEntry {
    const char* name;
    int32_t baseChar;  // base of the group in the 48-character clear-on-disarm work text
    int32_t count;     // outputs, 1 to 8
    // The flag bit of output 1 when the work text has no character for it (-1: it has one).
    int32_t output1Bit;
};

struct OutputScheduleEntry {
    int32_t onTimeLocation;
    int32_t offTimeLocation;
    int32_t onDaysFirst;
    int32_t onDaysLast;
    int32_t offDaysFirst;
    int32_t offDaysLast;
};

inline constexpr int32_t kGroupCount = 14;
inline constexpr int32_t kFirstHubGroup = 10;
inline constexpr int32_t kMaxOutputs = 8;
inline constexpr int32_t kPartitionCount = 8;
inline constexpr int32_t kPartitionEventCount = 25;
// Partition events from this position on have one output byte per partition and no action.
inline constexpr int32_t kFirstPartitionEventWithoutAction = 21;
inline constexpr int32_t kZoneCount = 64;
inline constexpr int32_t kOutputTargetCount = 58;
inline constexpr int32_t kActionCount = 4;
inline constexpr int32_t kSwitchCount = 9;

inline constexpr int32_t kFlagLocation = 380;
inline constexpr int32_t kHubFlagLocation = 620;
inline constexpr int32_t kFirstPartitionEventLocation = 390;
inline constexpr int32_t kFirstZoneEventLocation = 415;

std::span<const OutputEventEntry> OutputEvents();
std::span<const OutputGroupEntry> OutputGroups();
std::span<const OutputScheduleEntry> OutputSchedules();
std::span<const char* const> PartitionEvents();
std::span<const char* const> Actions();
std::span<const char* const> SwitchFunctions();
// "00 - None" ... "57 - Skyra 2 Hub 4, I/O Module Output 4"; the index is the output number.
std::span<const std::string> OutputTargets();

// The number the clear-on-disarm caption shows and the pulse-time location of group g.
int32_t ClearCaptionNumber(int32_t group);
int32_t PulseLocation(int32_t group);
int32_t FlagLocation(int32_t group);
// The bit (of the flag location's first six bytes, little-endian) that holds the clear-on-disarm
// flag of `output` (1 based) of `group`; none for an output the group lacks.
std::optional<int32_t> FlagBit(int32_t group, int32_t output);

}  // namespace corvane::plugin::pages::outputs
