// The framed byte protocol of the V-family and M360 panels, as the panel reads and writes it:
// start byte, payload (kind, second byte, big-endian data length, data), two check bytes, end byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane::panelsim {

inline constexpr uint8_t kFrameStart = 0x58;
inline constexpr uint8_t kFrameEnd = 0x5A;
inline constexpr std::size_t kMaxPayload = 1200;

inline constexpr uint8_t kKindAck = 0x00;
inline constexpr uint8_t kKindWrite = 0x02;
inline constexpr uint8_t kKindRead = 0x04;
inline constexpr uint8_t kKindMoreFollows = 0x06;

struct CheckBytes {
    uint8_t first = 0;
    uint8_t second = 0;
    bool operator==(const CheckBytes&) const = default;
};

// The two check bytes over a payload: block-wise sums seeded with 255.
CheckBytes ComputeCheckBytes(std::span<const uint8_t> payload);

// A whole frame around `payload`.
std::vector<uint8_t> BuildFrame(std::span<const uint8_t> payload);

// A frame from its parts; the length field is the size of `data`.
std::vector<uint8_t> BuildFrame(uint8_t kind, uint8_t second, std::span<const uint8_t> data);

// An acknowledgement carrying `status` (9 bytes).
std::vector<uint8_t> BuildAck(uint8_t status, uint8_t second = 0x01);

// Recomputes the check bytes of a whole frame in place (after a test changed its data).
void ResealFrame(std::vector<uint8_t>& frame);

// A frame as received, split into its parts.
struct Frame {
    uint8_t kind = 0;
    uint8_t second = 0;
    std::vector<uint8_t> data;

    uint8_t DataAt(std::size_t index) const { return index < data.size() ? data[index] : 0; }
};

// Cuts frames out of a byte stream fed in any chunks: the frames found are the same however
// the bytes are split. Bytes before a start byte are skipped; a frame with a bad end byte, bad
// check bytes or an impossible length is dropped, counted, and the scan resumes after its start
// byte, so one damaged frame cannot swallow the next.
class FrameReader {
public:
    std::vector<Frame> Feed(std::span<const uint8_t> bytes);

    // Drops a partial frame (the line went quiet in the middle of one).
    void Reset() { buffer_.clear(); }
    bool InFrame() const { return !buffer_.empty(); }
    int RejectedFrames() const { return rejected_; }

private:
    std::vector<uint8_t> buffer_;
    int rejected_ = 0;
};

}  // namespace corvane::panelsim
