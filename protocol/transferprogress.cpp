/*
 * Reports each try of a chunked transfer to the caller and judges the reply to a write. A cancel
 * gives up the claim, so a false answer means the connection is no longer held.
 */
#include "protocol/transferprogress.h"

#include <string>

#include "protocol/panelframe.h"
#include "protocol/progresstexts.h"

namespace corvane::protocol {

bool ReportProgress(ProgressCallback progress, int countdown, int retries, int position,
                    const char* text, const char* retryText, ConnectionClaim& claim) {
    if (progress == nullptr) {
        return true;
    }
    uint8_t cancel = 0;
    if (countdown == retries) {
        cancel = progress(text, position);
    } else {
        // With 3 retries, countdown 2 gives try 2 and countdown 1 gives try 3.
        const std::string retry = RetryText(retryText, retries - countdown + 1);
        cancel = progress(retry.c_str(), position);
    }
    if (cancel == 0) {
        return true;
    }
    claim.Release();
    return false;
}

bool IsReplyFailure(const uint8_t* reply, int32_t length) {
    // The null and length tests must come first, because the later calls read the reply.
    return reply == nullptr || length < 1 ||
           VerifyPanelFrame(reply, static_cast<unsigned>(length)) != kFrameSound ||
           GetFrameStatus(reply) != 0;
}

}  // namespace corvane::protocol
