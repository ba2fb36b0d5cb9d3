/*
 * Fetches event records into the caller's ring, placing each block at the index its own reply
 * names. RawEventLogRead and RawEventLogExtendedRead claim the connection, send the request and
 * build a ReadContext, which one of three block loops then walks. Every loop gathers a reply, has
 * CheckAndStore verify and store it, reports progress and answers with an accept or a reject
 * status; after a reject the same block is waited for again while tries are left.
 * ReadContext::nextIndex ties the blocks together, so that a late repeat is not stored as the next
 * block.
 */
#include "protocol/eventlogread.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "protocol/blockprogress.h"
#include "protocol/blockreply.h"
#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"
#include "protocol/progresstexts.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr char kPlainText[] = "Receiving Event Log...";
constexpr char kExtendedText[] = "Receiving Extended Event Log...";
constexpr char kBlockText[] = "Receiving Event Log";
constexpr char kLastBlockText[] = "Retrieval successful, Processing events.";
constexpr char kRetryText[] = "Event Log Read Error. Retry x%i";
constexpr char kPacketEmpty[] = "Error: Packet Empty";
constexpr char kWriteFailed[] = "Error: Com Write Failed";

constexpr int32_t kRecordsOffset = 10;
constexpr int32_t kFrameBytesAroundRecords = 13;
constexpr int32_t kLargestCount = 0xFFFF;
constexpr uint8_t kKindMoreFollows = 0x06;

// Block sizes and reply limits belong together through the 13 bytes around the records: 12 x 9 +
// 13 = 121, 10 x 9 + 13 = 103 on the M360 and 120 x 9 + 13 = 1093 for the extended read. Changing
// one means changing the other.
constexpr int32_t kV90NineByteRecordsPerBlock = 12;
constexpr int32_t kV90OtherRecordsPerBlock = 19;
constexpr int32_t kV90NineByteReplyLimit = 121;
constexpr int32_t kV90OtherReplyLimit = 127;
constexpr int32_t kM360RecordsPerBlock = 10;
constexpr int32_t kM360ReplyLimit = 103;
constexpr int32_t kExtendedRecordsPerBlock = 120;
constexpr int32_t kExtendedReplyLimit = 1093;
constexpr int32_t kExtendedDrainLimit = 1085;

constexpr Milliseconds kBeforeWaitPause{1000};
constexpr Milliseconds kBeforeStatusPause{2000};
constexpr Milliseconds kM360ReleasePause{100};

const char* FaultTextFor(int fault) {
    const char* text = FrameFaultText(FrameReading::EventLog, fault);
    // A fault without a text of its own gives an empty string, so CancelRequested is not handed a
    // null pointer.
    return text != nullptr ? text : "";
}

// The caller's ring of 1000 records.
class Ring {
public:
    // The ring borrows the buffer, which must hold 1000 x recordSize bytes whatever the count:
    // 9000 for nine-byte records.
    Ring(uint8_t* buffer, int32_t recordSize)
        : buffer_(buffer), recordSize_(recordSize), size_(kEventLogRingRecords * recordSize) {}

    // Stores `length` bytes from record (index mod 1000) on, wrapping at the end of the ring.
    void Store(int32_t index, const uint8_t* bytes, int32_t length) const {
        // Five nine-byte records at index 998: `at` is 8982, the first piece is the 18 bytes up to
        // the end at 9000, and the remaining 27 go to the start.
        int32_t at = (index % kEventLogRingRecords) * recordSize_;
        while (length > 0) {
            const int32_t piece = std::min(length, size_ - at);
            std::memcpy(buffer_ + at, bytes, static_cast<std::size_t>(piece));
            bytes += piece;
            length -= piece;
            at = 0;
        }
    }

private:
    uint8_t* buffer_;
    int32_t recordSize_;
    int32_t size_;
};

// Failed leads to a reject status and another try, if one is left; Cancelled leaves the loop at
// once with no status sent.
enum class BlockCheck { Stored, Failed, Cancelled };

// Everything one read keeps while it walks the blocks.
struct ReadContext {
    LibraryState& library;
    Ring ring;
    ProgressCallback progress;
    int32_t retries;
    int32_t recordSize;
    // Record index the next block must start at; -1 until the first block is stored. A block
    // that came late for an earlier try carries an index already passed.
    int32_t nextIndex = -1;
};

