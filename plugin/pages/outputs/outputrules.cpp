/*
 * Converts between the outputs page's values and their stored forms: bits held as '0' and '1'
 * characters, hour and minute bytes, packed switch bytes and fixed-length names. The day functions
 * go through BitOf and SetBit. StoredSwitch and StoreSwitchName decode the present value first, so
 * a value that already reads as wanted keeps its exact bytes. There is no shared state; each
 * function works on its arguments alone.
 */
#include "plugin/pages/outputs/outputrules.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>

namespace corvane::plugin::pages::outputs {

namespace {

constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr uint8_t kNotSetHour = 24;
constexpr uint8_t kFunctionBit = 0x80;
constexpr uint8_t kMappingMask = 0x7F;
constexpr int32_t kOutputTargets = 58;

// Bit 0 of a byte is its last character, so bit 10 is character 8 + 7 - 2 = 13. A negative bit can
// still give a usable index (-1 gives 8), which is why both callers test the bit itself too.
int32_t CharIndex(int32_t bit) {
    return (bit / 8) * 8 + 7 - bit % 8;
}

}  // namespace

bool BitOf(const std::string& bits, int32_t bit) {
    const int32_t index = CharIndex(bit);
    return bit >= 0 && size_t(index) < bits.size() && bits[size_t(index)] == '1';
}

void SetBit(std::string& bits, int32_t bit, bool value) {
    const int32_t index = CharIndex(bit);
    if (bit >= 0 && size_t(index) < bits.size()) {
        bits[size_t(index)] = value ? '1' : '0';
    }
}

std::optional<HourMinute> DecodeScheduleTime(uint8_t hour, uint8_t minute) {
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return HourMinute{hour, minute};
}

std::array<uint8_t, 2> EncodeScheduleTime(const std::optional<HourMinute>& time) {
    if (!time) {
        return {kNotSetHour, 0};
    }
    return {uint8_t(time->hour), uint8_t(time->minute)};
}

pagekit::DaySet DaysNamedIn(const QString& text) {
    pagekit::DaySet days;
    for (int32_t day = 0; day < 7; ++day) {
        // A substring test, so separators and order do not matter: "Wed Mon" sets the same days as
        // "Mon,Wed".
        days.days[day] = text.contains(QLatin1String(kDayNames[day]), Qt::CaseSensitive);
    }
    return days;
}

QString DaysJoined(const pagekit::DaySet& days) {
    QStringList names;
    for (int32_t day = 0; day < 7; ++day) {
        if (days.days[day]) {
            names << QLatin1String(kDayNames[day]);
        }
    }
    return names.join(QLatin1Char(','));
}

QString DaysText(const std::string& bits, int32_t byteIndex) {
    pagekit::DaySet days;
    for (int32_t day = 0; day < 7; ++day) {
        days.days[day] = BitOf(bits, byteIndex * 8 + day);
    }
    return DaysJoined(days);
}

void ApplyDaysText(std::string& bits, int32_t byteIndex, const QString& text) {
    const pagekit::DaySet days = DaysNamedIn(text);
    for (int32_t day = 0; day < 7; ++day) {
        // Writes all seven days, so a day missing from the text is cleared. Byte 1 covers bits 8
        // to 14.
        SetBit(bits, byteIndex * 8 + day, days.days[day]);
    }
}

int32_t SwitchByteAddress(int32_t switchIndex) {
    return kSwitchBytesAddress + switchIndex;
}

int32_t SwitchNameAddress(int32_t switchIndex) {
    return kSwitchNamesAddress + kSwitchNameLength * switchIndex;
}

uint8_t EncodeSwitch(int32_t mapping, int32_t function) {
    const uint8_t output = uint8_t(mapping) & kMappingMask;
    // Output 5 gives 0x05 with function 0 and 0x85 with function 1; a mapping of -1 masks to 0x7F.
    return function == 0 ? output : uint8_t(output | kFunctionBit);
}

SwitchSetting DecodeSwitch(uint8_t value) {
    const int32_t output = value & kMappingMask;
    return {output < kOutputTargets ? output : -1, (value & kFunctionBit) != 0 ? 1 : 0};
}

uint8_t StoredSwitch(uint8_t current, int32_t mapping, int32_t function) {
    const SwitchSetting loaded = DecodeSwitch(current);
    // A stored 0x46 (output 70) loads as mapping -1, function 0. If the controls still show that,
    // 0x46 stays instead of becoming 0x7F.
    if (loaded.mapping == mapping && loaded.function == function) {
        return current;
    }
    return EncodeSwitch(mapping, function);
}

std::array<uint8_t, kSwitchNameLength> EncodeSwitchName(const QString& name) {
    std::array<uint8_t, kSwitchNameLength> field{};
    const QByteArray text = name.toLatin1();
    for (int32_t i = 0; i < kSwitchNameLength && i < text.size(); ++i) {
        field[size_t(i)] = uint8_t(text[i]);
    }
    return field;
}

QString DecodeSwitchName(std::span<const uint8_t> field) {
    QByteArray text;
    for (size_t i = 0; i < field.size() && i < size_t(kSwitchNameLength) && field[i] != 0; ++i) {
        text.append(char(field[i]));
    }
    return QString::fromLatin1(text);
}

void StoreSwitchName(std::span<uint8_t> field, const QString& name) {
    if (DecodeSwitchName(field) == name) {
        return;
    }
    const auto encoded = EncodeSwitchName(name);
    std::copy_n(encoded.begin(), std::min(field.size(), encoded.size()), field.begin());
}

bool IsSwitchNameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           u == u' ' || u == u'!' || u == u'\'' || u == u'-' || u == u'_';
}

QString FilterSwitchName(const QString& text) {
    QString kept;
    for (QChar c : text) {
        if (IsSwitchNameCharacter(c)) {
            kept.append(c);
        }
    }
    return kept;
}

QString SwitchNameEdit(const QString& text) {
    // Filtering before cutting keeps dropped characters from using up the 12 places.
    return FilterSwitchName(text).left(kSwitchNameEditLength);
}

int32_t OutputNumberOfText(const QString& text) {
    // Single-digit numbers need their leading zero: "05 - ..." gives 5, while "5 - ..." gives -1.
    if (text.size() < 2 || !text[0].isDigit() || !text[1].isDigit()) {
        return -1;
    }
    return text.left(2).toInt();
}

}  // namespace corvane::plugin::pages::outputs
