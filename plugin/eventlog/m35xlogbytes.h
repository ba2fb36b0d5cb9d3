// How the M350 and M355 readers turn what the panel sent into the 2-byte records of the log.
// Only what the panel wrote is joined: the M350 sends four hexadecimal characters per block
// (blocks 65 to 254, 760 characters), the M355 one 4-bit value per buffer entry.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace corvane::eventlog {

// Characters the M350 sent for its event log; 760 of them give 380 bytes.
inline constexpr std::size_t kM350LogCharacters = 760;
// Buffer entries of the M355's log: panel bytes 130 to 511, two entries a byte, from entry 260.
inline constexpr int32_t kM355LogFirstByte = 130;
inline constexpr int32_t kM355LogEndByte = 512;  // exclusive
inline constexpr std::size_t kM355LogFirstEntry = 260;
inline constexpr std::size_t kM355LogBytes = 382;

// Each pair of characters is one byte, its first character the low half and its second the high
// half; either case is read. A character that is no hexadecimal digit counts as 0. A trailing odd
// character is left out.
std::vector<uint8_t> JoinM350LogCharacters(std::span<const uint8_t> characters);

// Entries 2k (low half) and 2k + 1 (high half) make byte k. An entry above 15 counts as the
// leading hexadecimal digit of its value (0x2A as 2). A trailing odd entry is left out.
std::vector<uint8_t> JoinM355LogNibbles(std::span<const uint8_t> entries);

}  // namespace corvane::eventlog
