// The two reads of the panel's event log. One request asks for `count` records; the panel answers
// with block frames of consecutive records, each accepted or rejected by the PC's status frame (a
// rejected block comes again). The caller's buffer is a ring of 1000 records of `recordSize`
// bytes: a block goes in from record (index mod 1000) and wraps at the end, so nothing is ever
// written outside it. Every block gets max(retries, 1) tries. Both claim the connection for their
// whole run, release it on every way out, and answer false on a failure or a cancel. They block
// the calling (worker) thread; the callback (may be null) is called on it.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

inline constexpr int32_t kEventLogRingRecords = 1000;

// `buffer` holds kEventLogRingRecords * recordSize bytes. `start` has no effect.
bool RawEventLogRead(LibraryState& library, uint8_t* buffer, int32_t start, int32_t count,
                     int32_t recordSize, int32_t retries, ProgressCallback progress);
bool RawEventLogExtendedRead(LibraryState& library, uint8_t* buffer, int32_t start, int32_t count,
                             int32_t recordSize, int32_t retries, ProgressCallback progress);

}  // namespace corvane::protocol
