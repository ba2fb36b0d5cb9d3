// Patterns the M350's and the M355's pages show as they are, so a store after a load changes no
// character: for tests that move whole patterned images between the plug-in and the simulator.
#pragma once

#include <cstdint>

namespace corvane::testing {

// The character the pages keep at `location` made from the pattern's character (its hexadecimal
// value, or its code for any other character); a location no such page owns keeps the pattern.
inline char M35xSettingsCharacter(int32_t location, char pattern) {
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const auto value = [pattern] {
        if (pattern >= '0' && pattern <= '9') {
            return pattern - '0';
        }
        if ((pattern >= 'a' && pattern <= 'f') || (pattern >= 'A' && pattern <= 'F')) {
            return (pattern | 0x20) - 'a' + 10;
        }
        return int(uint8_t(pattern)) % 16;
    }();
    const bool owned = (location >= 1 && location <= 41) || (location >= 140 && location <= 150) ||
                       (location >= 158 && location <= 170) ||
                       (location >= 172 && location <= 183) || (location >= 188 && location <= 195);
    if (!owned) {
        return pattern;
    }
    // A value the location shows is kept; another is folded into the values it shows.
    const auto kept = [value](int32_t below, int32_t step = 1) {
        return kLower[value < below * step && value % step == 0 ? value : value % below * step];
    };
    if (location <= 8) {
        const bool type = value <= 8 || value == 10 || value == 12;
        return kLower[type ? value : value % 9];
    }
    switch (location) {
        case 9:
            return "089AB"[value % 5];  // the entry/exit letters are upper case
        case 11:
        case 14:
        case 15:
        case 149:
            return kept(2);
        case 13:
            return kept(3);
        case 16:
        case 144:
            return kept(4);
        case 145:
            return kept(8);
        case 150:
            return kept(4, 2);
        case 174:
        case 175:
        case 178:
        case 179:
            return '0';  // buzz bits apart from the stay bits
        case 188:
            return kUpper[value];
        case 192:
            return kUpper[value % 15 + 1];  // never the auto arm's midnight
        case 189:
        case 193:
            return kUpper[value % 3];
        case 190:
        case 194:
            return kUpper[value % 8];
        case 191:
        case 195:
            return kUpper[value % 2];
        default:
            return kLower[value];
    }
}

// The same for a value 0-15, as the M355's image holds it.
inline uint8_t M35xSettingsValue(int32_t location, uint8_t value) {
    const char shown = M35xSettingsCharacter(location, "0123456789ABCDEF"[value & 0x0F]);
    return uint8_t(shown <= '9' ? shown - '0' : (shown | 0x20) - 'a' + 10);
}

// The character all six M350 pages keep: the settings pages' as above, and on the
// communications page a telephone number (48-63, 64-79) with no '0', which would end it (a store
// then puts '0' in every location after it).
inline char M350PagesCharacter(int32_t location, char pattern) {
    const char shown = M35xSettingsCharacter(location, pattern);
    return location >= 48 && location <= 79 && shown == '0' ? '1' : shown;
}

}  // namespace corvane::testing
