// The steps every M350 exchange is made of: write a text frame, pause for the reply, read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform/clock.h"
#include "protocol/commslayer.h"

namespace corvane::protocol::m350 {

// Writes the frame of `text` (Write(frame, n + 4, 50, 0)); true when every byte went out.
bool SendTextFrame(ICommsLayer& transport, std::string_view text);

// The pause before certain replies: n x 100 / 3 + 500 ms (integer division).
platform::Milliseconds ReplyDelayFor(int n);
void ReplyDelay(platform::Clock& clock, int n);

// Reads a reply of at most `max` bytes into a cleared buffer, expecting a frame of `frameLength`
// bytes: it asks for that much, and for more only while the bytes in hand do not end on ETX (a
// frame that came in bursts, or bytes ahead of its STX), so a whole frame is never followed by a
// wait for bytes that do not come. `count` is what arrived; `text` what of it precedes a NUL.
struct Reply {
    int32_t count = 0;
    std::string bytes;
    std::string_view Text() const;
};
Reply ReadReply(ICommsLayer& transport, int32_t max, int32_t frameLength);

// One byte read into a cleared byte; nothing when none came.
std::optional<char> ReadByte(ICommsLayer& transport);

// The two numbers of WaitForRXCHAR that most replies use.
inline constexpr int32_t kWaitA = 100;
inline constexpr int32_t kWaitB = 50;

}  // namespace corvane::protocol::m350
