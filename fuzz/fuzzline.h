// A transport that plays a fuzz input as the peer's answers. The input is a run of chunks, each a
// length byte and that many bytes; every read takes at most one chunk. With `frames` set each
// chunk arrives wrapped in a sound V-family frame, so the fuzzer reaches the reply parsers past
// the check bytes. Thread-safe: a keep-alive thread may read beside the caller.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "protocol/commslayer.h"
#include "protocol/panelframe.h"

namespace corvane::fuzz {

using Bytes = std::vector<uint8_t>;

// Splits `data` into length-prefixed chunks; a last chunk shorter than its length byte says is
// taken as it is.
inline std::deque<Bytes> Chunks(const uint8_t* data, std::size_t size, bool frames) {
    std::deque<Bytes> chunks;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        Bytes chunk(data + at + 1, data + at + 1 + length);
        at += 1 + length;
        if (frames && !chunk.empty()) {
            chunk = protocol::BuildPanelFrame(chunk.data(), static_cast<int32_t>(chunk.size()));
        }
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

class FuzzLine final : public protocol::ICommsLayer {
public:
    explicit FuzzLine(std::deque<Bytes> chunks) : chunks_(std::move(chunks)) {}

    int32_t Connect(const char*, int32_t, uint8_t, int32_t) override { return 0; }
    bool Disconnect() override { return true; }
    int32_t Write(const void*, int32_t length, int32_t, uint8_t) override { return length; }
    int32_t Read(void* buffer, int32_t max, int32_t* count) override {
        *count = Take(static_cast<uint8_t*>(buffer), max);
        return *count;
    }
    void Purge() override {}
    int32_t WaitForRXCHAR(int32_t, int32_t, int32_t) override { return Waiting(); }
    int32_t WaitForSTXCHAR(int32_t, int32_t, int32_t) override { return Waiting(); }
    bool SetCommTimeouts(protocol::CommTimeouts) override { return true; }
    int32_t GetPortHandle(intptr_t* handle) override {
        *handle = -1;
        return 0;
    }
    void ReadModemResponse(char* buffer, int32_t* count, int32_t max) override {
        *count = Take(reinterpret_cast<uint8_t*>(buffer), max - 1);
        buffer[*count] = '\0';
    }
    void ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count, int32_t max) override {
        *count = Take(buffer, max);
    }

private:
    int32_t Waiting() {
        const std::lock_guard lock(mutex_);
        return chunks_.empty() ? 0 : 1;
    }
    int32_t Take(uint8_t* buffer, int32_t max) {
        const std::lock_guard lock(mutex_);
        if (chunks_.empty() || max <= 0) {
            return 0;
        }
        Bytes& chunk = chunks_.front();
        const auto n = std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(max));
        if (n > 0) {
            std::memcpy(buffer, chunk.data(), n);
        }
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        if (chunk.empty()) {
            chunks_.pop_front();
        }
        return static_cast<int32_t>(n);
    }

    std::mutex mutex_;
    std::deque<Bytes> chunks_;
};

}  // namespace corvane::fuzz
