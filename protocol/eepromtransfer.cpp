/*
 * Moves ranges of panel memory into or out of a caller's image through one shared loop and four
 * chunk routines. Each public function checks its range, picks a chunk length for the kind of link
 * and passes RunTransfer the texts and a lambda that tries a single chunk. RunTransfer looks after
 * the claim, the progress reports, the retries and the purging of late answers. The chunk routines
 * build the request, send it and judge the reply, keeping no state between calls; when one returns
 * false, the same address is tried again while tries are left.
 */
#include "protocol/eepromtransfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"
#include "protocol/transferprogress.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr int32_t kHighestAddressEnd = 0x10000;

constexpr char kReadText[] = "Reading EEPROM Data...";
constexpr char kExtendedReadText[] = "Reading EEPROM Data (Extended %i)...";
constexpr char kReadRetryText[] = "EEPROM Read Error. Retry x";
constexpr char kWriteText[] = "Writing EEPROM Data...";
constexpr char kExtendedWriteText[] = "Writing EEPROM Data (Extended %i)...";
constexpr char kWriteRetryText[] = "EEPROM Write Error. Retry x";

// Chunk lengths on a direct link and on any other.
struct ChunkLengths {
    int32_t direct;
    int32_t other;
};
// Plain read lengths have to stay below 256, because ReadChunk sends them in a single byte; the
// extended request has two bytes for the length.
constexpr ChunkLengths kReadChunk{114, 50};
constexpr ChunkLengths kExtendedReadChunk{512, 512};
// WriteChunk puts length + 5 into one byte, so a chunk may not pass 250 bytes; at 115 that byte is
// 120.
constexpr ChunkLengths kWriteChunk{115, 50};
constexpr ChunkLengths kExtendedWriteChunk{1186, 50};

// Ten bytes before the data and a full 114-byte chunk leave 3 of the 127 for the end of the frame,
// so a larger read chunk needs a larger limit too.
constexpr int32_t kReadReplyLimit = 127;
constexpr int32_t kReadDataOffset = 10;
constexpr int32_t kExtendedDataOffset = 11;
// Must stay at least length + 16, the most GatherExtendedReply takes in; for a 512-byte chunk that
// is 528.
constexpr int32_t kExtendedReplyBuffer = 1201;
constexpr int32_t kExtendedReadReplyOverhead = 14;
constexpr int32_t kLargestPiece = 512;
constexpr int32_t kAckLimit = 9;

constexpr Milliseconds kEmptyReplyPause{500};
constexpr Milliseconds kModemChunkPause{2000};
constexpr Milliseconds kSlowReadExtra{300};
constexpr Milliseconds kSlowWriteExtra{1000};

struct TransferTexts {
    std::string text;
    // Borrowed, not copied: it must outlive the transfer, as the string literals passed here do.
    const char* retryText;
    // A write's acknowledgement names no address: one that comes late, for an earlier try or
    // chunk, would pass for the next. Writes empty the line before every chunk after the first
    // and, before a retry, wait out a reply time-out first.
    bool acksNameNoAddress = false;
};

// Tries one chunk at `address` of `length` bytes; true when it went across.
using ChunkTry = std::function<bool(int32_t address, int32_t length)>;

// The course every transfer shares: claim, chunks, tries, progress, release.
bool RunTransfer(LibraryState& library, int32_t start, int32_t end, int32_t retries,
                 ProgressCallback progress, int32_t chunkLength, const TransferTexts& texts,
                 const ChunkTry& tryChunk) {
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    // Tested after the claim, so an empty range still answers false when the connection cannot be
    // claimed; otherwise it answers true without trying a chunk.
    if (end <= start) {
        return true;
    }
    // chunkLength has to be positive or the loop would not advance; ChunkLengthFor sees to that.
    // From 0 to 250 in steps of 114 the chunks are 114, 114 and 22 bytes long.
    for (int32_t address = start; address < end; address += chunkLength) {
        const int32_t length = std::min(chunkLength, end - address);
        // Starts afresh for every chunk: with retries 3 the tries run at 3, 2 and 1. With 0 or
        // less the first failure already leaves it below 1, so a chunk still gets its one try.
        int countdown = retries;
        for (;;) {
            if (!ReportProgress(progress, countdown, retries, address, texts.text.c_str(),
                                texts.retryText, claim)) {
                return false;
            }
            const bool retry = countdown != retries;
            // The wait gives a late acknowledgement time to arrive, so that the purge below can
            // remove it; a purge at once could miss one still on its way.
            if (retry && texts.acksNameNoAddress) {
                library.Clock().Pause(Milliseconds(library.ReplyTimeoutMs()));
            }
            if (retry || (texts.acksNameNoAddress && address != start)) {
                // A late answer to the last try must not pass for this one's.
                library.Transport().Purge();
            }
            if (tryChunk(address, length)) {
                break;
            }
            --countdown;
            if (countdown <= 0) {
                return false;
            }
        }
    }
    return true;
}

