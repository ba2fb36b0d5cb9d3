// A LineOutput for tests: keeps what a peer sent, paused and dropped.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/panelsim/peer.h"

namespace corvane::panelsim {

// Joins the bytes of successive sends in one buffer and keeps pauses and drops apart, so where a
// pause fell among the bytes is not recorded.
class RecordingLine final : public LineOutput {
public:
    void Send(std::span<const uint8_t> bytes) override {
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    void Pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }
    // Only counted: bytes sent after a drop are still recorded.
    void Drop() override { ++drops; }

    // The swap leaves `sent` empty, so the next call returns only newer bytes; `pauses` and
    // `drops` stay untouched.
    std::vector<uint8_t> Take() {
        std::vector<uint8_t> out;
        out.swap(sent);
        return out;
    }
    std::string TakeText() {
        const std::vector<uint8_t> bytes = Take();
        return std::string(bytes.begin(), bytes.end());
    }

    std::vector<uint8_t> sent;
    std::vector<std::chrono::milliseconds> pauses;
    int drops = 0;
};

}  // namespace corvane::panelsim
