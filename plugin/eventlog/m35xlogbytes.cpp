/*
 * Packs the panel's event-log input two entries to a byte, low half first, after reducing each
 * entry to a value from 0 to 15 so that the halves cannot overlap.
 */
#include "plugin/eventlog/m35xlogbytes.h"

namespace corvane::eventlog {

namespace {

uint8_t HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') {
        return uint8_t(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return uint8_t(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return uint8_t(c - 'a' + 10);
    }
    return 0;
}

uint8_t LeadingDigit(uint8_t value) {
    // A byte needs one shift at most: 0xF3 becomes 15.
    while (value > 15) {
        value = uint8_t(value >> 4);
    }
    return value;
}

}  // namespace

std::vector<uint8_t> JoinM350LogCharacters(std::span<const uint8_t> characters) {
    std::vector<uint8_t> bytes(characters.size() / 2);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // The low half arrives first: the characters '3' and 'A' give 0xA3.
        bytes[k] = uint8_t(HexValue(characters[2 * k + 1]) << 4 | HexValue(characters[2 * k]));
    }
    return bytes;
}

std::vector<uint8_t> JoinM355LogNibbles(std::span<const uint8_t> entries) {
    std::vector<uint8_t> bytes(entries.size() / 2);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = uint8_t(LeadingDigit(entries[2 * k + 1]) << 4 | LeadingDigit(entries[2 * k]));
    }
    return bytes;
}

}  // namespace corvane::eventlog
