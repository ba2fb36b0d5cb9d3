// Bit-level views of a location: single flags in bit text, the per-zone bit groups, the reversed
// runs the zones pages work in, and day sets. Bit text holds 8 characters a byte, most significant
// bit first; any character other than '1' reads as a clear bit.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::plugin::pagekit {

// Zones a zone bit group holds (one bit a zone, always laid out for the largest panel).
inline constexpr int32_t kZoneGroupLength = 64;

bool FlagAt(const std::string& bits, int32_t position);
// Positions outside the text are left alone.
void SetFlag(std::string& bits, int32_t position, bool set);

// Character of zone `zone` (0-based) in the group starting at `groupStart`: inside each run of
// 16 the zones stand in reverse order, so every byte pair is a big-endian word of 16 zones.
int32_t ZoneBitPosition(int32_t groupStart, int32_t zone);
// The same for groups kept in runs of 8 (one byte of 8 zones).
int32_t ZoneBytePosition(int32_t groupStart, int32_t zone);

// Reverses the characters [first, first + length) inside each run of `run` characters. Applying
// it twice restores the text; characters past the end of the text are left alone.
void ReverseRuns(std::string& bits, int32_t first, int32_t length, int32_t run);

// A day set: 7 flags, Monday first, held in bit 0 (Monday) to bit 6 (Sunday) of one byte; bit 7
// is not the set's and keeps its value.
struct DaySet {
    bool days[7] = {};
    bool operator==(const DaySet&) const = default;
};
DaySet DecodeDaySet(uint8_t byte);
uint8_t EncodeDaySet(const DaySet& days, uint8_t previous);
// The set days' short names joined by commas ("Mon,Wed"); empty for no day.
std::string DaySetText(const DaySet& days);
// The days named in such a text; unknown names are ignored.
DaySet DaySetFromText(const std::string& text);

}  // namespace corvane::plugin::pagekit
