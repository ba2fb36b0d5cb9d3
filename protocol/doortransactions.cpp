/*
 * Sends one request for a door's records, then takes the answer block by block and appends the
 * records to the caller's buffer. DorvoTransactionRead holds the connection and hands the work to
 * a TransactionRead, whose Run loops over OneBlock until finished_ is set. OneBlock waits for,
 * gathers and verifies a frame; StoreBlock copies its records and sends the acceptance. The write
 * offset and the status counter live in the object and run on from block to block, so one object
 * serves one read.
 */
#include "protocol/doortransactions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "protocol/blockprogress.h"
#include "protocol/blockreply.h"
#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"
#include "protocol/progresstexts.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr uint8_t kGroupDoors = 0x58;
constexpr uint8_t kKindMoreFollows = 0x06;
constexpr uint8_t kKindNothingMore = 0x01;
constexpr int32_t kDoorInterfaces = 8;

constexpr char kRequestText[] = "Request Transactions for Door Interface [%i]";
constexpr char kReceivingText[] = "Receiving Event dOrvo Transaction Log...";
constexpr char kRetryText[] = "dOrvo Transaction Log Read Error. Retry x%i";

constexpr int32_t kReplyLimit = 255;
constexpr int32_t kRecordsOffset = 9;
// Nine bytes stand before the records and three after them, so a 40-byte frame carries 28 bytes of
// records and a 12-byte frame carries none.
constexpr int32_t kFrameBytesAroundRecords = 12;

constexpr Milliseconds kModemWaitPause{4933};
constexpr Milliseconds kEndPause{500};

// For a single block, Done means it was dealt with, not that the log has ended: Run looks at
// finished_ for that. Failed and Cancelled end the read at once, and both reach the caller as
// false.
enum class Outcome { Done, Failed, Cancelled };

class TransactionRead {
public:
    TransactionRead(LibraryState& library, int32_t door, uint8_t* log, int32_t retries,
                    ProgressCallback progress)
        : library_(library),
          log_(log),
          tries_(std::max(retries, 1)),
          progress_(progress),
          requestText_(FormatText(kRequestText, door)),
          door_(door) {}

    Outcome Run() {
        if (Stage(0)) {
            return Outcome::Cancelled;
        }
        // The fourth byte counts the four bytes after it. Doors go out numbered from 0, so door 1
        // is sent as 0 and door 8 as 7.
        const uint8_t request[] = {kKindRead,   0x00, 0x00, 0x04,
                                   kGroupDoors, 0x02, 'T',  static_cast<uint8_t>(door_ - 1)};
        if (!SendPayload(library_, request, sizeof request)) {
            CancelRequested(progress_, kComWriteFailedText, 0);
            return Outcome::Failed;
        }
        for (;;) {
            if (Stage(1)) {
                return Outcome::Cancelled;
            }
            const Outcome block = OneBlock();
            if (block != Outcome::Done) {
                return block;
            }
            if (finished_) {
                return Outcome::Done;
            }
        }
    }

private:
    // The request text with `dots` dots; true when the caller cancelled.
    bool Stage(int dots) {
        return CancelRequested(progress_, requestText_ + std::string(std::size_t(dots), '.'), 0);
    }

    // The cast wraps 255 to 0. The counter moves before a status is sent, so the first status
    // carries 1, and a rejected try uses up a number just as an accepted one does.
    void Advance() { counter_ = static_cast<uint8_t>(counter_ + 1); }

