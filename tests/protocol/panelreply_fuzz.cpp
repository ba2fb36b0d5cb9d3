// Fuzz target for the reading of panel replies: frame verification and the piece-wise gathering
// must stay inside their buffers whatever a panel sends.
#include <cstddef>
#include <cstdint>

#include "faketransport.h"
#include "protocol/blockreply.h"
#include "protocol/panelframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace corvane::protocol;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the reader and the size of the arriving chunks.
    const auto reader = (data[0] & 1) != 0 ? PieceReader::PanelResponse : PieceReader::PlainRead;
    const std::size_t chunk = 1 + (data[0] >> 1);
    testing::FakeTransport comms;
    for (std::size_t at = 1; at < size; at += chunk) {
        const std::size_t end = std::min(size, at + chunk);
        comms.Arrive(testing::Bytes(data + at, data + end));
    }
    uint8_t reply[256];
    const GatheredReply gathered = GatherReplyInPieces(comms, reader, reply, 255);
    if (VerifyPanelFrame(reply, static_cast<unsigned>(gathered.length)) == kFrameSound) {
        GetFrameStatus(reply);
    }
    VerifyPanelFrame(data, static_cast<unsigned>(size));
    return 0;
}
