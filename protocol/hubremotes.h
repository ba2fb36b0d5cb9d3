// The remotes of the four wireless hubs (group 'B', sub-command 'R'), four 26-byte records a
// frame. The write sends every group once; the read fills the block from the replies, at the
// place each reply names. Both claim the connection and release it on every way out, and block the
// calling (worker) thread; the callback (may be null) is called on it.
#pragma once

#include <cstdint>

#include "abi/accountblocks.h"
#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

inline constexpr int32_t kRemoteBlockBytes = kRemoteBlockLength;
// A read clears all but the block's last byte.
inline constexpr int32_t kRemoteBlockCleared = kRemoteBlockLength - 1;
inline constexpr int32_t kHubBytes = kRemoteHubLength;
inline constexpr int32_t kHubs = kRemoteHubCount;

// True when every group was accepted or its hub said it ends; false after a cancel or when any
// group went unacknowledged or was refused (the other groups are still sent).
bool BiDiWrite(LibraryState& library, const uint8_t* remoteBlock, ProgressCallback progress);
// Clears bytes 0-2111 of `remoteBlock` (2113 bytes) first, even when the claim fails. True when
// no hub's read ran out of tries. A reply that names a place outside the four hubs fails its try.
bool BiDiRead(LibraryState& library, uint8_t* remoteBlock, int32_t retries,
              ProgressCallback progress);

}  // namespace corvane::protocol