int32_t IndexOf(const uint8_t* reply) {
    return reply[7] << 8 | reply[8];
}

// Checks one block reply and stores it. `drainLimit` > 0: before reporting a short frame
// (`drainShort`) or a frame without its end byte, the rest of the reply is read and dropped.
BlockCheck CheckAndStore(ReadContext& read, const uint8_t* reply, int32_t count,
                         int32_t positionCount, int32_t drainLimit, bool drainShort) {
    if (count <= 0) {
        return CancelRequested(read.progress, kPacketEmpty, 0) ? BlockCheck::Cancelled
                                                               : BlockCheck::Failed;
    }
    const int fault = VerifyPanelFrame(reply, static_cast<unsigned>(count));
    if (fault != kFrameSound) {
        // No more is read than the limit still allows: on the M360 a short frame of 40 bytes
        // drains up to 63 more, so they are not taken for the start of the next reply. The V90
        // loop passes a limit of 0 and so does not drain; the extended loop counts from its last
        // piece.
        if (drainLimit > positionCount &&
            (fault == kFrameNoEnd || (drainShort && fault == kFrameShort))) {
            std::vector<uint8_t> dropped(static_cast<std::size_t>(drainLimit - positionCount));
            ReadPlainReply(read.library, dropped.data(), drainLimit - positionCount);
        }
        return CancelRequested(read.progress, FaultTextFor(fault), positionCount)
                   ? BlockCheck::Cancelled
                   : BlockCheck::Failed;
    }
    // A sound frame that is not a data frame, told by a status other than -1, fails without a
    // report to the callback.
    if (GetFrameStatus(reply) != -1) {
        return BlockCheck::Failed;
    }
    // The first block may start anywhere, since nextIndex is still -1; from then on a differing
    // index is refused before anything of the block reaches the ring.
    const int32_t index = IndexOf(reply);
    if (read.nextIndex >= 0 && index != read.nextIndex) {
        // What else sits on the line belongs to the same stale exchange.
        read.library.Transport().Purge();
        return BlockCheck::Failed;
    }
    const int32_t bytes = ReceivedFrameSize(reply, count) - kFrameBytesAroundRecords;
    if (bytes > 0) {
        read.ring.Store(index, reply + kRecordsOffset, bytes);
    }
    // Twelve nine-byte records from index 995 lead to 1007 % 1000 = 7. A frame without records
    // adds nothing, and max keeps a negative size from moving the index back.
    read.nextIndex = (index + std::max(bytes, 0) / read.recordSize) % kEventLogRingRecords;
    return BlockCheck::Stored;
}

// The report after a stored block; true when the caller cancelled.
bool ReportStored(const ReadContext& read, int tryNumber, bool lastBlock, int32_t position) {
    // A block that needed a retry reports its try number instead, even when it is the last block.
    if (tryNumber == 1) {
        return CancelRequested(read.progress, lastBlock ? kLastBlockText : kBlockText, position);
    }
    return CancelRequested(read.progress, FormatText(kRetryText, tryNumber), position);
}

bool SendRequest(LibraryState& library, uint8_t subCommand, int32_t count,
                 ProgressCallback progress) {
    const uint8_t request[] = {kKindRead,
                               0x01,
                               0x00,
                               0x04,
                               subCommand,
                               0x02,
                               static_cast<uint8_t>(count >> 8),
                               static_cast<uint8_t>(count & 0xFF)};
    if (SendPayload(library, request, sizeof request)) {
        return true;
    }
    // The callback's answer is ignored, as the caller gets false in any case.
    CancelRequested(progress, kWriteFailed, 0);
    return false;
}

int32_t ModemReplyPause(int32_t blockBytes) {
    // In milliseconds, cut to a whole number by the division: 108 bytes give 11700 / 3 + 1000 =
    // 4900, and an empty block still gives 1300.
    return (blockBytes * 100 + 900) / 3 + 1000;
}

