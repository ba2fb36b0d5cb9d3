// The V-family and M360 frame: the check of a received frame and the piece-wise gathering of a
// reply must stay inside their buffers whatever arrives, in any chunks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzzline.h"
#include "protocol/blockreply.h"
#include "protocol/panelframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace corvane;
    using namespace corvane::protocol;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the reader and the size of the arriving chunks.
    const auto reader = (data[0] & 1) != 0 ? PieceReader::PanelResponse : PieceReader::PlainRead;
    const std::size_t chunk = 1 + (data[0] >> 1);
    std::deque<fuzz::Bytes> chunks;
    for (std::size_t at = 1; at < size; at += chunk) {
        chunks.emplace_back(data + at, data + std::min(size, at + chunk));
    }
    fuzz::FuzzLine comms(std::move(chunks));
    // The largest reply a block read gathers: a whole frame of the largest payload.
    std::vector<uint8_t> reply(kMaxPayload + kFrameOverhead);
    const auto limit = static_cast<int32_t>(reply.size());
    const GatheredReply gathered = GatherReplyInPieces(comms, reader, reply.data(), limit);
    if (VerifyPanelFrame(reply.data(), static_cast<unsigned>(gathered.length)) == kFrameSound) {
        GetFrameStatus(reply.data());
        ReceivedFrameSize(reply.data(), gathered.length);
    }
    // The input as one received frame, in a buffer of its own size.
    const std::vector<uint8_t> frame(data + 1, data + size);
    if (VerifyPanelFrame(frame.data(), static_cast<unsigned>(frame.size())) == kFrameSound) {
        GetFrameStatus(frame.data());
        ReceivedFrameSize(frame.data(), static_cast<int32_t>(frame.size()));
    }
    return 0;
}