    Outcome OneBlock() {
        ICommsLayer& transport = library_.Transport();
        const bool direct = library_.Link().direct;
        for (int attempt = 1; attempt <= tries_; ++attempt) {
            if (Stage(2)) {
                return Outcome::Cancelled;
            }
            PauseUnlessDirect(library_, kModemWaitPause);
            // Silence until the time-out costs a try but sends no status and leaves counter_
            // alone; the same goes for an empty reply further down.
            if (transport.WaitForSTXCHAR(200, 500, library_.ReplyTimeoutMs()) <= 0) {
                continue;
            }
            if (Stage(3)) {
                return Outcome::Cancelled;
            }
            const int32_t got = GatherReplyInPieces(transport, library_.Variant().pieceReader,
                                                    reply_.data(), kReplyLimit)
                                    .length;
            if (Stage(4)) {
                return Outcome::Cancelled;
            }
            if (got <= 0) {
                if (CancelRequested(progress_, kPacketEmptyText, 0)) {
                    return Outcome::Cancelled;
                }
                continue;
            }
            if (Stage(5)) {
                return Outcome::Cancelled;
            }
            const int fault = VerifyPanelFrame(reply_.data(), static_cast<unsigned>(got));
            if (fault != kFrameSound) {
                if (CancelRequested(progress_, VerificationText(fault), 0)) {
                    return Outcome::Cancelled;
                }
            } else {
                if (Stage(5)) {
                    return Outcome::Cancelled;
                }
                // A data frame too short to hold its wrapping is asked for again.
                if (GetFrameStatus(reply_.data()) == -1 &&
                    ReceivedFrameSize(reply_.data(), got) >= kFrameBytesAroundRecords) {
                    return StoreBlock(got, attempt);
                }
                // Reached only by a verified frame that is not a storable data frame. This end
                // mark stores nothing and gets no status in return.
                if (reply_[1] == kKindNothingMore) {
                    finished_ = true;
                    return Outcome::Done;
                }
            }
            Advance();
            SendReplyStatus(transport, direct, kBlockRejected, counter_);
        }
        return Outcome::Failed;
    }

    Outcome StoreBlock(int32_t got, int attempt) {
        const int32_t length = ReceivedFrameSize(reply_.data(), got) - kFrameBytesAroundRecords;
        if (length < 0 || offset_ + length > kDoorLogBytes) {
            return Outcome::Failed;  // more than the buffer holds: nothing is written past it
        }
        std::memcpy(log_ + offset_, reply_.data() + kRecordsOffset,
                    static_cast<std::size_t>(length));
        offset_ += length;
        const std::string text =
            attempt == 1 ? std::string(kReceivingText) : FormatText(kRetryText, attempt);
        // Asked after the copy and before the acceptance, so a cancel here leaves the block in the
        // log but unacknowledged.
        if (CancelRequested(progress_, text, offset_)) {
            return Outcome::Cancelled;
        }
        // The kind has to be read before the buffer is cleared. Any kind but kKindMoreFollows
        // makes this the last block.
        finished_ = reply_[1] != kKindMoreFollows;
        reply_.fill(0);
        Advance();
        SendReplyStatus(library_.Transport(), library_.Link().direct, kBlockAccepted, counter_);
        return Outcome::Done;
    }

    LibraryState& library_;
    uint8_t* log_;
    int tries_;
    ProgressCallback progress_;
    std::string requestText_;
    int32_t door_;
    uint8_t counter_ = 0;
    int32_t offset_ = 0;
    bool finished_ = false;
    std::array<uint8_t, kReplyLimit + 1> reply_{};
};

}  // namespace

bool DorvoTransactionRead(LibraryState& library, int32_t door, uint8_t* log, int32_t retries,
                          ProgressCallback progress) {
    if (log == nullptr) {
        return false;
    }
    // Cleared before the door is checked, so a refused door number also leaves an all-zero log.
    std::memset(log, 0, kDoorLogBytes);
    if (door < 1 || door > kDoorInterfaces) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    Outcome outcome = Outcome::Failed;
    try {
        outcome = TransactionRead(library, door, log, retries, progress).Run();
    } catch (...) {
        // An exception takes the same two steps as a normal end before it goes on to the caller.
        // The claim is given back first, so the pause is not spent holding the connection.
        claim.Release();
        library.Clock().Pause(kEndPause);
        throw;
    }
    claim.Release();
    library.Clock().Pause(kEndPause);
    return outcome == Outcome::Done;
}

}  // namespace corvane::protocol
