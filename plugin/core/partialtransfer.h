// Turns a full or partial transfer request into the EEPROM blocks the transfer workers move. A
// partial transfer covers the sections whose box is ticked, each section a fixed list of
// locations; the blocks of their layout rows are sorted, cleared of duplicates and joined where
// they touch. Runs on the GUI thread before the worker starts.
#pragma once

#include <cstdint>

#include "plugin/core/addressrange.h"
#include "plugin/core/buildrules.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/partialselection.h"
#include "plugin/core/sectiontable.h"

namespace corvane::plugin {

// The serial-code location, left out of some writes (IsLocation196Skipped).
inline constexpr int32_t kSerialCodeLocation = 196;

// Full transfer (`partial` false, or every registered box ticked, or none registered): appends
// (0, imageEnd), or with `skipLocation196` the image around location 196's first row, and returns
// the number of blocks appended (1 or 2). Partial transfer: returns 0 and leaves `blocks` alone
// when no box is ticked; otherwise replaces `blocks` with the merged blocks of the ticked sections
// of `table` and returns the number of section tests that found their box ticked (0 when only
// boxes outside the table are ticked). A key without a box reads as not ticked. A refused layout
// row passes its EepromPropertyError out.
int32_t PartialTransferRanges(const SectionTable& table, const IPartialSelection& selection,
                              const CEepromDataHandler& handler, AddressBlockList& blocks,
                              bool partial, int32_t imageEnd, bool skipLocation196);

// Appends the blocks of every location from first to last (both included) when `enabled`;
// nothing when first > last.
void AddLocationRangeBlocks(const CEepromDataHandler& handler, AddressBlockList& blocks,
                            int32_t first, int32_t last, bool enabled);

// Sorts by first, then last; drops blocks equal to the one before; joins a block with the next
// while its last equals the next one's first. Overlapping blocks that do not touch stay apart.
void MergeBlockList(AddressBlockList& blocks);

// Whether a write leaves location 196 out under the build's rule: always under Never, otherwise
// when one of its first three digits is above 9. A location without rows, or larger than 256
// digits, is sent.
bool IsLocation196Skipped(const CEepromDataHandler& handler, const uint8_t* image,
                          Location196Write rule);

// Whether the panel codes, the access cards and the wireless remotes take part in a partial
// transfer: the boxes of "SystemSecurityCodes", "DorvoCardsOptions" and "UserCodeConfig".
bool AreCodesSelectedHelper(const IPartialSelection& selection);
bool IsDorvoCardsSelectedHelper(const IPartialSelection& selection);
bool IsSkyraRemotesSelectedHelper(const IPartialSelection& selection);

}  // namespace corvane::plugin
