/*
 * Answers a received block with a small status frame and collects one reply from a transport that
 * may hand it over in parts. The gathering loop calls ExpectedLength twice a round: before the
 * read to keep from asking past the frame, and after it to see whether the frame is whole. Both
 * functions work through ICommsLayer and keep nothing between calls.
 */
#include "protocol/blockreply.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "protocol/panelframe.h"

namespace corvane::protocol {

namespace {

constexpr int32_t kFirstPiece = 4;
constexpr int32_t kLargestPiece = 50;
constexpr int32_t kLengthFieldEnd = 5;

// The whole frame's size once its header is in, else 0.
int32_t ExpectedLength(const uint8_t* reply, int32_t gathered) {
    if (gathered < kLengthFieldEnd || reply[0] != kFrameStart) {
        return 0;
    }
    // Bytes 3 and 4 hold the length field, high byte first: 0x01 0x2C means 300, plus the
    // overhead.
    return (reply[3] << 8 | reply[4]) + kFrameOverhead;
}

}  // namespace

void SendReplyStatus(ICommsLayer& comms, bool direct, uint8_t status, int counter) {
    const uint8_t payload[] = {kKindAcknowledgement, static_cast<uint8_t>(counter), 0x00, 0x01,
                               status};
    int32_t written = 0;
    SendPanelFrame(payload, sizeof payload, comms, &written, direct);
}

GatheredReply GatherReplyInPieces(ICommsLayer& comms, PieceReader reader, uint8_t* reply,
                                  int32_t limit) {
    GatheredReply result;
    if (reply == nullptr || limit <= 0) {
        return result;
    }
    std::memset(reply, 0, static_cast<std::size_t>(limit));
    std::array<uint8_t, kLargestPiece> piece{};
    int32_t remaining = limit;
    while (remaining > 0) {
        piece.fill(0);
        int32_t asked = result.length == 0 ? std::min(kFirstPiece, remaining)
                                           : std::min(remaining, kLargestPiece);
        // After a first piece of 4 bytes the low length byte is not in yet, so this gives 0 and
        // the second piece may ask for 50.
        const int32_t expected = ExpectedLength(reply, result.length);
        if (expected > result.length) {
            asked = std::min(asked, expected - result.length);
        }
        int32_t count = 0;
        if (reader == PieceReader::PanelResponse) {
            comms.ReadVelaSeriesPanelResponse(piece.data(), &count, asked);
        } else {
            comms.Read(piece.data(), asked, &count);
        }
        // Keeps the copy inside both buffers whatever count the transport reports.
        count = std::clamp(count, 0, asked);
        result.lastPiece = count;
        if (count == 0) {
            break;
        }
        std::memcpy(reply + result.length, piece.data(), static_cast<std::size_t>(count));
        result.length += count;
        remaining -= count;

        const int32_t frame = ExpectedLength(reply, result.length);
        if (frame > 0) {
            if (result.length >= frame) {
                break;
            }
        } else if (reply[0] != kFrameStart && piece[count - 1] == kFrameEnd) {
            break;
        }
    }
    return result;
}

}  // namespace corvane::protocol
