// The PC's status frame for a received block and the piece-wise gathering of one reply frame,
// shared by the block reads.
#pragma once

#include <cstdint>

#include "protocol/commslayer.h"

namespace corvane::protocol {

inline constexpr uint8_t kBlockAccepted = 0x00;
inline constexpr uint8_t kBlockRejected = 0x90;

// How a library reads a piece of a reply from its transport.
enum class PieceReader {
    PanelResponse,  // ReadVelaSeriesPanelResponse
    PlainRead,      // Read
};

// Sends the status frame (kind 0, the counter, length 1, the status); the result is not looked at.
void SendReplyStatus(ICommsLayer& comms, bool direct, uint8_t status, int counter);

struct GatheredReply {
    int32_t length = 0;     // bytes gathered into the reply buffer
    int32_t lastPiece = 0;  // count of the last piece read
};

// Reads one reply frame into `reply` (cleared first, `limit` bytes), piece by piece: 4 bytes,
// then at most 50 a piece. Once the start byte and the length field are in, the frame's length
// decides where the reply ends, so an end-byte value among the data does not end it; a reply
// without a start byte ends at a piece whose last byte is the end byte. Never gathers more than
// `limit` bytes; an empty piece ends the gathering.
GatheredReply GatherReplyInPieces(ICommsLayer& comms, PieceReader reader, uint8_t* reply,
                                  int32_t limit);

}  // namespace corvane::protocol
