/*
 * Records the bytes seen in each direction with their times and renders them as a hex dump with
 * login codes masked. A mutex guards the entries, and readers get copies, so appending can go on
 * while a dump is built. Dump joins the PC's entries into one stream before it looks for codes,
 * because a code may be split over several entries, and then uses a running offset to find each
 * byte's mark again.
 */
#include "tests/panelsim/bytelog.h"

#include <cstdio>

#include "abi/panelauth.h"

namespace corvane::panelsim {

namespace {

// Positions of the PC's stream that carry login codes: the ten characters after the framed
// authentication header, and the text between "G02" ("N02") and the CRC of an M350 (M355) login.
std::vector<bool> SecretPositions(const std::vector<uint8_t>& stream) {
    std::vector<bool> secret(stream.size(), false);
    // Adding to i rather than subtracting from the size keeps streams shorter than three bytes
    // from wrapping the unsigned value.
    for (std::size_t i = 0; i + 3 <= stream.size(); ++i) {
        if (stream[i] == 'D' && stream[i + 1] == 0x0B && stream[i + 2] == 'A') {
            // A code cut off by the end of the stream is still marked as far as it goes.
            for (std::size_t k = i + 3; k < stream.size() && k < i + 3 + PANEL_AUTH_FIELD_LENGTH;
                 ++k) {
                secret[k] = true;
            }
        }
        // Needs a bound of its own, since the loop guarantees just three bytes and this pattern
        // has four.
        if (i + 4 <= stream.size() && stream[i] == 0x02 &&
            (stream[i + 1] == 'G' || stream[i + 1] == 'N') && stream[i + 2] == '0' &&
            stream[i + 3] == '2') {
            // If no ETX follows, end runs to the end of the stream and all the rest is masked.
            std::size_t end = i + 4;
            while (end < stream.size() && stream[end] != 0x03) {
                ++end;
            }
            // Everything up to the ETX, the two CRC characters included (they would narrow a
            // guess down).
            for (std::size_t k = i + 4; k < end; ++k) {
                secret[k] = true;
            }
        }
    }
    return secret;
}

}  // namespace

void ByteLog::Append(Direction direction, std::span<const uint8_t> bytes,
                     std::chrono::steady_clock::time_point at) {
    if (bytes.empty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The bytes are copied, so the caller may reuse its buffer at once.
    entries_.push_back({direction, at, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

std::vector<LogEntry> ByteLog::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<uint8_t> ByteLog::Bytes(Direction direction) const {
    std::lock_guard lock(mutex_);
    std::vector<uint8_t> joined;
    for (const LogEntry& entry : entries_) {
        if (entry.direction == direction) {
            joined.insert(joined.end(), entry.bytes.begin(), entry.bytes.end());
        }
    }
    return joined;
}

void ByteLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::string ByteLog::Dump() const {
    // One snapshot serves both passes; entries added in between would shift the offsets against
    // the marks.
    const std::vector<LogEntry> entries = Entries();
    std::vector<uint8_t> fromPc;
    for (const LogEntry& entry : entries) {
        if (entry.direction == Direction::FromPc) {
            fromPc.insert(fromPc.end(), entry.bytes.begin(), entry.bytes.end());
        }
    }
    const std::vector<bool> secret = SecretPositions(fromPc);
    std::string text;
    std::size_t fromPcOffset = 0;
    // Times are shown relative to the first entry; an empty log has no entries[0] to read.
    const auto start = entries.empty() ? std::chrono::steady_clock::time_point{} : entries[0].at;
    for (const LogEntry& entry : entries) {
        const bool pc = entry.direction == Direction::FromPc;
        char head[48];
        std::snprintf(
            head, sizeof head, "%10lld %s",
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(entry.at - start).count()),
            pc ? "PC>" : "<PC");
        text += head;
        for (std::size_t i = 0; i < entry.bytes.size(); ++i) {
            // A space, two characters and the terminator fill this exactly.
            char hex[4];
            // If the first PC entry has 3 bytes, byte 0 of the second one is looked up at position
            // 3.
            if (pc && secret[fromPcOffset + i]) {
                std::snprintf(hex, sizeof hex, " **");
            } else {
                std::snprintf(hex, sizeof hex, " %02X", entry.bytes[i]);
            }
            text += hex;
        }
        text += '\n';
        // The panel's bytes are not part of the joined stream, so they must not move the offset.
        if (pc) {
            fromPcOffset += entry.bytes.size();
        }
    }
    return text;
}

}  // namespace corvane::panelsim
