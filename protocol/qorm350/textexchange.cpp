/*
 * Holds the steps of a panel exchange: building and writing a frame, the pause before a reply, and
 * reading the reply as a frame or a single byte. Bytes that do not come show as a short or empty
 * result for the caller to judge.
 */
#include "protocol/qorm350/textexchange.h"

#include <algorithm>
#include <cstring>

#include "protocol/textframe.h"

namespace corvane::protocol::m350 {

namespace {

constexpr int32_t kFrameWriteThird = 50;

}  // namespace

bool SendTextFrame(ICommsLayer& transport, std::string_view text) {
    const std::string frame = BuildTextFrame(text);
    const auto length = static_cast<int32_t>(frame.size());
    return transport.Write(frame.data(), length, kFrameWriteThird, 0) == length;
}

platform::Milliseconds ReplyDelayFor(int n) {
    // Multiplying before dividing keeps the precision: 5 gives 166 + 500 = 666 ms.
    return platform::Milliseconds(n * 100 / 3 + 500);
}

void ReplyDelay(platform::Clock& clock, int n) {
    clock.Pause(ReplyDelayFor(n));
}

std::string_view Reply::Text() const {
    return ReplyText(bytes.data(), count);
}

Reply ReadReply(ICommsLayer& transport, int32_t max, int32_t frameLength) {
    Reply reply;
    reply.bytes.assign(static_cast<std::size_t>(std::max(max, 0)) + 1, '\0');
    char* bytes = reply.bytes.data();
    auto readPiece = [&](int32_t offset, int32_t want) {
        int32_t count = 0;
        transport.Read(bytes + offset, want, &count);
        // Keeps a count outside 0 to `want` from moving the next offset out of the buffer.
        return std::clamp(count, 0, want);
    };
    int32_t count = max > 0 ? readPiece(0, std::clamp(frameLength, 1, max)) : 0;
    // The rest of a frame that came in more than one burst, or bytes ahead of its STX.
    while (count > 0 && count < max && bytes[count - 1] != kEtx) {
        const char* stx = static_cast<const char*>(std::memchr(bytes, kStx, count));
        const int32_t end = stx != nullptr ? static_cast<int32_t>(stx - bytes) + frameLength : max;
        // With a frame of 8, a limit of 15 and two stray bytes ahead of STX, the first 8 bytes
        // leave the frame's end at 10, so 2 more are asked for. count + 1 makes the request at
        // least one byte.
        const int32_t want = std::min(max, std::max(end, count + 1)) - count;
        const int32_t more = readPiece(count, want);
        if (more == 0) {
            break;
        }
        count += more;
    }
    reply.count = count;
    reply.bytes.resize(static_cast<std::size_t>(reply.count));
    return reply;
}

std::optional<char> ReadByte(ICommsLayer& transport) {
    char byte = 0;
    int32_t count = 0;
    transport.Read(&byte, 1, &count);
    if (count <= 0) {
        return std::nullopt;
    }
    return byte;
}

}  // namespace corvane::protocol::m350
