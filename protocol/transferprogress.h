// The two helpers of the chunked transfers: the progress report before every try (which is also
// where the caller cancels) and the test of a write's acknowledgement.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

// Before a try: the first try (countdown equal to retries) reports `text`, later tries the retry
// text with the try number. True to go on; false when the callback cancelled, after the claim has
// been released.
bool ReportProgress(ProgressCallback progress, int countdown, int retries, int position,
                    const char* text, const char* retryText, ConnectionClaim& claim);

// True unless the reply is a sound acknowledgement with status 0.
bool IsReplyFailure(const uint8_t* reply, int32_t length);

}  // namespace corvane::protocol
