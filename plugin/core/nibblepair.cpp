/*
 * Splits a byte into its halves: 0xA7 gives 10 and 7.
 */
#include "plugin/core/nibblepair.h"

namespace corvane::plugin {

void SplitNibbles(NibblePair& pair, uint8_t byte) {
    pair.high_ = static_cast<uint8_t>(byte >> 4);
    pair.low_ = static_cast<uint8_t>(byte & 0x0F);
}

}  // namespace corvane::plugin
