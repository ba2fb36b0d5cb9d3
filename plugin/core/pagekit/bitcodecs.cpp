/*
 * Reads and rewrites flags in bit text, maps zones to characters, and converts day sets between a
 * byte and text. A flag position outside the text reads as clear and writes nothing, so computed
 * positions need no check first.
 */
#include "plugin/core/pagekit/bitcodecs.h"

#include <algorithm>

namespace corvane::plugin::pagekit {

bool FlagAt(const std::string& bits, int32_t position) {
    return position >= 0 && position < int32_t(bits.size()) && bits[size_t(position)] == '1';
}

void SetFlag(std::string& bits, int32_t position, bool set) {
    if (position >= 0 && position < int32_t(bits.size())) {
        bits[size_t(position)] = set ? '1' : '0';
    }
}

int32_t ZoneBitPosition(int32_t groupStart, int32_t zone) {
    // XOR with 15 turns round the low four bits and keeps the run: zone 0 maps to 15, zone 15 to
    // 0, zone 16 to 31.
    return groupStart + (zone ^ 15);
}

int32_t ZoneBytePosition(int32_t groupStart, int32_t zone) {
    return groupStart + (zone ^ 7);
}

void ReverseRuns(std::string& bits, int32_t first, int32_t length, int32_t run) {
    if (run <= 0) {
        return;
    }
    // Only whole runs are reversed: length 20 with run 8 turns two runs and leaves the last four
    // characters.
    for (int32_t start = first; start + run <= first + length; start += run) {
        if (start + run > int32_t(bits.size())) {
            return;
        }
        std::reverse(bits.begin() + start, bits.begin() + start + run);
    }
}

DaySet DecodeDaySet(uint8_t byte) {
    DaySet set;
    for (int day = 0; day < 7; ++day) {
        set.days[day] = (byte & (1 << day)) != 0;
    }
    return set;
}

uint8_t EncodeDaySet(const DaySet& days, uint8_t previous) {
    // Day bits start clear, so dropped days vanish: Monday and Wednesday over 0xFF give 0x85.
    uint8_t byte = previous & 0x80;
    for (int day = 0; day < 7; ++day) {
        if (days.days[day]) {
            byte |= uint8_t(1 << day);
        }
    }
    return byte;
}

namespace {
constexpr const char* kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
}  // namespace

std::string DaySetText(const DaySet& days) {
    const auto& kNames = kDayNames;
    std::string text;
    for (int day = 0; day < 7; ++day) {
        if (days.days[day]) {
            if (!text.empty()) {
                text += ',';
            }
            text += kNames[day];
        }
    }
    return text;
}

DaySet DaySetFromText(const std::string& text) {
    DaySet days;
    size_t start = 0;
    // The final pass may see an empty name, which matches no day; end + 1 then ends the loop.
    // Names must match exactly, case included.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, end - start);
        for (int day = 0; day < 7; ++day) {
            if (name == kDayNames[day]) {
                days.days[day] = true;
            }
        }
        start = end + 1;
    }
    return days;
}

}  // namespace corvane::plugin::pagekit
