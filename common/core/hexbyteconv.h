// Conversions between bytes, upper-case hexadecimal text and 4-character bit patterns, as panel
// data (card numbers, remote identifiers, codes, image bytes) is stored and shown. Plain C-style
// functions over caller-owned buffers and 8-bit texts; no Qt, so the protocol libraries link them.
//
// Digits are not validated: the value of a digit character c is c - 48 up to '9' and c - 55 above
// (so only '0'-'9' and 'A'-'F' give 0..15); callers pass upper-case text.
#pragma once

#include <cstdint>

namespace corvane::common {

// The value of one hexadecimal digit character, unchecked (see above). Characters are taken as
// signed bytes, so one above 0x7F gives a negative value.
int32_t HexDigitValue(char c);

// Converts the NUL-terminated hexadecimal `source` to bytes in `destination`, two digits a byte
// (value modulo 256), an odd-length text read as if it had a leading '0', then writes one NUL
// byte after the last byte. `destination` must hold (strlen(source) + 1) / 2 + 1 bytes; it may be
// the source buffer itself. Returns `destination`.
uint8_t* HexTextToBytes(const char* source, uint8_t* destination);

// Upper-cases the first `length` characters of `text` in place and returns the value of the first
// byte they spell (a single digit reads as "0" + digit); when that byte is 0, returns the
// characters read as a decimal number (leading digits only, none gives 0, limited to the 32-bit
// range). Throws std::runtime_error("HexToDec: Length > 16") for a length above 16, leaving
// `text` unchanged.
int32_t HexToDec(char* text, int32_t length);

// Writes `count` bytes as upper-case digit pairs. Spaced: pairs separated by one blank and a NUL
// (3 * count characters). Packed: pairs one after another and two NULs (2 * count + 2 characters).
// A count below 1 writes nothing at all.
void BytesToHexText(const uint8_t* bytes, int32_t count, bool spaced, char* destination);

// Writes the four binary digits of a value 0..15 ("0000".."1111") into destination[0..3], without
// a terminator. Any other value writes nothing.
void NibbleToBinaryText(int32_t value, char* destination);

// Reads four '0'/'1' characters at `source` and writes the lower-case hexadecimal digit they spell
// into destination[0], without a terminator. Anything else leaves `destination` unchanged; reading
// stops at the first character that is not '0' or '1', so a shorter text is never overrun.
void BinaryTextToHexDigit(char* destination, const char* source);

}  // namespace corvane::common
