// Builders for raw event-log bytes, so a test reads as the records it holds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvane::eventlog::testing {

using Bytes = std::vector<uint8_t>;

// A dated panel record: year after 2000, month, day, hour, minute, second, code, then bytes 7, 8.
inline Bytes Dated(uint8_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                   uint8_t second, uint8_t code, uint8_t byte7 = 0, uint8_t byte8 = 0) {
    return {year, month, day, hour, minute, second, code, byte7, byte8};
}

// A counter panel record whose gap to the next older event is `gapSeconds`.
inline Bytes Counter(int64_t gapSeconds, uint8_t code, uint8_t paramA = 0, uint8_t paramB = 0) {
    const auto page = static_cast<uint8_t>(gapSeconds / 64800);
    const auto counter = static_cast<uint16_t>(gapSeconds % 64800);
    return {page,
            static_cast<uint8_t>(counter >> 8),
            static_cast<uint8_t>(counter & 0xFF),
            code,
            paramA,
            paramB};
}

// A door access record.
inline Bytes Access(uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second,
                    uint8_t code, uint32_t card = 0) {
    return {second,
            minute,
            hour,
            day,
            month,
            code,
            static_cast<uint8_t>(card >> 24),
            static_cast<uint8_t>(card >> 16),
            static_cast<uint8_t>(card >> 8),
            static_cast<uint8_t>(card)};
}

inline Bytes Join(std::initializer_list<Bytes> records) {
    Bytes all;
    for (const Bytes& record : records) {
        all.insert(all.end(), record.begin(), record.end());
    }
    return all;
}

// `bytes` followed by zeros up to `size` bytes, as a reader leaves a buffer.
inline Bytes Padded(Bytes bytes, std::size_t size, uint8_t fill = 0) {
    bytes.resize(size, fill);
    return bytes;
}

}  // namespace corvane::eventlog::testing
