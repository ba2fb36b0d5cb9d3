// The M350's sections, each a key with the image locations it covers, and the blocks a full or
// partial transfer moves. The protocol library moves the 260-byte image in 4-byte blocks.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "plugin/core/addressrange.h"
#include "plugin/core/partialselection.h"

namespace corvane::plugin::m350 {

inline constexpr int32_t kImageLength = 260;
inline constexpr int32_t kBlockSize = 4;

// Inclusive image locations.
struct LocationRange {
    int32_t first;
    int32_t last;
};

struct Section {
    const char* key;      // chkUpdate<key>Tab on the page
    const char* caption;  // the box's caption on its page tab
    const char* button;   // the page button of the page that carries the box
    std::vector<LocationRange> ranges;
};

// The sections in transfer order.
std::span<const Section> Sections();

// Nothing was ticked for a partial transfer; what() is the text for the user.
class NoSectionTicked : public std::runtime_error {
public:
    NoSectionTicked();
};

// Appends the half-open block ranges of a transfer: the whole image when not partial or when every
// box is ticked, else the ranges of every ticked section in table order, neither sorted nor
// merged. Throws NoSectionTicked, appending nothing, when a partial transfer has no box ticked.
void PartialTransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           int32_t blockSize, bool partial);

}  // namespace corvane::plugin::m350
