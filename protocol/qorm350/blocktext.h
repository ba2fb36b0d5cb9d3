// How the M350 library addresses the panel's EEPROM: by blocks of four characters. Block b is
// asked for with the upper-case hexadecimal form of b + 256 followed by '0' ("12A0" for block
// 0x2A), and occupies image bytes 4b to 4b + 3 of the caller's image, its characters in the
// reverse of their wire order. (The plug-in's "location" is one byte of that image.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::protocol::m350 {

inline constexpr int32_t kBlockBytes = 4;

// The request that reads block `block` (block >= 0).
std::string BlockReadText(int32_t block);

// The request that writes block `block` from its four image bytes (image[4b] .. image[4b + 3]):
// the read text and those bytes in wire order, the whole upper-cased. Raises ProtocolError when
// a byte is not a printable character, as it could not travel inside a text frame.
std::string BlockWriteText(int32_t block, const uint8_t* blockBytes);

// Stores the four data characters of a read reply into the image in reverse order.
void StoreBlock(std::string_view wireCharacters, uint8_t* blockBytes);

}  // namespace corvane::protocol::m350
