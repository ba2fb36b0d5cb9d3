// The 12-byte record of an access-control door and the door's name slot in the access-control
// block. Widget-free.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace corvane::plugin::pages::doors {

inline constexpr int32_t kDoorCount = 8;
inline constexpr int32_t kFirstRecordLocation = 6238;
inline constexpr int32_t kRecordSize = 12;
inline constexpr int32_t kNamesOffset = 4992;
inline constexpr int32_t kNameSlot = 45;
inline constexpr int32_t kNameLength = 12;
inline constexpr int32_t kZoneCount = 64;
inline constexpr int32_t kFirstZoneNameLocation = 800;
inline constexpr int32_t kFirstPartitionZonesLocation = 201;
// Quarter seconds in one byte.
inline constexpr double kMaxStrikeSeconds = 63.75;

using Record = std::array<uint8_t, kRecordSize>;

// The nine door options in their order 1..9.
using Options = std::array<bool, 9>;

struct Door {
    uint8_t strikeQuarters = 10;
    Options options{};
    uint8_t partition = 0;  // 0..7
    uint8_t zone = 0;       // 0 none, 1..64
};

inline int32_t RecordLocation(int32_t door) {
    return kFirstRecordLocation + kRecordSize * door;
}

// Writes the door's fields and the fixed bytes of door `door` (0-based) over `record`.
void EncodeDoor(Record& record, int32_t door, const Door& fields);
Door DecodeDoor(const Record& record);

// Seconds as typed ('.' separator) to quarter seconds, rounded half up; nothing for text that is
// no number or lies outside 0..63.75.
std::optional<uint8_t> ParseStrikeTime(const QString& text);
QString StrikeTimeText(uint8_t quarters);

// The stored name of door `door`; empty when it is empty or the default "Door n".
QString ReadName(const uint8_t* block, int32_t door);
// The typed name, or "Door n" when blank, cut to 12 characters, zero-padded.
void WriteName(uint8_t* block, int32_t door, const QString& name);

// The character of zone `zone` (1..64) in a partition's zone bit text.
int32_t ZoneBitIndex(int32_t zone);

}  // namespace corvane::plugin::pages::doors