// The V-family plain read: (count x size) / b + 1 blocks, the last holding the remainder.
bool V90PlainBlocks(ReadContext& read, int32_t count, int32_t recordSize) {
    LibraryState& library = read.library;
    ICommsLayer& transport = library.Transport();
    const int32_t perBlock =
        recordSize == 9 ? kV90NineByteRecordsPerBlock : kV90OtherRecordsPerBlock;
    const int32_t blockBytes = perBlock * recordSize;
    const int32_t total = count * recordSize;
    // 1000 nine-byte records are 9000 bytes and so 84 blocks: 83 of 108 bytes and a last one of
    // 36. When the total divides evenly, the last block is an empty one that is still waited for:
    // 24 records make blocks of 108, 108 and 0 bytes.
    const int32_t blocks = total / blockBytes + 1;
    const int32_t limit = recordSize == 9 ? kV90NineByteReplyLimit : kV90OtherReplyLimit;
    std::vector<uint8_t> reply(static_cast<std::size_t>(limit) + 1);
    int32_t position = 0;
    for (int32_t k = 1; k <= blocks; ++k) {
        const bool last = k == blocks;
        const int32_t thisBlock = last ? total % blockBytes : blockBytes;
        const int tries = std::max(read.retries, 1);
        bool stored = false;
        for (int attempt = 1; attempt <= tries && !stored; ++attempt) {
            PauseUnlessDirect(library, kBeforeWaitPause);
            BlockCheck check = BlockCheck::Failed;
            if (transport.WaitForSTXCHAR(100, 50, library.ReplyTimeoutMs()) > 0) {
                PauseUnlessDirect(library, Milliseconds(ModemReplyPause(thisBlock)));
                std::fill(reply.begin(), reply.end(), 0);
                const int32_t got = ReadPanelReply(library, reply.data(), limit);
                check = CheckAndStore(read, reply.data(), got, got, 0, false);
            }
            if (check == BlockCheck::Cancelled) {
                return false;
            }
            if (check == BlockCheck::Stored) {
                stored = true;
                // Adds the size expected of this block; the extended loop adds the size received.
                position += thisBlock;
                if (ReportStored(read, attempt, last, position)) {
                    return false;
                }
                PauseUnlessDirect(library, kBeforeStatusPause);
                SendReplyStatus(transport, library.Link().direct, kBlockAccepted, k);
            } else {
                // A time-out without a start byte lands here as well, so silence is also answered
                // with a reject.
                PauseUnlessDirect(library, kBeforeStatusPause);
                SendReplyStatus(transport, library.Link().direct, kBlockRejected, k);
            }
        }
        if (!stored) {
            return false;
        }
    }
    return true;
}

// The M360 plain read: count / 10 blocks of ten records, read at once without pauses.
bool M360PlainBlocks(ReadContext& read, int32_t count) {
    LibraryState& library = read.library;
    ICommsLayer& transport = library.Transport();
    // Whole blocks only: a count of 57 reads five blocks, which is fifty records.
    const int32_t blocks = count / kM360RecordsPerBlock;
    std::vector<uint8_t> reply(kM360ReplyLimit + 1);
    for (int32_t k = 1; k <= blocks; ++k) {
        const int tries = std::max(read.retries, 1);
        bool stored = false;
        for (int attempt = 1; attempt <= tries && !stored; ++attempt) {
            std::fill(reply.begin(), reply.end(), 0);
            const int32_t got = ReadPanelReply(library, reply.data(), kM360ReplyLimit);
            const BlockCheck check =
                CheckAndStore(read, reply.data(), got, got, kM360ReplyLimit, true);
            if (check == BlockCheck::Cancelled) {
                return false;
            }
            if (check == BlockCheck::Stored) {
                stored = true;
                // The position reported is the block's own record index, not a byte count. The
                // reply still holds it, being cleared only at the start of a try.
                if (ReportStored(read, attempt, false, IndexOf(reply.data()))) {
                    return false;
                }
                SendReplyStatus(transport, library.Link().direct, kBlockAccepted, k);
            } else {
                SendReplyStatus(transport, library.Link().direct, kBlockRejected, k);
            }
        }
        if (!stored) {
            return false;
        }
    }
    return true;
}