// An empty or reversed range passes even with a null image, since RunTransfer returns before it
// touches the image. `end` may equal 0x10000, as the last address used is end - 1.
bool RangeIsValid(const void* image, int32_t start, int32_t end) {
    if (end <= start) {
        return true;
    }
    return image != nullptr && start >= 0 && end <= kHighestAddressEnd;
}

int32_t ChunkLengthFor(const LibraryState& library, ChunkLengths lengths, int32_t start,
                       int32_t end) {
    // Cutting the chunk to the range makes the extended texts name the real length: a 300-byte
    // extended write on a direct link shows 300, not 1186. An empty range keeps the table value,
    // so the result is never zero.
    const int32_t table = library.Link().direct ? lengths.direct : lengths.other;
    return end > start ? std::min(table, end - start) : table;
}

std::string WithLength(const char* format, int32_t length) {
    char text[64];
    std::snprintf(text, sizeof text, format, length);
    return text;
}

// High byte first: 0x12 in byte 7 and 0x34 in byte 8 give 0x1234. Callers test IsDataReply before
// this, so a reply that fails there is not searched for an address.
int32_t AddressOf(const uint8_t* reply) {
    return reply[7] << 8 | reply[8];
}

// Counts the bytes from index 5 to the end of the data, so a plain reply with 114 bytes of data
// says 119.
int32_t DataLengthOf(const uint8_t* reply) {
    return reply[3] << 8 | reply[4];
}

// The M360 library's wait before a read's reply: the start byte must come in time.
bool WaitForReadReply(LibraryState& library) {
    // Extended reads wait here with every library; plain reads do so only on the M360, and
    // otherwise go straight to ReadPanelReply.
    if (library.Transport().WaitForSTXCHAR(100, 50, library.ReplyTimeoutMs()) <= 0) {
        return false;
    }
    PauseUnlessDirect(library, kModemChunkPause);
    PauseOnSlowLink(library, kSlowReadExtra);
    return true;
}

// The wait before a write's acknowledgement, where the library waits at all.
void WaitForWriteAck(LibraryState& library) {
    // A time-out is not reported from here: the pauses still run, and the read in AckAfterWrite
    // decides whether the chunk went across.
    library.Transport().WaitForSTXCHAR(200, 500, library.ReplyTimeoutMs());
    PauseUnlessDirect(library, kModemChunkPause);
    PauseOnSlowLink(library, kSlowWriteExtra);
}

bool ReadChunk(LibraryState& library, uint8_t* image, int32_t address, int32_t length) {
    const uint8_t request[] = {kKindRead,
                               0x01,
                               0x00,
                               0x05,
                               'E',
                               0x03,
                               static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address & 0xFF),
                               static_cast<uint8_t>(length)};
    if (!SendPayload(library, request, sizeof request)) {
        return false;
    }
    if (library.IsM360() && !WaitForReadReply(library)) {
        return false;
    }
    std::array<uint8_t, kReadReplyLimit + 1> reply{};
    const int32_t count = ReadPanelReply(library, reply.data(), kReadReplyLimit);
    if (count == 0) {
        PauseOnSlowLink(library, kEmptyReplyPause);
        return false;
    }
    // Only a whole reply to this very chunk is stored.
    if (!IsDataReply(reply.data(), count, kReadDataOffset + length - 1) ||
        DataLengthOf(reply.data()) != length + 5 || AddressOf(reply.data()) != address) {
        return false;
    }
    // For a 114-byte chunk the length field is now known to be 119, and the last data byte sits at
    // index 123. The image is indexed by address, so it needs room for `end` bytes even when
    // `start` is high.
    std::memcpy(image + address, reply.data() + kReadDataOffset, static_cast<std::size_t>(length));
    // Libraries other than the M360 pause after the chunk instead of before the reply, and only on
    // a link that is neither direct nor slow. A failed chunk returns before this.
    if (!library.IsM360() && !library.Link().direct && !library.Link().slow) {
        library.Clock().Pause(kModemChunkPause);
    }
    return true;
}

