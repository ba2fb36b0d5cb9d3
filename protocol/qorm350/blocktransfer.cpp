/*
 * Moves EEPROM blocks between the panel and the caller's image, one request and one reply at a
 * time. Both transfers check the range, claim the wire, open their mode on the panel and then
 * repeat each block until it succeeds, the tries run out or the callback cancels. The first block
 * that fails ends the transfer, and the blocks before it stay read or written. ReadOneBlock and
 * WriteOneBlock each make a single try; the loops around them count.
 */
#include "protocol/qorm350/blocktransfer.h"

#include <algorithm>
#include <string>

#include "protocol/progresstexts.h"
#include "protocol/qorm350/blocktext.h"
#include "protocol/qorm350/operations.h"
#include "protocol/qorm350/textexchange.h"
#include "protocol/textframe.h"

namespace corvane::protocol::m350 {

namespace {

constexpr char kReadingText[] = "Reading EEPROM Data...";
constexpr char kReadRetryText[] = "EEPROM Read Error. Retry x";
constexpr char kEventLogText[] = "Receiving Event Log...";
constexpr char kEventLogRetryText[] = "Event Log Read Error. Retry x";
constexpr char kWritingText[] = "Writing EEPROM Data...";
constexpr char kWriteRetryText[] = "EEPROM Write Error. Retry x";

constexpr int32_t kReadReplyMax = 10;
constexpr int32_t kReadReplyWait = 750;
constexpr int kReadPauseN = 10;
constexpr int32_t kWriteReplyWait = 1500;
constexpr int kWritePauseN = 1;

// Reports through the callback when there is one; true when the caller cancels.
bool Cancelled(ProgressCallback progress, const std::string& text, int32_t block) {
    return progress != nullptr && progress(text.c_str(), block) != 0;
}

std::string TryText(const char* firstText, const char* retryText, int tryNumber) {
    // The first try shows the plain text; a third write try shows "EEPROM Write Error. Retry x3".
    return tryNumber == 1 ? std::string(firstText) : retryText + std::to_string(tryNumber);
}

// The highest block that can be moved is 0xFFFF, at image offset 4 * 65535 = 262140. A null image
// passes only when there is nothing to move.
bool AcceptableRange(const void* image, int32_t start, int32_t end) {
    if (start < 0 || end > kBlockLimit) {
        return false;
    }
    return image != nullptr || start >= end;
}

enum class TryResult { Done, Failed, Cancelled };

// One try at a block. A failure is told to the callback first, and its answer decides the result:
// Failed lets the caller's loop try again, Cancelled ends the whole read.
TryResult ReadOneBlock(M350Library& library, int32_t block, uint8_t* destination,
                       ProgressCallback progress) {
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, BlockReadText(block))) {
        return Cancelled(progress, kComWriteFailedText, block) ? TryResult::Cancelled
                                                               : TryResult::Failed;
    }
    transport.WaitForRXCHAR(200, kWaitB, kReadReplyWait);
    ReplyDelay(library.Clock(), kReadPauseN);
    Reply reply = ReadReply(transport, kReadReplyMax, kBlockBytes + kTextFrameOverhead);
    // An empty reply has to leave here, because the next step touches its first byte.
    if (reply.count == 0) {
        return Cancelled(progress, kPacketEmptyText, block) ? TryResult::Cancelled
                                                            : TryResult::Failed;
    }
    // Whatever came first is replaced by STX, so the check below cannot refuse a reply for its
    // first byte alone. The rest of the frame is still verified as received.
    if (reply.bytes.front() != kStx) {
        reply.bytes.front() = kStx;
    }
    const int fault = VerifyTextFrame(reply.Text(), reply.count, kBlockBytes);
    if (fault != kTextFrameSound) {
        return Cancelled(progress, FrameFaultText(FrameReading::TextTransfer, fault), block)
                   ? TryResult::Cancelled
                   : TryResult::Failed;
    }
    // Position 0 is the STX and the data starts at 1. The image is written only after the check,
    // so a bad reply leaves the block's old bytes in place.
    StoreBlock(reply.Text().substr(1, kBlockBytes), destination);
    return TryResult::Done;
}

