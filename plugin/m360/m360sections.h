// The M360's partial-transfer sections: thirteen keys, each with the inclusive image address
// ranges it moves and the page that carries its box. The M360 image is addressed by byte, so the
// ranges need no location table.
#pragma once

#include <cstdint>
#include <span>

#include "plugin/core/addressrange.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/partialselection.h"
#include "plugin/pages/mseries/mseriessections.h"

namespace corvane::plugin::m360 {

// Bytes of the M360 image (addresses 0 to 700).
inline constexpr int32_t kImageLength = 701;

// In transfer order.
std::span<const mseries::Section> Sections();

// The family's transfer ranges over the M360's table, a block a byte. Throws
// mseries::NoSectionTicked (a std::length_error) when a partial transfer has nothing ticked.
int32_t M360TransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           bool partial);

// The shape of the core's partial-transfer routine; the handler, image end and location-196
// rule have no meaning for the M360 and are not read.
int32_t M360PartialTransferRanges(const IPartialSelection& selection,
                                  const CEepromDataHandler& handler, AddressBlockList& blocks,
                                  bool partial, int32_t imageEnd, bool skipLocation196);

}  // namespace corvane::plugin::m360
