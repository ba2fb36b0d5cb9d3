/*
 * Builds and recognises the M350's text frames, and converts numbers to and from the hexadecimal
 * digits inside them. BuildTextFrame and TextFrameReader::Feed share Crc8Maxim and CrcCharacters,
 * so writing and reading agree on the checksum and its spelling. The reader keeps an unfinished
 * frame in its buffer between calls, which lets a frame arrive in pieces.
 */
#include "tests/panelsim/textframe.h"

#include <array>
#include <cstdio>

namespace corvane::panelsim {

namespace {

constexpr std::array<uint8_t, 256> MakeCrcTable() {
    std::array<uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        uint8_t crc = static_cast<uint8_t>(value);
        for (int bit = 0; bit < 8; ++bit) {
            // Bits leave at the low end, and 0x8C is mixed in only when the bit shifted out was 1.
            // Value 1 goes through 0x8C, 0x46, 0x23, 0x9D, 0xC2, 0x61 and 0xBC to 0x5E, its table
            // entry.
            crc = (crc & 1) != 0 ? static_cast<uint8_t>((crc >> 1) ^ 0x8C)
                                 : static_cast<uint8_t>(crc >> 1);
        }
        table[static_cast<std::size_t>(value)] = crc;
    }
    return table;
}

constexpr std::array<uint8_t, 256> kCrcTable = MakeCrcTable();

// The PC builds its frames in a 1024-byte buffer.
constexpr std::size_t kMaxFrame = 1024;

}  // namespace

uint8_t Crc8Maxim(std::string_view text) {
    uint8_t crc = 0;
    for (char c : text) {
        crc = kCrcTable[static_cast<uint8_t>(crc ^ static_cast<uint8_t>(c))];
    }
    return crc;
}

std::string CrcCharacters(uint8_t crc) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[crc >> 4], kDigits[crc & 0x0F]};
}

std::string BuildTextFrame(std::string_view text) {
    std::string frame;
    frame.reserve(text.size() + 4);
    frame.push_back(kStx);
    frame.append(text);
    frame.append(CrcCharacters(Crc8Maxim(text)));
    frame.push_back(kEtx);
    return frame;
}

std::vector<TextFrameReader::Item> TextFrameReader::Feed(std::span<const uint8_t> bytes) {
    std::vector<Item> items;
    for (uint8_t byte : bytes) {
        const char c = static_cast<char>(byte);
        // An empty buffer means that no frame is open, so bytes before an STX are dropped.
        if (buffer_.empty()) {
            if (c == kStx) {
                buffer_.push_back(c);
            }
            continue;
        }
        if (c != kEtx) {
            buffer_.push_back(c);
            if (buffer_.size() > kMaxFrame) {
                buffer_.clear();  // no sender writes a frame this long: it was noise
            }
            continue;
        }
        // buffer_ holds STX, the text and the two CRC characters.
        Item item;
        // Fewer than two characters between STX and ETX cannot hold a CRC: the item stays empty
        // and invalid. Just "00" between them is a valid frame with empty text.
        if (buffer_.size() >= 3) {
            item.text = buffer_.substr(1, buffer_.size() - 3);
            item.crcValid =
                buffer_.substr(buffer_.size() - 2) == CrcCharacters(Crc8Maxim(item.text));
        }
        items.push_back(std::move(item));
        buffer_.clear();
    }
    return items;
}

int HexNumber(std::string_view text, std::size_t at, std::size_t count, HexLetters letters) {
    if (text.size() < at + count) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f' && letters == HexLetters::EitherCase) {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::string HexText(int value, int digits) {
    char buffer[12];
    // The width is a minimum: 0x1234 with two digits still gives four.
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

}  // namespace corvane::panelsim
