#include "protocol/qorm350/textexchange.h"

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
    return platform::Milliseconds(n * 100 / 3 + 500);
}

void ReplyDelay(platform::Clock& clock, int n) {
    clock.Pause(ReplyDelayFor(n));
}

std::string_view Reply::Text() const {
    return ReplyText(bytes.data(), count);
}

Reply ReadReply(ICommsLayer& transport, int32_t max) {
    Reply reply;
    reply.bytes.assign(static_cast<std::size_t>(max) + 1, '\0');
    int32_t count = 0;
    transport.Read(reply.bytes.data(), max, &count);
    reply.count = count < 0 ? 0 : (count > max ? max : count);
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