// One try at a write, answered by a single byte; anything but ACK is a failed try. No fault text
// is reported from here, so the caller learns of the failure through the next try's retry text.
TryResult WriteOneBlock(M350Library& library, const std::string& request) {
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, request)) {
        return TryResult::Failed;
    }
    transport.WaitForRXCHAR(kWaitA, kWaitB, kWriteReplyWait);
    ReplyDelay(library.Clock(), kWritePauseN);
    return ReadByte(transport) == kAck ? TryResult::Done : TryResult::Failed;
}

}  // namespace

bool ReadBlocks(M350Library& library, uint8_t* image, int32_t start, int32_t end, int32_t retries,
                ProgressCallback progress) {
    if (!AcceptableRange(image, start, end)) {
        return false;
    }
    const int tries = std::max(retries, 1);
    // The start alone picks the wording and the end alone picks the place: a read of blocks 65 to
    // 199 shows the event-log texts but stores from image[260] on.
    const bool eventLog = start == kEventLogFirstBlock;
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    if (!OpenMode(library, PanelMode::EnableDownloading, tries)) {
        return false;
    }
    // Declared after the claim and so destroyed before it: download mode is closed while the wire
    // is still held, whichever return is taken.
    ModeScope mode(library, PanelMode::DisableDownloading);
    // For start 65 and end 255, block 65 lands at image[0] and block 66 at image[4]. A null image,
    // possible only with an empty range, is kept out of the pointer arithmetic.
    uint8_t* destination =
        image == nullptr ? nullptr : (end == kEventLogEnd ? image : image + kBlockBytes * start);
    for (int32_t block = start; block < end; ++block) {
        bool stored = false;
        for (int tryNumber = 1; tryNumber <= tries && !stored; ++tryNumber) {
            const std::string text = eventLog
                                         ? TryText(kEventLogText, kEventLogRetryText, tryNumber)
                                         : TryText(kReadingText, kReadRetryText, tryNumber);
            if (Cancelled(progress, text, block)) {
                return false;
            }
            switch (ReadOneBlock(library, block, destination, progress)) {
                case TryResult::Done:
                    stored = true;
                    break;
                case TryResult::Cancelled:
                    return false;
                case TryResult::Failed:
                    break;
            }
        }
        if (!stored) {
            return false;
        }
        // Reached only for a stored block, which keeps the pointer in step with the block number.
        destination += kBlockBytes;
    }
    return true;
}

bool WriteBlocks(M350Library& library, const uint8_t* image, int32_t start, int32_t end,
                 int32_t retries, ProgressCallback progress) {
    if (!AcceptableRange(image, start, end)) {
        return false;
    }
    const int tries = std::max(retries, 1);
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    if (!OpenMode(library, PanelMode::EnableUploading, tries)) {
        return false;
    }
    ModeScope mode(library, PanelMode::DisableUploading);
    for (int32_t block = start; block < end; ++block) {
        // Built once for all tries of the block. A byte that cannot be sent raises ProtocolError
        // here, after the earlier blocks have already been written; unwinding then closes the mode
        // and releases the wire. The image place follows the block number whatever the end, unlike
        // in ReadBlocks.
        const std::string request = BlockWriteText(block, image + kBlockBytes * block);
        bool acknowledged = false;
        for (int tryNumber = 1; tryNumber <= tries && !acknowledged; ++tryNumber) {
            if (Cancelled(progress, TryText(kWritingText, kWriteRetryText, tryNumber), block)) {
                return false;
            }
            acknowledged = WriteOneBlock(library, request) == TryResult::Done;
        }
        if (!acknowledged) {
            return false;
        }
    }
    return true;
}

}  // namespace corvane::protocol::m350
