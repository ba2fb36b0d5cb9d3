// The sections of the M350 and the M355, which carry the same boxes over the same 260 locations.
#pragma once

#include <cstdint>
#include <span>

#include "plugin/pages/mseries/mseriessections.h"

namespace corvane::plugin::mseries {

inline constexpr int32_t kM35xLocations = 260;

// In transfer order.
std::span<const Section> M35xSections();

// The keys of the boxes each page carries.
const PageSectionKeys& M35xPageSectionKeys();

// TransferRanges over the M35x table; `locationsPerBlock` is 4 for the M350's blocks and 2 for
// the M355's bytes.
int32_t M35xTransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           int32_t locationsPerBlock, bool partial);

}  // namespace corvane::plugin::mseries
