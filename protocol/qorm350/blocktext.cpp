/*
 * Turns block numbers and image bytes into request texts and stores reply characters in the image;
 * both directions reverse the four bytes, so a block that is read and written back keeps its
 * order.
 */
#include "protocol/qorm350/blocktext.h"

#include <cstdio>

#include "protocol/protocolerror.h"

namespace corvane::protocol::m350 {

namespace {

constexpr int32_t kBlockTextBase = 256;

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string BlockReadText(int32_t block) {
    // Large enough for any block number: at most eight hexadecimal digits, the '0' and the NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%X0", static_cast<unsigned>(block + kBlockTextBase));
    return text;
}

std::string BlockWriteText(int32_t block, const uint8_t* blockBytes) {
    std::string text = BlockReadText(block);
    // Runs from the last byte down, so image bytes "ABCD" go out as "DCBA".
    for (int i = kBlockBytes - 1; i >= 0; --i) {
        const uint8_t byte = blockBytes[i];
        if (byte < 0x20 || byte > 0x7E) {
            throw ProtocolError("Block " + std::to_string(block) +
                                " of the image holds a character that cannot be sent");
        }
        text.push_back(UpperAscii(static_cast<char>(byte)));
    }
    return text;
}

void StoreBlock(std::string_view wireCharacters, uint8_t* blockBytes) {
    for (int i = 0; i < kBlockBytes; ++i) {
        blockBytes[kBlockBytes - 1 - i] =
            static_cast<uint8_t>(wireCharacters[static_cast<std::size_t>(i)]);
    }
}

}  // namespace corvane::protocol::m350
