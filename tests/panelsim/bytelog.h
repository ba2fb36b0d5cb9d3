// Every byte that crossed the line, in both directions, with the time it crossed.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace corvane::panelsim {

enum class Direction { FromPc, ToPc };

struct LogEntry {
    Direction direction = Direction::FromPc;
    std::chrono::steady_clock::time_point at{};
    std::vector<uint8_t> bytes;
};

// Thread-safe: the simulator appends while a test reads.
class ByteLog {
public:
    void Append(Direction direction, std::span<const uint8_t> bytes,
                std::chrono::steady_clock::time_point at);
    std::vector<LogEntry> Entries() const;
    // All bytes of one direction, joined.
    std::vector<uint8_t> Bytes(Direction direction) const;
    void Clear();

    // One line per entry: milliseconds since the first entry, "PC>" or "<PC", the bytes in
    // hexadecimal. The codes of an authentication (framed or text) print as "**": a log file
    // never holds them.
    std::string Dump() const;

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace corvane::panelsim
