// The zones pages' own rules that need no widget: zone-type codes, wireless serial numbers (the
// device kind by prefix, duplicates among the 64 records), the signal and loop-response texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/core/pagekit/valuecodecs.h"

namespace corvane::plugin::pages {

// Zone types 0-5 and 8-15; 6 and 7 have no list item.
const pagekit::CodeMap& ZoneTypeCodes();
// The list of 2.00 and 1.0x, without the instant fire zone: 0-5, 8 and 10-15.
const pagekit::CodeMap& ZoneTypeCodesWithoutInstantFire();

// Records of location 2602: 64 of 6 bytes, the serial number packed BCD in bytes 0-3, the signal
// level in bits 7-1 of byte 4.
inline constexpr int32_t kWirelessRecordBytes = 6;
inline constexpr int32_t kWirelessRecordCount = 64;
inline constexpr int32_t kSerialDigits = 8;
inline const std::string kNoSerial = "00000000";

// A serial number text padded on the right with '0' to 8 characters.
std::string PadSerial(const std::string& text);
// The serial of record `record` from a digits view of location 2602 (12 digits a record).
std::string SerialFromDigits(const std::vector<int32_t>& digits, int32_t record);

enum class SerialKind { None, Short, Standard, Skyra2 };
// "00000000" is no device; fewer than two characters say nothing yet; the prefixes 11, 12, 21
// and 22 are standard devices, every other one a Skyra 2 device.
SerialKind ClassifySerial(const std::string& text);

// Whether a serial read from a record has a nibble above 9: an unprogrammed record.
bool IsUnprogrammedSerial(const std::string& serial);

// Records other than `zone` whose serial equals `serial`; "00000000" matches nothing.
int32_t CountSerialMatches(const std::vector<int32_t>& digits, int32_t zone,
                           const std::string& serial);

// The signal text of record byte 4: "0%" for 0, else the level (bits 7-1), scaled to level * 10 +
// 10 unless the device reports it unscaled (Skyra 2).
std::string SignalText(uint8_t byte4, bool scaled);

// The loop response time of `steps` steps of 12 ms: "600ms", "1.008s", "3.06s".
std::string LoopResponseText(int32_t steps);

}  // namespace corvane::plugin::pages
