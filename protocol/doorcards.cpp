/*
 * Replaces the panel's door cards, reads them back and fetches two status bytes, each by request
 * and reply frames over a claimed connection. The write sends cards only after the deletion is
 * confirmed, one acknowledged frame a card. The read asks door interfaces in turn until one
 * answers with card blocks; ReceiveCardReply fetches a block, StoreCardBlock places it by the
 * CardReadState kept across blocks, and a status frame then accepts or refuses it. Where IsM360()
 * holds, replies are awaited and gathered differently.
 */
#include "protocol/doorcards.h"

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

constexpr uint8_t kGroupDoors = 0x58;
constexpr uint8_t kKindMoreFollows = 0x06;
constexpr int kStatusNotEnrolled = 1;
constexpr int32_t kDoorInterfaces = kAccessDoorCount;

constexpr char kDeletingText[] = "Deleting System Cards";
constexpr char kDeleteWaitText[] = "Deleting System Cards, Waiting for Reply";
constexpr char kSendingCardText[] = "Sending dOrvo Card (%i) Details...";
constexpr char kEmptyCardText[] = "Skipping Empty dOrvo Card (%i)";
constexpr char kDetectingText[] = "Detecting Enrolled Door Interface (%i)";
constexpr char kReceivingText[] = "Receiving Cards (Door %i)";
constexpr char kRetryText[] = "dOrvo Cards Error. Retry x%i";
constexpr char kNoDoorsText[] = "Error: No Enrolled Doors";

constexpr int32_t kAckLimit = 9;
// Room for 12 records: 120 bytes less the 12 around the cards leaves 108, at 9 bytes a record.
constexpr int32_t kCardReplyLimit = 120;
constexpr int32_t kCardsOffset = 9;
constexpr int32_t kFrameBytesAroundCards = 12;
constexpr int32_t kStatusReplyLimit = 25;
constexpr int32_t kStatusByteOffset = 8;

constexpr Milliseconds kModemAckPause{2000};
constexpr Milliseconds kBetweenClaimsPause{2500};
constexpr Milliseconds kAfterCardPause{100};
constexpr Milliseconds kDirectGatherPause{4000};
constexpr Milliseconds kModemGatherPause{4933};
constexpr Milliseconds kStatusPause{1200};

// Reads a big-endian number, so 00 01 02 03 gives 66051. The casts come before the shifts because
// a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t NumberAt(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// All four bytes must hold the same fill, 0x00, 0xFF or the character '0'; a mix such as 00 00 00
// FF counts as a real number.
bool IsEmptyNumber(const uint8_t* number) {
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{'0'}}) {
        if (std::all_of(number, number + 4, [fill](uint8_t b) { return b == fill; })) {
            return true;
        }
    }
    return false;
}

// Waits for the delete confirmation: up to `tries` reads. Answers whether a reply came and, if
// so, whether it was a clean acknowledgement with status 0.
enum class DeleteAnswer { Confirmed, Refused, None };

// Each try only waits and reads again; the delete command itself is not repeated. The first reply
// that arrives decides, whether it confirms or refuses.
DeleteAnswer AwaitDeleteConfirmation(LibraryState& library, int tries) {
    std::array<uint8_t, kAckLimit + 1> reply{};
    for (int i = 0; i < tries; ++i) {
        reply.fill(0);
        int32_t got = 0;
        if (library.IsM360()) {
            if (library.Transport().WaitForSTXCHAR(50, 600, library.ReplyTimeoutMs()) <= 0) {
                continue;
            }
            PauseUnlessDirect(library, kModemAckPause);
            got = ReadPanelReply(library, reply.data(), kAckLimit);
        } else {
            got = ReadPanelReply(library, reply.data(), kAckLimit);
        }
        if (got <= 0) {
            continue;
        }
        // A refused deletion leaves the old cards on the panel: adding to them is no restore.
        return IsReplyFailure(reply.data(), got) ? DeleteAnswer::Refused : DeleteAnswer::Confirmed;
    }
    return DeleteAnswer::None;
}

