// One byte split into its two 4-bit halves, high half first.
#pragma once

#include <cstdint>

namespace corvane::plugin {

class NibblePair {
public:
    uint8_t High() const { return high_; }
    uint8_t Low() const { return low_; }

private:
    friend void SplitNibbles(NibblePair& pair, uint8_t byte);
    uint8_t high_ = 0;
    uint8_t low_ = 0;
};

// high := byte >> 4, low := byte & 0x0F.
void SplitNibbles(NibblePair& pair, uint8_t byte);

}  // namespace corvane::plugin
