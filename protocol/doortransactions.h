// The transaction log of one door interface, read block by block into the caller's buffer
// (cleared first, records written from offset 0 in the order received). A log longer than the
// buffer ends the read with false; nothing is written past it. The read claims the connection and
// ends, on every way out after the claim, with the release and a 500 ms pause. It blocks the
// calling (worker) thread; the callback (may be null) is called on it.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

inline constexpr int32_t kDoorLogBytes = 23000;

// `door` is 1 to 8; `log` holds kDoorLogBytes.
bool DorvoTransactionRead(LibraryState& library, int32_t door, uint8_t* log, int32_t retries,
                          ProgressCallback progress);

}  // namespace corvane::protocol
