// A scripted transport: replies arrive as chunks, each read takes at most one chunk (or part of
// it); writes and the other calls are recorded.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "protocol/commslayer.h"

namespace corvane::protocol::testing {

using Bytes = std::vector<uint8_t>;

// The three read calls draw on one queue, chunks, through Take, so a test scripts replies in the
// order they are to be read, whichever call reads them. SetCommTimeouts and GetPortHandle leave no
// entry in calls.
class FakeTransport final : public ICommsLayer {
public:
    struct WriteCall {
        Bytes data;
        int32_t third;
        uint8_t fourth;
    };

    int32_t connectResult = 0;
    int32_t connects = 0;
    int32_t purges = 0;
    // When set, every write delivers only this many bytes.
    int32_t writeLimit = -1;
    std::vector<WriteCall> writes;
    std::deque<Bytes> chunks;
    // Take adds one entry to each list, so equal indexes belong to the same read.
    std::vector<int32_t> asked;  // the most bytes asked for by each read
    std::vector<int32_t> got;    // and what each read brought
    std::vector<std::string> calls;

    // An empty chunk is a usable script step: the waits report data, and the read then brings 0
    // bytes and removes it.
    void Arrive(Bytes chunk) { chunks.push_back(std::move(chunk)); }

    int32_t Connect(const char*, int32_t, uint8_t, int32_t) override {
        calls.push_back("Connect");
        ++connects;
        return connectResult;
    }
    bool Disconnect() override {
        calls.push_back("Disconnect");
        return true;
    }
    int32_t Write(const void* data, int32_t length, int32_t third, uint8_t fourth) override {
        calls.push_back("Write");
        const auto* bytes = static_cast<const uint8_t*>(data);
        writes.push_back({Bytes(bytes, bytes + length), third, fourth});
        // The limit changes only the result. With a limit of 3, a write of 8 bytes returns 3, yet
        // all 8 are recorded. A limit of 0 counts as set; a negative one means none.
        return writeLimit >= 0 && writeLimit < length ? writeLimit : length;
    }
    int32_t Read(void* buffer, int32_t max, int32_t* count) override {
        calls.push_back("Read");
        *count = Take(static_cast<uint8_t*>(buffer), max);
        return *count;
    }
    // Only counted: chunks already queued survive a purge.
    void Purge() override {
        calls.push_back("Purge");
        ++purges;
    }
    int32_t WaitForRXCHAR(int32_t, int32_t, int32_t) override {
        calls.push_back("WaitForRXCHAR");
        return chunks.empty() ? 0 : 1;
    }
    // Answers at once and does not look for the character in the queued bytes.
    int32_t WaitForSTXCHAR(int32_t, int32_t, int32_t) override {
        calls.push_back("WaitForSTXCHAR");
        return chunks.empty() ? 0 : 1;
    }
    bool SetCommTimeouts(CommTimeouts) override { return true; }
    int32_t GetPortHandle(intptr_t* handle) override {
        *handle = -1;
        return 0;
    }
    // One byte is held back for the terminator, which is written even when nothing arrived, so max
    // must be at least 1.
    void ReadModemResponse(char* buffer, int32_t* count, int32_t max) override {
        calls.push_back("ReadModemResponse");
        *count = Take(reinterpret_cast<uint8_t*>(buffer), max - 1);
        buffer[*count] = '\0';
    }
    void ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count, int32_t max) override {
        calls.push_back("ReadVelaSeriesPanelResponse");
        *count = Take(buffer, max);
    }

    Bytes AllWritten() const {
        Bytes all;
        for (const auto& call : writes) {
            all.insert(all.end(), call.data.begin(), call.data.end());
        }
        return all;
    }

private:
    int32_t Take(uint8_t* buffer, int32_t max) {
        asked.push_back(max);
        // Negative sizes must stop here, before the cast below would turn them into huge unsigned
        // ones.
        if (chunks.empty() || max <= 0) {
            got.push_back(0);
            return 0;
        }
        Bytes& chunk = chunks.front();
        const auto n = std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(max));
        std::memcpy(buffer, chunk.data(), n);
        // The rest stays at the front: a chunk of 10 read with max 4 leaves 6, and the next read
        // brings at most those 6, never bytes of the following chunk.
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        if (chunk.empty()) {
            chunks.pop_front();
        }
        got.push_back(static_cast<int32_t>(n));
        return static_cast<int32_t>(n);
    }
};

}  // namespace corvane::protocol::testing
