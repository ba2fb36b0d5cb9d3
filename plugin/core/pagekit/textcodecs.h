// Texts the pages keep in a location: report codes (one byte as two hexadecimal digits),
// telephone numbers (one code a dialled character), 8-bit names with the blank-name marker, digit
// runs (one 4-bit digit an integer) and packed BCD serial numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::plugin::pagekit {

// "" and one digit are completed to two ("" -> "00", "7" -> "07"); longer texts keep their
// first two characters.
std::string PadReportCode(const std::string& text);
// Upper-case hexadecimal of the byte, high nibble first.
std::string ReportCodeText(uint8_t code);
// The padded text's value; a character that is no hexadecimal digit counts as 0.
uint8_t ReportCodeByte(const std::string& text);

// Dialled characters a telephone number keeps.
inline constexpr int32_t kPhoneLength = 24;
// '1'-'9' 1-9, '0' 10, '*' 11, '#' 12, '+' 13, '=' 14, '-' 15; other characters are dropped and
// the rest is 0. At most kPhoneLength characters are kept.
std::vector<uint8_t> EncodePhone(const std::string& text);
std::string DecodePhone(const std::vector<uint8_t>& codes);

// A name of up to 12 8-bit characters followed by zeros; a name of its own is missing when the
// location holds the marker: twelve 0xFF bytes and a zero.
inline constexpr int32_t kNameLength = 12;
// `shownDefault` is what the page shows for the marker ("Zone 5"). A text equal to it or of blanks
// only is written as the marker; any other is written untrimmed, cut to `size` bytes (a 12-byte
// name keeps no terminator inside the 12). Characters outside Latin-1 become '?'.
std::vector<uint8_t> EncodeName(const std::u16string& text, const std::u16string& shownDefault,
                                int32_t size);
std::u16string DecodeName(const uint8_t* bytes, int32_t size, const std::u16string& shownDefault);
bool IsBlankNameMarker(const uint8_t* bytes, int32_t size);

// One character a digit ('0'-'9', 'A'-'F' above 9); digits outside 0-15 show as '?'.
std::string DigitRunText(const int32_t* digits, int32_t count);
// Each character's value (hexadecimal digits, either case); any other character gives 0. The run
// is `count` long, padded with zeros.
std::vector<int32_t> DigitRun(const std::string& text, int32_t count);

// Packed BCD, first digit in the high nibble of the first byte; `text` is padded on the right
// with '0' to twice `bytes` digits.
std::vector<uint8_t> PackBcd(const std::string& text, int32_t bytes);
std::string UnpackBcd(const uint8_t* bytes, int32_t count);

}  // namespace corvane::plugin::pagekit