enum class TryResult { Sent, Failed, Cancelled };

// One attempt at one card. The length 0x0C counts the 12 bytes from kGroupDoors on; record byte 4
// is not among them, a zero goes in its place. The caller repeats a Failed attempt but gives up at
// once on Cancelled.
TryResult SendOneCard(LibraryState& library, const uint8_t* record, int index, uint8_t counter,
                      ProgressCallback progress) {
    const uint8_t payload[] = {kKindCommand, counter,   0x00,      0x0C,      kGroupDoors, 0x0A,
                               'A',          record[0], record[1], record[2], record[3],   0x00,
                               record[5],    record[6], record[7], record[8]};
    if (CancelRequested(progress, FormatText(kSendingCardText, index + 1), index)) {
        return TryResult::Cancelled;
    }
    if (!SendPayload(library, payload, sizeof payload)) {
        return TryResult::Failed;
    }
    if (library.Transport().WaitForSTXCHAR(100, 500, 2 * library.ReplyTimeoutMs()) <= 0) {
        return TryResult::Failed;
    }
    PauseUnlessDirect(library, kModemAckPause);
    std::array<uint8_t, kAckLimit + 1> reply{};
    const int32_t got = ReadPanelReply(library, reply.data(), kAckLimit);
    return IsReplyFailure(reply.data(), got) ? TryResult::Failed : TryResult::Sent;
}

// One card block as the read receives it.
struct BlockNumbers {
    uint32_t first = 0;
    uint32_t last = 0;
};

// What the card read keeps between blocks.
struct CardReadState {
    uint8_t* cards = nullptr;
    // Where the next new block goes; a repeated one goes previousLength bytes earlier.
    int32_t offset = 0;
    bool havePrevious = false;
    BlockNumbers previous;
    int32_t previousLength = 0;
};

// Stores a data block; false when it would run past the caller's 128 records.
bool StoreCardBlock(CardReadState& state, const uint8_t* reply, int32_t count) {
    // For a 30-byte frame this is 18, two records: they start at reply bytes 9 and 18, and
    // lastNumber, at 30 - 12, points to the second.
    const int32_t length = count - kFrameBytesAroundCards;
    if (length < 0) {
        return false;  // no room for the last number: nothing before the reply is read
    }
    const uint8_t* records = reply + kCardsOffset;
    const uint8_t* lastNumber = reply + count - kFrameBytesAroundCards;
    // An empty number keeps the value of the last non-empty one, so a padded block is still
    // recognised when it comes again.
    BlockNumbers numbers = state.previous;
    if (!IsEmptyNumber(records)) {
        numbers.first = NumberAt(records);
    }
    if (!IsEmptyNumber(lastNumber)) {
        numbers.last = NumberAt(lastNumber);
    }
    // A stored block that comes again overwrites its first copy instead of being appended: at
    // offset 216 after a 108-byte block, it goes back to 108 and the offset ends at 216 again.
    const bool repeated = state.havePrevious && numbers.first == state.previous.first &&
                          numbers.last == state.previous.last;
    int32_t at = state.offset;
    if (repeated) {
        at -= state.previousLength;
    }
    // Checked before the copy, so a block that does not fit leaves the buffer and the state as
    // they were. At 1080 another 108 bytes would end at 1188, past the 1152 of 128 records.
    if (at + length > kCardAreaBytes) {
        return false;
    }
    std::memcpy(state.cards + at, records, static_cast<std::size_t>(length));
    state.offset = at + length;
    state.previous = numbers;
    state.previousLength = length;
    state.havePrevious = true;
    return true;
}

