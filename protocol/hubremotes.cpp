/*
 * Moves the remotes of the four hubs between the caller's block and the panel, one group of
 * records per exchange. Both directions walk the hubs in the outer loop and the groups of a hub in
 * the inner one, under one connection claim. The write sends a group and reads its
 * acknowledgement; the read sends a request and lets ReadGroup check, store or reject the replies.
 * A status from the panel can end a hub early without counting as a failure. Progress text goes
 * out before each group, and the callback can cancel there.
 */
#include "protocol/hubremotes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "protocol/blockprogress.h"
#include "protocol/blockreply.h"
#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"
#include "protocol/progresstexts.h"
#include "protocol/transferprogress.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr char kSendingText[] = "Sending Remotes [%02i - %02i] Details to Bi-Directional Hub %02i.";
constexpr char kReadingText[] = "Reading Remotes [%02i - %02i] Details to Bi-Directional Hub %02i.";

constexpr int32_t kRecordBytes = kRemoteRecordLength;
constexpr int32_t kGroupBytes = kRemoteGroupLength;
constexpr int32_t kHubsBytes = kRemoteHubArea;

constexpr int kStatusHubEnds = 0x11;
constexpr int kStatusHubAbsent = 0x01;
constexpr int kStatusGroupEmpty = 0x12;

constexpr int32_t kAckLimit = 9;
constexpr int32_t kReplyLimit = 120;
// Ten bytes stand before the records and three after them. A full group of four 26-byte records
// makes 104 + 13 = 117 bytes, which fits the reply limit of 120.
constexpr int32_t kRecordsOffset = 10;
constexpr int32_t kFrameBytesAroundRecords = 13;
constexpr int32_t kShortestData = 12;

constexpr Milliseconds kM360AckPause{4933};
constexpr Milliseconds kM360ReadPause{2000};

// The texts count from one: hub 1 with first 4 gives remotes 05 - 08 of hub 02.
std::string GroupText(const char* format, int32_t hub, int32_t first) {
    return FormatText(format, first + 1, first + kRemotesPerGroup, hub + 1);
}

// The acknowledgement of one written group: its length, 0 when none came.
int32_t ReadWriteAck(LibraryState& library, std::array<uint8_t, kAckLimit + 1>& reply) {
    // The buffer is reused for each group, so it is cleared first; otherwise the last group's
    // acknowledgement could pass for this one's.
    reply.fill(0);
    if (!library.IsM360()) {
        return ReadPanelReply(library, reply.data(), kAckLimit);
    }
    if (library.Transport().WaitForSTXCHAR(500, 200, library.ReplyTimeoutMs()) <= 0) {
        return 0;
    }
    PauseUnlessDirect(library, kM360AckPause);
    return ReadPanelReply(library, reply.data(), kAckLimit);
}

// Works like ReadWriteAck, but on an M360 the longer reply is gathered in pieces. Length 0 means
// that no reply began in time.
int32_t ReadGroupReply(LibraryState& library, std::array<uint8_t, kReplyLimit + 1>& reply) {
    reply.fill(0);
    if (!library.IsM360()) {
        return ReadPanelReply(library, reply.data(), kReplyLimit);
    }
    if (library.Transport().WaitForSTXCHAR(300, 200, library.ReplyTimeoutMs()) <= 0) {
        return 0;
    }
    PauseUnlessDirect(library, kM360ReadPause);
    return GatherReplyInPieces(library.Transport(), PieceReader::PlainRead, reply.data(),
                               kReplyLimit)
        .length;
}

// Stores a group reply where its hub and first remote put it; false when that lies outside the
// four hubs.
bool StoreGroup(uint8_t* block, const uint8_t* reply, int32_t got) {
    const int32_t length = ReceivedFrameSize(reply, got) - kFrameBytesAroundRecords;
    // A reply with no records stores nothing and still counts as good, so the read moves on to the
    // next group.
    if (length <= 0) {
        return true;
    }
    // The division rounds a remote number down to its group: hub 1 with first remote 8 gives
    // kHubBytes + 104 * 2. The reply's own numbers choose the place, so they are checked below
    // before anything is copied.
    const int32_t at = kHubBytes * reply[8] + kGroupBytes * (reply[9] / kRemotesPerGroup);
    if (reply[8] >= kHubs || reply[9] >= kRemotesPerHub || length > kGroupBytes ||
        at + length > kHubsBytes) {
        return false;
    }
    std::memcpy(block + at, reply + kRecordsOffset, static_cast<std::size_t>(length));
    return true;
}

// Next moves on one group. HubEnds leaves the hub and keeps the result good. Failed also leaves
// the hub but makes the whole read answer false, while later hubs are still read. Cancelled ends
// the read at once.
enum class GroupRead { Next, HubEnds, Failed, Cancelled };

