// The outputs page's value rules, widget-free: clear-on-disarm bits in a location's bit text,
// schedule times and day flags, the switch bytes and names of the switch area, output numbers
// from list texts and the switch-name characters.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "plugin/core/pagekit/bitcodecs.h"

namespace corvane::plugin::pages::outputs {

// Bit `bit` of a location read as bit text (eight characters a byte, most significant first);
// characters past the text read as clear.
bool BitOf(const std::string& bits, int32_t bit);
// Sets or clears `bit`; a bit past the text is left alone.
void SetBit(std::string& bits, int32_t bit, bool value);

// A schedule time as stored: hour and minute bytes. Hour 24 marks a row that is not set; any
// other hour past 23 or minute past 59 is no time of day and reads as not set too.
struct HourMinute {
    int32_t hour = 0;
    int32_t minute = 0;
};
std::optional<HourMinute> DecodeScheduleTime(uint8_t hour, uint8_t minute);
std::array<uint8_t, 2> EncodeScheduleTime(const std::optional<HourMinute>& time);

// Day flags of byte `byteIndex` of a day location's bit text: bit 0 Monday ... bit 6 Sunday. The
// text names the set days ("Mon,Wed"); reading a text, a day counts when its name appears in it
// (case-sensitive). Bit 7 is no day and keeps its value.
QString DaysText(const std::string& bits, int32_t byteIndex);
void ApplyDaysText(std::string& bits, int32_t byteIndex, const QString& text);
// The days a text names, by the same test; and the names of a day set joined as above.
pagekit::DaySet DaysNamedIn(const QString& text);
QString DaysJoined(const pagekit::DaySet& days);

// The switch area at the end of the image: a byte per switch, then a 13-byte name per switch.
inline constexpr int32_t kSwitchBytesAddress = 6495;
inline constexpr int32_t kSwitchNamesAddress = 6504;
inline constexpr int32_t kSwitchNameLength = 13;
inline constexpr int32_t kSwitchNameEditLength = 12;
int32_t SwitchByteAddress(int32_t switchIndex);  // 0 based
int32_t SwitchNameAddress(int32_t switchIndex);

// Bits 0-6 the output (a list position; none stores as all ones), bit 7 the function: Toggle (0)
// clears it, Pulse or no function sets it.
uint8_t EncodeSwitch(int32_t mapping, int32_t function);
struct SwitchSetting {
    int32_t mapping = -1;  // -1: no output the list holds
    int32_t function = 0;
};
SwitchSetting DecodeSwitch(uint8_t value);

// The byte a switch's controls store over `current`: `current` itself when it loads as what they
// show (an output number the lists lack loads as none and stays as it was), else EncodeSwitch.
uint8_t StoredSwitch(uint8_t current, int32_t mapping, int32_t function);

// The name as 8-bit characters, at most 13, then zero bytes.
std::array<uint8_t, kSwitchNameLength> EncodeSwitchName(const QString& name);
// Up to the first zero byte, or all 13 characters.
QString DecodeSwitchName(std::span<const uint8_t> field);
// Writes `name` into the field unless the field already loads as that name (the bytes after its
// zero byte stay as they are).
void StoreSwitchName(std::span<uint8_t> field, const QString& name);

// Characters a switch name may hold (besides backspace when typed): digits, ASCII letters, the
// space, "!", "'", "-" and "_".
bool IsSwitchNameCharacter(QChar c);
// A text with every other character dropped (for pasted text).
QString FilterSwitchName(const QString& text);
// What an edit keeps of a name the user typed or pasted: the allowed characters, at most 12.
QString SwitchNameEdit(const QString& text);

// The output number an output list item begins with ("18 - Output ..." gives 18); -1 for none.
int32_t OutputNumberOfText(const QString& text);

}  // namespace corvane::plugin::pages::outputs
