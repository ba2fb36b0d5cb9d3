/*
 * Builds the framed messages the simulated panel sends and cuts those it receives out of a raw
 * byte stream. Both directions share ComputeCheckBytes, which covers the payload without the start
 * byte, check bytes and end byte. BuildAck and the three-part BuildFrame go through the plain
 * BuildFrame, so the wire layout has one home. FrameReader keeps unfinished bytes in buffer_
 * between calls of Feed and gives out a frame once it is complete and its check bytes agree.
 */
#include "tests/panelsim/framecodec.h"

#include <algorithm>

namespace corvane::panelsim {

namespace {

constexpr std::size_t kSumBlock = 21;
constexpr std::size_t kHeaderSize = 5;  // start byte, kind, second byte, two length bytes
constexpr std::size_t kTrailerSize = 3;

// Keeps the remainder modulo 255, since 256 leaves 1. One pass may leave more than a byte, so
// ComputeCheckBytes folds once more at the end. For the payload 02 01 00 03 44 01 4B, s1 is 405
// (0x195) and gives 0x96; s2 is 2353 (0x931) and gives 0x3A.
uint32_t Fold(uint32_t sum) {
    return (sum & 0xFF) + (sum >> 8);
}

}  // namespace

CheckBytes ComputeCheckBytes(std::span<const uint8_t> payload) {
    uint32_t s1 = 255;
    uint32_t s2 = 255;
    std::size_t index = 0;
    while (index < payload.size()) {
        const std::size_t block = std::min(kSumBlock, payload.size() - index);
        for (std::size_t i = 0; i < block; ++i) {
            s1 += payload[index + i];
            s2 += s1;
        }
        index += block;
        s1 = Fold(s1);
        s2 = Fold(s2);
    }
    return {static_cast<uint8_t>(s1 + (s1 >> 8)), static_cast<uint8_t>(s2 + (s2 >> 8))};
}

std::vector<uint8_t> BuildFrame(std::span<const uint8_t> payload) {
    const CheckBytes check = ComputeCheckBytes(payload);
    std::vector<uint8_t> frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(kFrameStart);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(check.first);
    frame.push_back(check.second);
    frame.push_back(kFrameEnd);
    return frame;
}

std::vector<uint8_t> BuildFrame(uint8_t kind, uint8_t second, std::span<const uint8_t> data) {
    std::vector<uint8_t> payload;
    payload.reserve(data.size() + 4);
    payload.push_back(kind);
    payload.push_back(second);
    payload.push_back(static_cast<uint8_t>(data.size() >> 8));
    payload.push_back(static_cast<uint8_t>(data.size() & 0xFF));
    payload.insert(payload.end(), data.begin(), data.end());
    return BuildFrame(payload);
}

std::vector<uint8_t> BuildAck(uint8_t status, uint8_t second) {
    const uint8_t data[] = {status};
    return BuildFrame(kKindAck, second, data);
}

void ResealFrame(std::vector<uint8_t>& frame) {
    // Below 8 bytes there is no complete frame, and size() - 4 could wrap round.
    if (frame.size() < kHeaderSize + kTrailerSize) {
        return;
    }
    const auto payload = std::span(frame).subspan(1, frame.size() - 4);
    const CheckBytes check = ComputeCheckBytes(payload);
    frame[frame.size() - 3] = check.first;
    frame[frame.size() - 2] = check.second;
}

std::vector<Frame> FrameReader::Feed(std::span<const uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    std::vector<Frame> frames;
    std::size_t pos = 0;
    while (true) {
        while (pos < buffer_.size() && buffer_[pos] != kFrameStart) {
            ++pos;
        }
        const std::size_t available = buffer_.size() - pos;
        if (available < kHeaderSize) {
            break;
        }
        const std::size_t length = (std::size_t{buffer_[pos + 3]} << 8) | buffer_[pos + 4];
        // Rejected at once: waiting for the bytes of a spoiled length would hold back the good
        // frames behind it.
        if (length + 4 > kMaxPayload) {
            ++rejected_;
            ++pos;
            continue;
        }
        const std::size_t total = kHeaderSize + length + kTrailerSize;
        if (available < total) {
            break;
        }
        const auto payload = std::span(buffer_).subspan(pos + 1, length + 4);
        const CheckBytes check = ComputeCheckBytes(payload);
        if (buffer_[pos + total - 1] != kFrameEnd || check.first != buffer_[pos + length + 5] ||
            check.second != buffer_[pos + length + 6]) {
            ++rejected_;
            // Moves on by one byte, because the length itself may be wrong and a real frame may
            // begin inside the span.
            ++pos;
            continue;
        }
        Frame frame;
        frame.kind = buffer_[pos + 1];
        frame.second = buffer_[pos + 2];
        frame.data.assign(
            buffer_.begin() + static_cast<std::ptrdiff_t>(pos + kHeaderSize),
            buffer_.begin() + static_cast<std::ptrdiff_t>(pos + kHeaderSize + length));
        frames.push_back(std::move(frame));
        pos += total;
    }
    // What stays is empty or begins with a start byte, which gives InFrame its meaning.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
    return frames;
}

}  // namespace corvane::panelsim
