// The access-control cards and the door interfaces' status bytes (group 0x58). The card write has
// the panel delete all its cards, then sends the block's non-empty cards one frame at a time; the
// card read finds the first enrolled door interface from a given one and gathers its card records
// block by block. All claim the connection and release it on every way out; false is the only
// report of a failure or a cancel, and texts reach the user through the callback only.
#pragma once

#include <cstdint>

#include "abi/accountblocks.h"
#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

inline constexpr int32_t kCardRecords = kAccessCardCount;
inline constexpr int32_t kCardRecordBytes = kAccessCardRecordLength;
inline constexpr int32_t kCardAreaBytes = kAccessCardArea;

// Every call blocks the calling (worker) thread for the exchanges and pauses; the callback (may be
// null) is called on that thread and cancels with a true answer.

// `accessBlock` holds at least kCardAreaBytes: 128 card records of 9 bytes; it is only read. A
// delete that the panel does not confirm with status 0 ends the write before any card is sent.
bool DorvoCardsWrite(LibraryState& library, const uint8_t* accessBlock, int32_t retries,
                     ProgressCallback progress);
// `door` 1 to 8 is tried first; `cards` holds kCardAreaBytes and gets the records from offset 0.
// A panel that sends more than 128 cards ends the read with false; nothing goes past the buffer.
bool DorvoCardsRead(LibraryState& library, int32_t door, uint8_t* cards, int32_t retries,
                    ProgressCallback progress);
// Status bytes A and S as bit characters '0'/'1' (bit 0 first) in bytes 0-7 and 10-17 of
// `statusBits` (at least 18 bytes). True when the second byte was read.
bool SetDoorInterface(LibraryState& library, char* statusBits);

}  // namespace corvane::protocol