int32_t ReceiveCardReply(LibraryState& library, std::array<uint8_t, kCardReplyLimit + 1>& reply) {
    reply.fill(0);
    if (!library.IsM360()) {
        return ReadPanelReply(library, reply.data(), kCardReplyLimit);
    }
    if (library.Transport().WaitForSTXCHAR(300, 1200, library.ReplyTimeoutMs()) <= 0) {
        return 0;
    }
    // Gives the block time to come in, because GatherReplyInPieces stops at the first empty piece
    // and would return a cut frame.
    library.Clock().Pause(library.Link().direct ? kDirectGatherPause : kModemGatherPause);
    return GatherReplyInPieces(library.Transport(), PieceReader::PlainRead, reply.data(),
                               kCardReplyLimit)
        .length;
}

// Lowest bit first and without a terminating NUL: 0x05 becomes 10100000.
void WriteBits(uint8_t mask, char* out) {
    for (int bit = 0; bit < 8; ++bit) {
        out[bit] = (mask >> bit) & 1 ? '1' : '0';
    }
}

}  // namespace

bool DorvoCardsWrite(LibraryState& library, const uint8_t* accessBlock, int32_t retries,
                     ProgressCallback progress) {
    if (accessBlock == nullptr) {
        return false;
    }
    const int tries = std::max(retries, 1);
    {
        // Held for the deletion only: the claim ends with this inner scope, so the connection is
        // free during the pause and is claimed afresh for the cards.
        ConnectionClaim claim(library);
        if (!claim.Held()) {
            return false;
        }
        CancelRequested(progress, kDeletingText, 0);
        const uint8_t deleteAll[] = {kKindCommand, 0x00, 0x00, 0x03, kGroupDoors, 0x01, 'D'};
        if (!SendPayload(library, deleteAll, sizeof deleteAll)) {
            return false;
        }
        // A cancel here comes after the command has gone out, so the panel may delete its cards
        // all the same.
        if (CancelRequested(progress, kDeleteWaitText, 0)) {
            return false;
        }
        if (AwaitDeleteConfirmation(library, tries) != DeleteAnswer::Confirmed) {
            return false;
        }
    }
    library.Clock().Pause(kBetweenClaimsPause);
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    // The deletion used 0. The counter moves only past an acknowledged card, so retries repeat the
    // same number and empty records use none; with 128 records it reaches 129 at most and cannot
    // wrap.
    uint8_t counter = 1;
    for (int i = 0; i < kCardRecords; ++i) {
        const uint8_t* record = accessBlock + i * kCardRecordBytes;
        if (!IsEmptyNumber(record)) {
            bool sent = false;
            for (int attempt = 0; attempt < tries && !sent; ++attempt) {
                const TryResult result = SendOneCard(library, record, i, counter, progress);
                if (result == TryResult::Cancelled) {
                    return false;
                }
                sent = result == TryResult::Sent;
            }
            if (sent) {
                ++counter;
            }
            library.Clock().Pause(kAfterCardPause);
            if (!sent) {
                return false;
            }
        } else {
            // Nothing is sent for an empty record, but its pause still passes: the progress moves
            // on, so that a block of few cards does not stand at nothing done for seconds.
            if (CancelRequested(progress, FormatText(kEmptyCardText, i + 1), i)) {
                return false;
            }
            library.Clock().Pause(kAfterCardPause);
        }
    }
    return true;
}