// Gathers one extended read reply: pieces of at most 512 bytes until the frame's own length is
// in, a piece without a start byte ends on the end byte, or a read brings nothing. No piece asks
// for more than the frame still lacks (the expected reply's length before its header is in), so
// no read waits out the inter-byte time-out after the frame's last byte.
int32_t GatherExtendedReply(LibraryState& library, uint8_t* reply, int32_t length) {
    // For a 512-byte chunk `most` is 528 and the first piece asks for 512. With the header in, the
    // length field reads 518, and the second piece asks for 518 + kFrameOverhead - 512 bytes,
    // which ends it with the frame.
    const int32_t most = length + 16;
    int32_t received = 0;
    while (received < most) {
        int32_t want = std::min(most - received, kLargestPiece);
        if (received >= 5 && reply[0] == kFrameStart) {
            want = std::min(want, DataLengthOf(reply) + kFrameOverhead - received);
        } else if (received == 0) {
            want = std::min(want, length + kExtendedReadReplyOverhead);
        }
        const int32_t got = ReadPanelReply(library, reply + received, want);
        // Nothing more came: what is in so far goes back to the caller, whose checks decide
        // whether it is a whole reply.
        if (got == 0) {
            break;
        }
        received += got;
        if (received >= 5 && reply[0] == kFrameStart) {
            if (received >= DataLengthOf(reply) + kFrameOverhead) {
                break;
            }
        } else if (reply[received - 1] == kFrameEnd) {
            break;
        }
    }
    return received;
}

bool ExtendedReadChunk(LibraryState& library, uint8_t* image, int32_t address, int32_t length) {
    const uint8_t request[] = {kKindRead,
                               0x01,
                               0x00,
                               0x06,
                               'G',
                               0x04,
                               static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address & 0xFF),
                               static_cast<uint8_t>(length >> 8),
                               static_cast<uint8_t>(length & 0xFF)};
    if (!SendPayload(library, request, sizeof request)) {
        return false;
    }
    if (!WaitForReadReply(library)) {
        return false;
    }
    std::vector<uint8_t> reply(kExtendedReplyBuffer, 0);
    const int32_t count = GatherExtendedReply(library, reply.data(), length);
    if (count == 0) {
        PauseOnSlowLink(library, kEmptyReplyPause);
        return false;
    }
    if (!IsDataReply(reply.data(), count, kExtendedDataOffset + length - 1) ||
        DataLengthOf(reply.data()) != length + 6 || AddressOf(reply.data()) != address) {
        return false;
    }
    std::memcpy(image + address, reply.data() + kExtendedDataOffset,
                static_cast<std::size_t>(length));
    return true;
}

bool AckAfterWrite(LibraryState& library) {
    std::array<uint8_t, kAckLimit + 1> reply{};
    const int32_t count = ReadPanelReply(library, reply.data(), kAckLimit);
    return !IsReplyFailure(reply.data(), count);
}

bool WriteChunk(LibraryState& library, const uint8_t* image, int32_t address, int32_t length) {
    // The request holds two counts, each covering what follows it: length + 5 from the command
    // letter on, length + 3 from the address on. With 50 bytes of data they are 55 and 53.
    std::vector<uint8_t> request = {kKindCommand,
                                    0x01,
                                    0x00,
                                    static_cast<uint8_t>(length + 5),
                                    'R',
                                    static_cast<uint8_t>(length + 3),
                                    static_cast<uint8_t>(address >> 8),
                                    static_cast<uint8_t>(address & 0xFF),
                                    static_cast<uint8_t>(length)};
    request.insert(request.end(), image + address, image + address + length);
    if (!SendPayload(library, request.data(), static_cast<int32_t>(request.size()))) {
        return false;
    }
    if (library.IsM360()) {
        WaitForWriteAck(library);
        return AckAfterWrite(library);
    }
    // Outside the M360 the acknowledgement is read straight away and the pause comes after it; a
    // refusal skips the pause.
    if (!AckAfterWrite(library)) {
        return false;
    }
    PauseUnlessDirect(library, kModemChunkPause);
    return true;
}

