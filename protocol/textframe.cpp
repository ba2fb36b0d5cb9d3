/*
 * Wraps command text in STX, CRC characters and ETX, and tests replies built the same way.
 * BuildTextFrame and VerifyTextFrame share Crc8Maxim and CrcText, so both directions compare the
 * same spelling of a CRC. VerifyTextFrame expects text already cut at its first NUL, as ReplyText
 * delivers it.
 */
#include "protocol/textframe.h"

#include <array>
#include <cstring>

#include "protocol/protocolerror.h"

namespace corvane::protocol {

namespace {

// The 256-entry table of the 1-Wire CRC, built from its reflected polynomial.
constexpr std::array<uint8_t, 256> MakeCrcTable() {
    std::array<uint8_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        auto crc = static_cast<uint8_t>(value);
        for (int bit = 0; bit < 8; ++bit) {
            // Entry 1 runs through 8C, 46, 23, 9D, C2, 61, BC and ends at 5E, the value asserted
            // below.
            crc = (crc & 1u) != 0 ? static_cast<uint8_t>((crc >> 1) ^ 0x8Cu)
                                  : static_cast<uint8_t>(crc >> 1);
        }
        table[value] = crc;
    }
    return table;
}

constexpr std::array<uint8_t, 256> kCrcTable = MakeCrcTable();
static_assert(kCrcTable[1] == 0x5E && kCrcTable[255] == 0x35);

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

uint8_t Crc8Maxim(std::string_view text) {
    uint8_t crc = 0;
    for (const char c : text) {
        crc = kCrcTable[static_cast<uint8_t>(crc ^ static_cast<uint8_t>(c))];
    }
    return crc;
}

std::string CrcText(uint8_t crc) {
    // The braces make a string of these two characters; parentheses would select the
    // count-and-character constructor.
    return {kHexDigits[crc >> 4], kHexDigits[crc & 0x0F]};
}

std::string BuildTextFrame(std::string_view text) {
    if (text.size() > kMaxFrameText) {
        throw ProtocolError("A panel command may hold at most " + std::to_string(kMaxFrameText) +
                            " characters");
    }
    std::string frame;
    frame.reserve(text.size() + 4);
    frame.push_back(kStx);
    frame.append(text);
    frame.append(CrcText(Crc8Maxim(text)));
    frame.push_back(kEtx);
    return frame;
}

int VerifyTextFrame(std::string_view reply, int expectedLength, int dataLength) {
    if (expectedLength < 0 || reply.size() != static_cast<std::size_t>(expectedLength)) {
        return kTextFrameWrongSize;
    }
    // Reached only when expectedLength is 0; an empty reply to any other length is already a wrong
    // size.
    if (reply.empty()) {
        return kTextFrameEmpty;
    }
    if (reply.front() != kStx || reply.back() != kEtx) {
        return kTextFrameNoStxOrEtx;
    }
    // The CRC characters must lie inside the reply, before its ETX.
    if (dataLength < 0 || reply.size() < static_cast<std::size_t>(dataLength) + 4) {
        return kTextFrameWrongSize;
    }
    // With dataLength 2 the data is at 1 and 2, the CRC at 3 and 4, and ETX at 5.
    const auto data = reply.substr(1, static_cast<std::size_t>(dataLength));
    if (reply.substr(1 + data.size(), 2) != CrcText(Crc8Maxim(data))) {
        return kTextFrameBadCrc;
    }
    return kTextFrameSound;
}

std::string_view ReplyText(const char* buffer, int32_t count) {
    if (buffer == nullptr || count <= 0) {
        return {};
    }
    // The count bounds the search when no NUL arrived. The view points into the buffer, which must
    // outlive it.
    return {buffer, strnlen(buffer, static_cast<std::size_t>(count))};
}

}  // namespace corvane::protocol
