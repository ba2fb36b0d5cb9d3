// The M350's names for the M35x sections: its image of 260 locations moves in 4-location blocks.
#pragma once

#include <cstdint>
#include <span>

#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::m350 {

inline constexpr int32_t kImageLength = mseries::kM35xLocations;
inline constexpr int32_t kBlockSize = 4;

using mseries::LocationRange;
using mseries::NoSectionTicked;
using mseries::Section;

inline std::span<const Section> Sections() {
    return mseries::M35xSections();
}

inline void PartialTransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                                  int32_t blockSize, bool partial) {
    mseries::M35xTransferRanges(selection, blocks, blockSize, partial);
}

}  // namespace corvane::plugin::m350
