// Fuzz target for the reading of M355 replies: the reply reader and the parsers of what it cuts
// out must stay inside their inputs whatever a panel sends, in any chunking.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/qorm355/m355wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace corvane::protocol::m355;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the size of the arriving chunks.
    const std::size_t chunk = 1 + data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    ReplyReader reader;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t taken = 0;
        const auto reply = reader.Feed(bytes.substr(at, chunk), &taken);
        at += taken;
        if (reply && reply->kind == Reply::Kind::Frame) {
            ParseLogin(reply->text);
            ParseIdentity(reply->text);
            ParseArm(reply->text);
            ParseBypass(reply->text);
            ParseRead(reply->text, 0x82, kChunkBytes);
        }
    }
    return 0;
}
