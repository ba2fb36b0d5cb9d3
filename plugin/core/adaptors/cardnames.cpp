/*
 * Copies card numbers and names between an access-control block and the lists built from it. The
 * block holds the card records first and their names right behind, both in the same index order.
 * SnapshotCardNames has to run before ApplyCardRead, which overwrites first the card area and then
 * the name area of the block.
 */
#include "plugin/core/adaptors/cardnames.h"

#include <algorithm>
#include <cstring>

namespace corvane::plugin {

bool IsCardInUse(const uint8_t* card) {
    const bool allEqual = card[0] == card[1] && card[1] == card[2] && card[2] == card[3];
    const bool blank = card[0] == 0x00 || card[0] == 0xFF || card[0] == 0x30;
    return !(allEqual && blank);
}

uint32_t CardNumber(const uint8_t* card) {
    // The bytes 0x00 0x01 0xE2 0x40 give 0x0001E240, which is 123456.
    return (uint32_t(card[0]) << 24) | (uint32_t(card[1]) << 16) | (uint32_t(card[2]) << 8) |
           uint32_t(card[3]);
}

std::vector<NamedCard> SnapshotCardNames(const uint8_t* accessBlock) {
    std::vector<NamedCard> cards;
    for (int32_t i = 0; i < kAccessCards; ++i) {
        const uint8_t* card = accessBlock + kCardBytes * i;
        if (IsCardInUse(card)) {
            NamedCard entry{CardNumber(card), {}};
            std::memcpy(entry.name.data(), accessBlock + kCardAreaBytes + kCardNameBytes * i,
                        kCardNameBytes);
            cards.push_back(entry);
        }
    }
    return cards;
}

void ApplyCardRead(uint8_t* accessBlock, const uint8_t* cardArea,
                   const std::vector<NamedCard>& snapshot) {
    std::memcpy(accessBlock, cardArea, kCardAreaBytes);
    // The names are built apart from the block and start at zero, so a card that moved from index
    // 5 to 2 takes its name along.
    std::vector<uint8_t> names(kCardNameAreaBytes, 0);
    for (int32_t i = 0; i < kAccessCards; ++i) {
        const uint8_t* card = cardArea + kCardBytes * i;
        if (!IsCardInUse(card)) {
            continue;
        }
        const uint32_t number = CardNumber(card);
        const auto found =
            std::find_if(snapshot.begin(), snapshot.end(),
                         [number](const NamedCard& c) { return c.number == number; });
        if (found != snapshot.end()) {
            std::memcpy(names.data() + kCardNameBytes * i, found->name.data(), kCardNameBytes);
        }
    }
    std::memcpy(accessBlock + kCardAreaBytes, names.data(), kCardNameAreaBytes);
}

}  // namespace corvane::plugin
