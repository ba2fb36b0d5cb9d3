// The frame of the V-family and M360 protocol: start byte 0x58, the payload (kind, second byte,
// big-endian length L, L data bytes), two check bytes over the payload, end byte 0x5A.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/platform/clock.h"
#include "protocol/commslayer.h"

namespace corvane::protocol {

inline constexpr uint8_t kFrameStart = 0x58;
inline constexpr uint8_t kFrameEnd = 0x5A;
inline constexpr int32_t kMaxPayload = 1200;
// Start byte, two check bytes and end byte around the payload.
inline constexpr int32_t kFrameWrapping = 4;
// A frame is L + 8 bytes: the wrapping, kind, second byte and the two length bytes.
inline constexpr int32_t kFrameOverhead = 8;
inline constexpr uint8_t kKindAcknowledgement = 0x00;
inline constexpr uint8_t kKindCommand = 0x02;
inline constexpr uint8_t kKindRead = 0x04;

// Results of VerifyPanelFrame.
enum FrameFault : int {
    kFrameSound = 0,
    kFrameShort = 1,     // shorter than its length field says
    kFrameEmpty = 2,     // fewer than 8 bytes
    kFrameBadCheck = 4,  // check bytes wrong
    kFrameNoStart = 5,   // no start byte
    kFrameNoEnd = 6,     // no end byte
};

struct CheckBytes {
    uint8_t first = 0;
    uint8_t second = 0;
    bool operator==(const CheckBytes&) const = default;
};

// The panel's Fletcher-16 variant: both sums start at 255, bytes are summed in blocks of 21 and
// each sum is folded once after every block.
CheckBytes ComputeCheckBytes(const uint8_t* data, std::size_t length);

// Check bytes of data[offset] .. data[offset + length - 1]; false without touching the outputs
// when length <= 0, offset < 0, offset > length or a pointer is null.
bool GenerateCRC(const uint8_t* data, int32_t offset, int32_t length, uint8_t* check1,
                 uint8_t* check2);
// True when check[0], check[1] are the check bytes of data[0 .. length - 1] (0, 0 for
// length <= 0).
bool CheckCRC(const uint8_t* data, int32_t length, const uint8_t* check);

// The whole frame around a payload of 1 to 1200 bytes; empty for any other length.
std::vector<uint8_t> BuildPanelFrame(const uint8_t* payload, int32_t length);

// Frames the payload and writes it; stores the bytes written in `written` (when not null). True
// when the whole frame went out. A payload outside 1 to 1200 bytes writes nothing.
bool SendPanelFrame(const uint8_t* payload, int32_t length, ICommsLayer& comms, int32_t* written,
                    bool direct);

// Sends the payload [begin, end) and waits for an acknowledgement with status 0. On a link that
// is not direct it pauses 1200 ms before reading.
bool SendFrameAndWaitAck(const uint8_t* begin, const uint8_t* end, ICommsLayer& comms, bool direct,
                         int32_t replyTimeout, platform::Clock& clock);

// Checks a received frame of `count` bytes; a FrameFault. Bytes after the end byte are ignored.
int VerifyPanelFrame(const uint8_t* frame, unsigned count);

// -1 for a data reply (kind not 0), otherwise the acknowledgement's status byte.
int GetFrameStatus(const uint8_t* frame);

// The bytes of a verified frame among `received`: its length field plus the overhead, never more
// than arrived. Bytes gathered after the frame's end do not count.
int32_t ReceivedFrameSize(const uint8_t* frame, int32_t received);

}  // namespace corvane::protocol
