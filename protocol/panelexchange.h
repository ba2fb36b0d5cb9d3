// The small steps every exchange of the framed panels is made of: reading a reply the library's
// way, telling a usable reply from a bad one, and the pauses that only a modem link takes.
#pragma once

#include <cstdint>

#include "common/platform/clock.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

// One reply frame of at most `max` bytes into `buffer` (which holds at least `max` bytes), read
// frame-wise in the V family and with plain reads in the M360 library: the header, then what the
// length field says is missing, over as many reads as the frame's bursts need. Bytes that do not
// open a frame are answered as one read of `max` bytes brings them. Answers the count, never
// above `max`.
int32_t ReadPanelReply(LibraryState& library, uint8_t* buffer, int32_t max);
// A plain read of at most `max` bytes, whatever the library.
int32_t ReadPlainReply(LibraryState& library, uint8_t* buffer, int32_t max);

// A data reply that verifies and carries reply byte `lastOffset` among its data.
bool IsDataReply(const uint8_t* reply, int32_t count, int32_t lastOffset);
// An acknowledgement that verifies, with status 0.
bool IsAcceptedAck(const uint8_t* reply, int32_t count);

// Pauses on a link that is not direct only.
void PauseUnlessDirect(LibraryState& library, platform::Milliseconds duration);
// Pauses on a slow link only.
void PauseOnSlowLink(LibraryState& library, platform::Milliseconds duration);

// Sends the payload; true when the whole frame was written.
bool SendPayload(LibraryState& library, const uint8_t* payload, int32_t length);

// The value of a BCD byte (0x59 is 59). Raises ProtocolError when a digit is not decimal.
int FromBcd(uint8_t value);
// 0 to 99 as BCD.
uint8_t ToBcd(int value);

}  // namespace corvane::protocol
