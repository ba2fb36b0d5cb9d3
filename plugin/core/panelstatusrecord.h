// A panel's live status as one character a flag ('1' set, anything else clear): the arm state of
// the 8 partitions and, per zone 1 to 64, bypassed, violated and tamper. The protocol library's
// status reads fill it and its status commands send its first 90 bytes (the command part); it
// crosses the module boundary by pointer, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace corvane::plugin {

inline constexpr int32_t kStatusPartitions = 8;
inline constexpr int32_t kStatusZones = 64;

struct PanelStatusRecord {
    char away[10]{};      // partition p at p - 1; 8 and 9 spare
    char stay[10]{};      // partition p at p - 1; 8 and 9 spare
    char bypass[70]{};    // zone z at z - 1; 64 to 69 spare
    char violated[70]{};  // read from the panel only
    char tamper[70]{};    // read from the panel only

    // The whole record as the protocol library sees it.
    char* Bytes() { return reinterpret_cast<char*>(this); }
    const char* Bytes() const { return reinterpret_cast<const char*>(this); }
};
static_assert(sizeof(PanelStatusRecord) == 230);
static_assert(std::is_standard_layout_v<PanelStatusRecord> &&
              std::is_trivially_copyable_v<PanelStatusRecord>);
static_assert(offsetof(PanelStatusRecord, stay) == 10);
static_assert(offsetof(PanelStatusRecord, bypass) == 20);
static_assert(offsetof(PanelStatusRecord, violated) == 90);
static_assert(offsetof(PanelStatusRecord, tamper) == 160);

// Arm states of a partition.
inline constexpr int32_t kDisarmed = 0;
inline constexpr int32_t kStayArmed = 1;
inline constexpr int32_t kAwayArmed = 2;

// Zeroes the command part (away, stay and bypass flags).
void ClearStatusCommand(PanelStatusRecord* record);

// Writes the state's away and stay flags for partition indices first .. last - 1 (0-based).
// A state other than the three above, or first >= last, changes nothing; indices outside the
// eight partitions are left out, so the spare bytes are never written.
void SetPartitionArmState(PanelStatusRecord* record, int32_t state, int32_t first, int32_t last);

// kStayArmed when the stay flag is set (it wins over away), else kAwayArmed when the away flag is
// set, else kDisarmed (also for an index outside the eight partitions).
int32_t GetPartitionArmState(const PanelStatusRecord* record, int32_t index);

// Writes '0' + digit (callers pass 0 or 1) as the bypass flag of zone index + 1; an index outside
// the 64 zones changes nothing.
void SetStatusDigit(PanelStatusRecord* record, int32_t digit, int32_t index);

// Sets or clears the 64 bypass flags; the spare bytes stay.
void BypassAllZones(PanelStatusRecord* record);
void UnbypassAllZones(PanelStatusRecord* record);

}  // namespace corvane::plugin
