/*
 * Works out zone-page values from plain numbers and strings, with no widget and no state beyond
 * two constant code maps. The serial functions build on one another: SerialFromDigits() turns a
 * record into text, which CountSerialMatches() compares across the records.
 */
#include "plugin/pages/v90/zonerules.h"

#include <QLocale>
#include <QString>
#include <algorithm>

namespace corvane::plugin::pages {

const pagekit::CodeMap& ZoneTypeCodes() {
    static const pagekit::CodeMap codes = pagekit::CodeMap::FromRuns({{0, 5}, {8, 15}});
    return codes;
}

const pagekit::CodeMap& ZoneTypeCodesWithoutInstantFire() {
    // The run {8, 8} is a single code; 9 is missing, so code 10 follows 8 directly.
    static const pagekit::CodeMap codes = pagekit::CodeMap::FromRuns({{0, 5}, {8, 8}, {10, 15}});
    return codes;
}

bool IsUnprogrammedSerial(const std::string& serial) {
    return std::any_of(serial.begin(), serial.end(), [](char c) { return c < '0' || c > '9'; });
}

std::string PadSerial(const std::string& text) {
    // Only ever lengthens: a text already longer than 8 characters comes back uncut.
    std::string padded = text;
    while (padded.size() < size_t(kSerialDigits)) {
        padded += '0';
    }
    return padded;
}

std::string SerialFromDigits(const std::vector<int32_t>& digits, int32_t record) {
    std::string text;
    // Two digits a byte: record 2 starts at digit 24 and its serial is digits 24 to 31. A view
    // that ends early gives a shorter or empty text.
    const size_t first = size_t(record) * kWirelessRecordBytes * 2;
    for (size_t k = first; k < first + kSerialDigits && k < digits.size(); ++k) {
        // A nibble above 9 shows as its hexadecimal letter, so it stays one character.
        text += "0123456789ABCDEF"[digits[k] & 15];
    }
    return text;
}

SerialKind ClassifySerial(const std::string& text) {
    // Must come before the prefix test, where "00" would count as Skyra2.
    if (text == kNoSerial) {
        return SerialKind::None;
    }
    if (text.size() < 2) {
        return SerialKind::Short;
    }
    const std::string prefix = text.substr(0, 2);
    if (prefix == "11" || prefix == "12" || prefix == "21" || prefix == "22") {
        return SerialKind::Standard;
    }
    return SerialKind::Skyra2;
}

int32_t CountSerialMatches(const std::vector<int32_t>& digits, int32_t zone,
                           const std::string& serial) {
    if (serial == kNoSerial) {
        return 0;
    }
    int32_t matches = 0;
    for (int32_t record = 0; record < kWirelessRecordCount; ++record) {
        if (record != zone && SerialFromDigits(digits, record) == serial) {
            ++matches;
        }
    }
    return matches;
}

std::string SignalText(uint8_t byte4, bool scaled) {
    if (byte4 == 0) {
        return "0%";
    }
    // Scaled, byte 18 is level 9 and shows "100%"; byte 1 is level 0 and shows "10%".
    const int32_t level = byte4 >> 1;
    return std::to_string(scaled ? level * 10 + 10 : level) + "%";
}

std::string LoopResponseText(int32_t steps) {
    const int32_t milliseconds = steps * 12;
    if (milliseconds > 999) {
        // 84 steps are 1008 ms, the first value shown in seconds. The C locale keeps the decimal
        // point a dot, and 'g' drops trailing zeros, so 3060 ms gives "3.06s".
        return QLocale::c().toString(milliseconds / 1000.0, 'g', 10).toStdString() + "s";
    }
    return std::to_string(milliseconds) + "ms";
}

}  // namespace corvane::plugin::pages