// Takes up to `tries` replies to one request. The request itself is not repeated: the rejection
// sent at the end of a failed try is what asks for the group again.
GroupRead ReadGroup(LibraryState& library, uint8_t* block, int tries, ProgressCallback progress) {
    std::array<uint8_t, kReplyLimit + 1> reply{};
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int32_t got = ReadGroupReply(library, reply);
        if (got <= 0) {
            if (CancelRequested(progress, kPacketEmptyText, 0)) {
                return GroupRead::Cancelled;
            }
        } else if (const int fault = VerifyPanelFrame(reply.data(), static_cast<unsigned>(got));
                   fault != kFrameSound) {
            if (CancelRequested(progress, VerificationText(fault), 0)) {
                return GroupRead::Cancelled;
            }
        } else {
            const int status = GetFrameStatus(reply.data());
            // Status -1 goes with a data reply. The length test comes before StoreGroup, which
            // reads bytes 8 and 9. When StoreGroup refuses the place, no status below matches and
            // the reply is rejected.
            if (status == -1 && got >= kShortestData && StoreGroup(block, reply.data(), got)) {
                return GroupRead::Next;
            }
            if (status == kStatusHubAbsent || status == kStatusHubEnds) {
                return GroupRead::HubEnds;
            }
            // An empty group needs no store, because BiDiRead has already zeroed its place in the
            // block.
            if (status == kStatusGroupEmpty) {
                return GroupRead::Next;
            }
        }
        SendReplyStatus(library.Transport(), library.Link().direct, kBlockRejected, 0);
    }
    return GroupRead::Failed;
}

}  // namespace

bool BiDiWrite(LibraryState& library, const uint8_t* remoteBlock, ProgressCallback progress) {
    if (remoteBlock == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    uint8_t counter = 1;
    bool allWritten = true;
    std::array<uint8_t, kAckLimit + 1> reply{};
    bool firstGroup = true;
    for (int32_t hub = 0; hub < kHubs; ++hub) {
        for (int32_t first = 0; first < kRemotesPerHub; first += kRemotesPerGroup) {
            // The payload is 9 + 104 = 113 bytes. 0x6D (109) equals the number of bytes after it
            // and 0x6B (107) the number after that one, so both must change with the group size.
            std::array<uint8_t, 9 + kGroupBytes> payload = {kKindCommand,
                                                            counter,
                                                            0x00,
                                                            0x6D,
                                                            'B',
                                                            0x6B,
                                                            'R',
                                                            static_cast<uint8_t>(hub),
                                                            static_cast<uint8_t>(first)};
            const uint8_t* group = remoteBlock + kHubBytes * hub + kRecordBytes * first;
            std::memcpy(payload.data() + 9, group, kGroupBytes);
            std::swap(payload[9 + 5], payload[9 + 6]);
            if (CancelRequested(progress, GroupText(kSendingText, hub, first), 0)) {
                return false;
            }
            if (!firstGroup) {
                // An acknowledgement that came after its time-out, or one that came behind it,
                // must not pass for this group's.
                library.Transport().Purge();
            }
            firstGroup = false;
            // A group that could not be sent spoils the result but not the run: the loop goes on
            // with the next group and the same counter.
            if (!SendPayload(library, payload.data(), static_cast<int32_t>(payload.size()))) {
                allWritten = false;
                continue;
            }
            const int32_t got = ReadWriteAck(library, reply);
            if (!IsReplyFailure(reply.data(), got)) {
                // The counter rises only after an accepted group, so the group after a refused one
                // carries the same number. The cast wraps 255 to 0.
                counter = static_cast<uint8_t>(counter + 1);
                continue;
            }
            if (got > 0 && VerifyPanelFrame(reply.data(), static_cast<unsigned>(got)) == 0 &&
                GetFrameStatus(reply.data()) == kStatusHubEnds) {
                break;  // no such hub, or it holds no more remotes
            }
            allWritten = false;
        }
    }
    return allWritten;
}

bool BiDiRead(LibraryState& library, uint8_t* remoteBlock, int32_t retries,
              ProgressCallback progress) {
    if (remoteBlock == nullptr) {
        return false;
    }
    // Groups reported empty and hubs that end early are never written, so their bytes read as zero
    // only because of this clearing.
    std::memset(remoteBlock, 0, kRemoteBlockCleared);
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    const int tries = std::max(retries, 1);
    bool allRead = true;
    for (int32_t hub = 0; hub < kHubs; ++hub) {
        // The loop header has no step: `first` advances only when ReadGroup answers Next.
        for (int32_t first = 0; first < kRemotesPerHub;) {
            if (CancelRequested(progress, GroupText(kReadingText, hub, first), 0)) {
                return false;
            }
            const uint8_t request[] = {kKindRead,
                                       0x00,
                                       0x00,
                                       0x05,
                                       'B',
                                       0x03,
                                       'R',
                                       static_cast<uint8_t>(hub),
                                       static_cast<uint8_t>(first)};
            // Unlike in the write, a failed send ends the whole read. The callback's answer is
            // ignored because the result is false either way.
            if (!SendPayload(library, request, sizeof request)) {
                CancelRequested(progress, kComWriteFailedText, 0);
                return false;
            }
            const GroupRead result = ReadGroup(library, remoteBlock, tries, progress);
            if (result == GroupRead::Cancelled) {
                return false;
            }
            if (result == GroupRead::Next) {
                first += kRemotesPerGroup;
                continue;
            }
            if (result == GroupRead::Failed) {
                allRead = false;
            }
            break;
        }
    }
    return allRead;
}

}  // namespace corvane::protocol
