// The M350's panel-status record as the protocol library fills and sends it, 40 characters of
// '0'/'1', and what the status window makes of it. Widget-free.
//
//   0-7   zone bypassed, zone 8 first (zone n at 8 - n)    20-27 zone tampered (zone n at 28 - n)
//   10    low battery   11 mains present ('0': AC fail)    28-35 zone violated (zone n at 36 - n)
//   13    sent as '0' by every arm command                 14 stay armed   15 away armed
// Bytes 0-15 and the zero byte 16 are the command text of SetPanelStatus.
#pragma once

#include <array>
#include <cstdint>

namespace corvane::plugin::m350 {

inline constexpr int32_t kZones = 8;
inline constexpr int32_t kStatusRecordSize = 40;
inline constexpr int32_t kRestoreStateSize = 17;

struct M350StatusRecord {
    std::array<char, kStatusRecordSize> bytes{};
    char* Data() { return bytes.data(); }
};

using RestoreState = std::array<char, kRestoreStateSize>;

// What the window shows of a record; zone n at index n - 1.
struct StatusView {
    std::array<bool, kZones> bypassed{};
    std::array<bool, kZones> tampered{};
    std::array<bool, kZones> violated{};
    bool stayArmed = false;
    bool awayArmed = false;
    bool disarmed = false;
    bool acFail = false;
    bool lowBattery = false;
};

StatusView ViewOf(const M350StatusRecord& record);
// Bytes 0-15 and 20-35, the ones a read fills, from `from` into `to`.
void CopyReadBytes(const M350StatusRecord& from, M350StatusRecord& to);
RestoreState RestoreStateOf(const M350StatusRecord& record);

// The commands' changes to the record that is then sent. Zones 1 to 8.
bool IsZoneBypassed(const M350StatusRecord& record, int32_t zone);
void SetZoneBypassed(M350StatusRecord& record, int32_t zone, bool bypassed);
void SetAllBypassed(M350StatusRecord& record, bool bypassed);
void SetAwayArmed(M350StatusRecord& record);
void SetDisarmed(M350StatusRecord& record);
void ApplyRestoreState(M350StatusRecord& record, const RestoreState& state);

}  // namespace corvane::plugin::m350