// The outer loop picks a door interface, the inner one takes its blocks, and the try loop waits
// for one usable block. The request goes out once per door; after that only status frames steer
// the panel.
bool DorvoCardsRead(LibraryState& library, int32_t door, uint8_t* cards, int32_t retries,
                    ProgressCallback progress) {
    if (cards == nullptr || door < 1 || door > kDoorInterfaces) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    const int tries = std::max(retries, 1);
    const bool direct = library.Link().direct;
    ICommsLayer& transport = library.Transport();
    uint8_t counter = 0;
    int doorsTried = 0;
    CardReadState state;
    state.cards = cards;
    std::array<uint8_t, kCardReplyLimit + 1> reply{};

    for (;;) {  // one door interface asked
        if (CancelRequested(progress, FormatText(kDetectingText, door), 0)) {
            return false;
        }
        // The request numbers doors from 0, so door 3 is sent as 2.
        const uint8_t request[] = {kKindRead,   counter, 0x00, 0x04,
                                   kGroupDoors, 0x02,    'C',  static_cast<uint8_t>(door - 1)};
        if (!SendPayload(library, request, sizeof request)) {
            CancelRequested(progress, kComWriteFailedText, 0);
            return false;
        }
        bool nextDoor = false;
        for (;;) {  // one block of this door interface
            int attempt = 1;
            bool block = false;
            int32_t got = 0;
            for (; attempt <= tries; ++attempt) {
                got = ReceiveCardReply(library, reply);
                if (got <= 0) {
                    if (CancelRequested(progress, kPacketEmptyText, 0)) {
                        return false;
                    }
                } else if (const int fault =
                               VerifyPanelFrame(reply.data(), static_cast<unsigned>(got));
                           fault != kFrameSound) {
                    if (CancelRequested(progress, VerificationText(fault), 0)) {
                        return false;
                    }
                } else if (GetFrameStatus(reply.data()) == -1 &&
                           ReceivedFrameSize(reply.data(), got) >= kFrameBytesAroundCards) {
                    // Status -1 together with at least 12 bytes marks a card block. A shorter
                    // frame, or a status other than 1, is refused below and awaited again.
                    block = true;
                    break;
                } else if (GetFrameStatus(reply.data()) == kStatusNotEnrolled) {
                    nextDoor = true;
                    break;
                }
                SendReplyStatus(transport, direct, kBlockRejected, counter);
            }
            if (nextDoor) {
                break;
            }
            if (!block) {
                return false;
            }
            // Stored before it is accepted, so the panel is not told to go on after a block that
            // had no room.
            if (!StoreCardBlock(state, reply.data(), ReceivedFrameSize(reply.data(), got))) {
                return false;
            }
            const std::string text =
                attempt == 1 ? FormatText(kReceivingText, door) : FormatText(kRetryText, attempt);
            if (CancelRequested(progress, text, state.offset)) {
                return false;
            }
            // Raised first, so the acceptance carries the next number: the first block is refused
            // with 0 but accepted with 1.
            ++counter;
            SendReplyStatus(transport, direct, kBlockAccepted, counter);
            if (reply[1] != kKindMoreFollows) {
                return true;
            }
        }
        // Doors wrap from 8 to 1. A start at 6 asks 6, 7, 8, 1, 2, 3, 4 and 5, and the eighth
        // answer of not enrolled ends the search.
        door = door == kDoorInterfaces ? 1 : door + 1;
        if (++doorsTried >= kDoorInterfaces) {
            CancelRequested(progress, kNoDoorsText, 0);
            return false;
        }
    }
}

// Asks for A and then S, one request each and no retry. A byte that is not read leaves its eight
// characters as the caller set them, and characters 8 and 9 are never written. The result speaks
// for S alone, so it can be true although A was not read.
bool SetDoorInterface(LibraryState& library, char* statusBits) {
    if (statusBits == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    bool secondRead = false;
    bool first = true;
    for (const auto& [sub, position] : {std::pair<uint8_t, int>{'A', 0}, {'S', 10}}) {
        const uint8_t request[] = {kKindRead, 0x01, 0x00, 0x03, 'S', 0x01, sub};
        std::array<uint8_t, kStatusReplyLimit + 1> reply{};
        bool read = false;
        if (SendPayload(library, request, sizeof request)) {
            // Only the second request without M360 skips this wait.
            if (first || library.IsM360()) {
                library.Transport().WaitForSTXCHAR(100, 50, library.ReplyTimeoutMs());
            }
            PauseUnlessDirect(library, kStatusPause);
            const int32_t got = ReadPanelReply(library, reply.data(), kStatusReplyLimit);
            if (IsDataReply(reply.data(), got, kStatusByteOffset)) {
                WriteBits(reply[kStatusByteOffset], statusBits + position);
                read = true;
            }
        }
        secondRead = !first && read;
        first = false;
    }
    return secondRead;
}

}  // namespace corvane::protocol
