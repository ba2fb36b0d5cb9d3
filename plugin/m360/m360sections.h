// The M360's partial-transfer sections: thirteen keys, each with the inclusive image address
// ranges it moves and the page that carries its box. The M360 image is addressed by byte, so the
// ranges need no location table.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/core/addressrange.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/pagekind.h"
#include "plugin/core/partialselection.h"

namespace corvane::plugin::m360 {

// Bytes of the M360 image (addresses 0 to 700).
inline constexpr int32_t kImageLength = 701;

struct InclusiveRange {
    int32_t first;
    int32_t last;
};

struct Section {
    const char16_t* key;
    std::span<const InclusiveRange> ranges;
    PageKind page;
    const char* tab;  // caption of the tab that carries the box
};

// In transfer order.
std::span<const Section> Sections();

// The sections whose boxes the page carries, in table order.
std::vector<const Section*> SectionsOf(PageKind page);

// Appends the blocks (first, end) of a transfer: the whole image when not partial or when every
// registered box is ticked, else the ranges of each ticked section in table order, neither sorted
// nor merged. Throws std::length_error when a partial transfer has nothing ticked, before
// appending anything. Answers the number of sections appended (1 for the whole image).
int32_t M360TransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           bool partial);

// The shape of the core's partial-transfer routine; the handler, image end and location-196
// rule have no meaning for the M360 and are not read.
int32_t M360PartialTransferRanges(const IPartialSelection& selection,
                                  const CEepromDataHandler& handler, AddressBlockList& blocks,
                                  bool partial, int32_t imageEnd, bool skipLocation196);

// The text of the error of a partial transfer with nothing ticked.
extern const char kNothingTickedText[];

}  // namespace corvane::plugin::m360
