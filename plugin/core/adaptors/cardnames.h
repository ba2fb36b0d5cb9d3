// Keeps the names of the access cards across a card read: the panel sends card numbers only, so
// the names of the block before the read are mapped to the cards read by card number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "abi/accountblocks.h"

namespace corvane::plugin {

inline constexpr int32_t kAccessCards = kAccessCardCount;
inline constexpr int32_t kCardBytes = kAccessCardRecordLength;
inline constexpr int32_t kCardNameBytes = kAccessCardNameLength;
inline constexpr int32_t kCardAreaBytes = kAccessCardArea;
inline constexpr int32_t kCardNameAreaBytes = kAccessCardNameArea;

using CardName = std::array<uint8_t, kCardNameBytes>;

struct NamedCard {
    uint32_t number;
    CardName name;
};

// A card is empty when its four number bytes are equal and 0x00, 0xFF or '0'.
bool IsCardInUse(const uint8_t* card);
// The number bytes read most significant first.
uint32_t CardNumber(const uint8_t* card);

// The cards in use of an access-control block with their names, in index order.
std::vector<NamedCard> SnapshotCardNames(const uint8_t* accessBlock);

// Puts the card area read from the panel into the block and gives each card in use the name of
// the first snapshot entry with its number; every other name becomes zero. The door names after
// the name area stay as they are.
void ApplyCardRead(uint8_t* accessBlock, const uint8_t* cardArea,
                   const std::vector<NamedCard>& snapshot);

}  // namespace corvane::plugin