bool ExtendedWriteChunk(LibraryState& library, const uint8_t* image, int32_t address,
                        int32_t length) {
    // Six fixed bytes follow the count field, then the data: a chunk of 1186 bytes gives 1192,
    // sent as 0x04 0xA8.
    const int32_t count = length + 6;
    std::vector<uint8_t> request = {kKindCommand,
                                    0x01,
                                    static_cast<uint8_t>(count >> 8),
                                    static_cast<uint8_t>(count & 0xFF),
                                    'L',
                                    0x00,
                                    static_cast<uint8_t>(address >> 8),
                                    static_cast<uint8_t>(address & 0xFF),
                                    static_cast<uint8_t>(length >> 8),
                                    static_cast<uint8_t>(length & 0xFF)};
    request.insert(request.end(), image + address, image + address + length);
    if (!SendPayload(library, request.data(), static_cast<int32_t>(request.size()))) {
        return false;
    }
    WaitForWriteAck(library);
    return AckAfterWrite(library);
}

}  // namespace

bool RawEEPROMRead(LibraryState& library, uint8_t* image, int32_t start, int32_t end,
                   int32_t retries, ProgressCallback progress) {
    if (!RangeIsValid(image, start, end)) {
        return false;
    }
    const int32_t chunk = ChunkLengthFor(library, kReadChunk, start, end);
    // The lambda borrows the parameters by reference, which holds because RunTransfer calls it
    // only before returning.
    return RunTransfer(library, start, end, retries, progress, chunk, {kReadText, kReadRetryText},
                       [&](int32_t address, int32_t length) {
                           return ReadChunk(library, image, address, length);
                       });
}

bool RawEEPROMExtendedRead(LibraryState& library, uint8_t* image, int32_t start, int32_t end,
                           int32_t retries, ProgressCallback progress) {
    if (!RangeIsValid(image, start, end)) {
        return false;
    }
    const int32_t chunk = ChunkLengthFor(library, kExtendedReadChunk, start, end);
    return RunTransfer(library, start, end, retries, progress, chunk,
                       {WithLength(kExtendedReadText, chunk), kReadRetryText},
                       [&](int32_t address, int32_t length) {
                           return ExtendedReadChunk(library, image, address, length);
                       });
}

bool RawEEPROMWrite(LibraryState& library, const uint8_t* image, int32_t start, int32_t end,
                    int32_t retries, ProgressCallback progress) {
    if (!RangeIsValid(image, start, end)) {
        return false;
    }
    const int32_t chunk = ChunkLengthFor(library, kWriteChunk, start, end);
    // With acksNameNoAddress set, the line is purged ahead of each chunk after the first. The
    // reads leave it false, since they compare the address in the reply.
    return RunTransfer(library, start, end, retries, progress, chunk,
                       {kWriteText, kWriteRetryText, /*acksNameNoAddress=*/true},
                       [&](int32_t address, int32_t length) {
                           return WriteChunk(library, image, address, length);
                       });
}

bool RawEEPROMExtendedWrite(LibraryState& library, const uint8_t* image, int32_t start, int32_t end,
                            int32_t retries, ProgressCallback progress) {
    if (!RangeIsValid(image, start, end)) {
        return false;
    }
    const int32_t chunk = ChunkLengthFor(library, kExtendedWriteChunk, start, end);
    return RunTransfer(library, start, end, retries, progress, chunk,
                       {WithLength(kExtendedWriteText, chunk), kWriteRetryText,
                        /*acksNameNoAddress=*/true},
                       [&](int32_t address, int32_t length) {
                           return ExtendedWriteChunk(library, image, address, length);
                       });
}

}  // namespace corvane::protocol
