// The card part of the access-control block and the access levels that cards refer to by door
// set. Widget-free, so the codec and the default levels are testable without a screen.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "abi/records.h"

namespace corvane::plugin::pages::cards {

inline constexpr int32_t kCardCount = 128;
inline constexpr int32_t kRecordSize = 9;
inline constexpr int32_t kNamesOffset = 1152;
inline constexpr int32_t kNameSlot = 30;
inline constexpr int32_t kNameLength = kNameSlot - 1;
// Level names hold 19 units and their terminator.
inline constexpr int32_t kLevelNameLength = 19;
inline constexpr const char* kDefaultDescription = "Autocreated Access Level";

struct Card {
    uint32_t number = 0;
    uint8_t doors = 0;  // bit d - 1: door d
    QString userCode;   // digits 1..n as typed; empty when unset
    QString name;
    bool numberSet = false;  // the set test of the number bytes
};

// A group of bytes is unset when all are equal and that value is 0x00, 0xFF or '0'.
bool IsSet(const uint8_t* bytes, int32_t count);

// Card `index` (0-based) of a block of at least kAccessBlockLength bytes. `codeLength` is 4 or 6.
Card ReadCard(const uint8_t* block, int32_t index, int32_t codeLength);
// Writes record and name of card `index`; the name is cut to its slot. An empty or blank name
// leaves a zeroed slot.
void WriteCard(uint8_t* block, int32_t index, const Card& card);
void ClearCard(uint8_t* block, int32_t index);

// The icon of a card's node: 0 no options, 1 number without a level, 3 access only, 4 access and
// arming. The number is read signed here, so numbers above 2147483647 show as unset.
int32_t CardIcon(const uint8_t* block, int32_t index, const std::vector<DorvoLevel>& levels);

// Door set as the 8-character text of DoorSeq (door 8 first) and back; a malformed text reads as
// its '1' characters.
QString DoorSetText(uint8_t doors);
uint8_t DoorSetByte(const QString& text);
uint8_t LevelDoors(const DorvoLevel& level);
void SetLevelDoors(DorvoLevel& level, uint8_t doors);

// The first level with that door set; -1 for none.
int32_t FindLevel(const std::vector<DorvoLevel>& levels, uint8_t doors);
// The first level with that key; -1 for none.
int32_t FindLevelBySeq(const std::vector<DorvoLevel>& levels, int64_t seq);

// Appends, in card order, one in-memory level (Seq -1) for every door set that a set card uses
// and no level has; door set 0 makes none. Answers how many were appended.
int32_t AddDefaultLevels(const uint8_t* block, std::vector<DorvoLevel>& levels, int64_t accountSeq);

// A level made by the page: the name cut to its field.
DorvoLevel MakeLevel(int64_t accountSeq, const QString& name, const QString& description,
                     uint8_t doors);

// Card numbers as entered: 0..4294967295 in decimal, blanks around allowed.
bool ParseCardNumber(const QString& text, uint32_t& number);

}  // namespace corvane::plugin::pages::cards