// The extended read: blocks of 120 records until one whose kind says no more follow.
bool ExtendedBlocks(ReadContext& read, int32_t count, int32_t recordSize) {
    LibraryState& library = read.library;
    ICommsLayer& transport = library.Transport();
    std::vector<uint8_t> reply(kExtendedReplyLimit);
    int32_t k = 1;
    int32_t position = 0;
    for (;;) {
        const int tries = std::max(read.retries, 1);
        bool stored = false;
        uint8_t kind = 0;
        for (int attempt = 1; attempt <= tries && !stored; ++attempt) {
            std::fill(reply.begin(), reply.end(), 0);
            PauseUnlessDirect(library, kBeforeWaitPause);
            BlockCheck check = BlockCheck::Failed;
            if (transport.WaitForSTXCHAR(100, 50, library.ReplyTimeoutMs()) > 0) {
                PauseUnlessDirect(
                    library, Milliseconds(ModemReplyPause(kExtendedRecordsPerBlock * recordSize)));
                const GatheredReply gathered = GatherReplyInPieces(
                    transport, PieceReader::PlainRead, reply.data(), kExtendedReplyLimit);
                // The whole length serves to verify and store the frame; the last piece's length
                // serves as the reported position on a fault and sets how much is drained.
                check = CheckAndStore(read, reply.data(), gathered.length, gathered.lastPiece,
                                      kExtendedDrainLimit, false);
                if (check == BlockCheck::Stored) {
                    position += std::max(0, ReceivedFrameSize(reply.data(), gathered.length) -
                                                kFrameBytesAroundRecords);
                }
            }
            if (check == BlockCheck::Cancelled) {
                return false;
            }
            if (check == BlockCheck::Stored) {
                stored = true;
                kind = reply[1];
                // The count only picks the text here: with 240 records the second block is
                // reported as the last, but the loop runs on for as long as the kind says more
                // follow.
                const bool last = k >= count / kExtendedRecordsPerBlock;
                if (ReportStored(read, attempt, last, position)) {
                    return false;
                }
                // Stepped before the accept, so accepting block 1 sends 2, while a reject sends
                // the number of the block still wanted. The two plain loops send k unchanged in
                // both cases.
                ++k;
                SendReplyStatus(transport, library.Link().direct, kBlockAccepted, k);
            } else {
                SendReplyStatus(transport, library.Link().direct, kBlockRejected, k);
            }
        }
        if (!stored) {
            return false;
        }
        if (kind != kKindMoreFollows) {
            return true;
        }
    }
}

// recordSize is a divisor in CheckAndStore and in the V90 block count, so zero must not get
// through; count has to fit the two bytes the request gives it.
bool ArgumentsAreValid(const uint8_t* buffer, int32_t count, int32_t recordSize) {
    return buffer != nullptr && recordSize > 0 && count >= 0 && count <= kLargestCount;
}

}  // namespace

bool RawEventLogRead(LibraryState& library, uint8_t* buffer, int32_t /*start*/, int32_t count,
                     int32_t recordSize, int32_t retries, ProgressCallback progress) {
    if (!ArgumentsAreValid(buffer, count, recordSize)) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    const bool m360 = library.IsM360();
    bool result = false;
    try {
        // A cancel or a failed request leaves the result false and still goes through the M360
        // pause below.
        if (!CancelRequested(progress, kPlainText, 0) &&
            SendRequest(library, 'L', count, progress)) {
            ReadContext read{library, Ring(buffer, recordSize), progress, retries, recordSize};
            result = m360 ? M360PlainBlocks(read, count) : V90PlainBlocks(read, count, recordSize);
        }
    } catch (...) {
        // The claim is a local still in scope, so this pause runs before the connection is let go;
        // the exception then goes on to the caller.
        if (m360) {
            library.Clock().Pause(kM360ReleasePause);
        }
        throw;
    }
    if (m360) {
        library.Clock().Pause(kM360ReleasePause);
    }
    return result;
}

bool RawEventLogExtendedRead(LibraryState& library, uint8_t* buffer, int32_t /*start*/,
                             int32_t count, int32_t recordSize, int32_t retries,
                             ProgressCallback progress) {
    if (!ArgumentsAreValid(buffer, count, recordSize)) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    // The callback is asked first, so a read cancelled here does not send its request to the
    // panel.
    if (CancelRequested(progress, kExtendedText, 0) ||
        !SendRequest(library, 'C', count, progress)) {
        return false;
    }
    ReadContext read{library, Ring(buffer, recordSize), progress, retries, recordSize};
    return ExtendedBlocks(read, count, recordSize);
}

}  // namespace corvane::protocol
