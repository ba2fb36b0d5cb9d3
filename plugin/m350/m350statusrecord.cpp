/*
 * Translates between the record's character positions and the window's flags, and edits the record
 * for commands. The setters change only memory; sending is the caller's task. Reading is lenient,
 * while a zone number outside the range throws.
 */
#include "plugin/m350/m350statusrecord.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::plugin::m350 {

namespace {

// A character read on its own as a decimal number; anything else reads as 0.
int32_t Value(char c) {
    // A zero byte therefore counts as '0': a record never filled shows as disarmed with AC fail,
    // since mains present needs a nonzero digit.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int32_t BypassIndex(int32_t zone) {
    // Zone 1 gives index 7 and zone 8 gives 0; without the check zone 9 would give -1, outside the
    // array.
    if (zone < 1 || zone > kZones) {
        throw std::out_of_range("The M350 has zones 1 to 8.");
    }
    return kZones - zone;
}

}  // namespace

StatusView ViewOf(const M350StatusRecord& record) {
    const auto& b = record.bytes;
    StatusView view;
    for (int32_t zone = 1; zone <= kZones; ++zone) {
        view.bypassed[zone - 1] = Value(b[8 - zone]) != 0;
        view.tampered[zone - 1] = Value(b[28 - zone]) != 0;
        view.violated[zone - 1] = Value(b[36 - zone]) != 0;
    }
    view.stayArmed = Value(b[14]) != 0;
    view.awayArmed = Value(b[15]) != 0;
    view.disarmed = !view.stayArmed && !view.awayArmed;
    view.acFail = Value(b[11]) == 0;
    view.lowBattery = Value(b[10]) == 1;
    return view;
}

void CopyReadBytes(const M350StatusRecord& from, M350StatusRecord& to) {
    // Bytes 16-19 and 36-39 of the target keep their values.
    std::copy_n(from.bytes.begin(), 16, to.bytes.begin());
    std::copy_n(from.bytes.begin() + 20, 16, to.bytes.begin() + 20);
}

RestoreState RestoreStateOf(const M350StatusRecord& record) {
    RestoreState state{};
    // Takes 17 bytes, one more than ApplyRestoreState puts back.
    std::copy_n(record.bytes.begin(), kRestoreStateSize, state.begin());
    return state;
}

bool IsZoneBypassed(const M350StatusRecord& record, int32_t zone) {
    return Value(record.bytes[BypassIndex(zone)]) != 0;
}

void SetZoneBypassed(M350StatusRecord& record, int32_t zone, bool bypassed) {
    record.bytes[BypassIndex(zone)] = bypassed ? '1' : '0';
}

void SetAllBypassed(M350StatusRecord& record, bool bypassed) {
    std::fill_n(record.bytes.begin(), kZones, bypassed ? '1' : '0');
}

// Clears stay arming along with setting away; the bypass characters stay, so bypassed zones are
// sent as they were.
void SetAwayArmed(M350StatusRecord& record) {
    record.bytes[13] = '0';
    record.bytes[14] = '0';
    record.bytes[15] = '1';
}

void SetDisarmed(M350StatusRecord& record) {
    record.bytes[13] = '0';
    record.bytes[14] = '0';
    record.bytes[15] = '0';
}

void ApplyRestoreState(M350StatusRecord& record, const RestoreState& state) {
    // Overwrites bypasses and arming together, but leaves the record's byte 16 alone.
    std::copy_n(state.begin(), 16, record.bytes.begin());
}

}  // namespace corvane::plugin::m350
