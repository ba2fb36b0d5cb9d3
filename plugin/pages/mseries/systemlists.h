// The list items the M-series system pages share.
#pragma once

namespace corvane::plugin::pages::mseries {

inline constexpr const char* kSecondaryEntryItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds",         "02 - 20 Seconds ", "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute (Default)", "06 - 2 Minutes",   "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",          "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes",         "14 - 24 Minutes",  "15 - 27 Minutes"};
inline constexpr const char* kACFailItems[] = {
    "00 - 1 Minute",   "01 - 2 Minutes (Default)", "02 - 3 Minutes",  "03 - 4 Minutes",
    "04 - 5 Minutes",  "05 - 6 Minutes",           "06 - 7 Minutes",  "07 - 8 Minutes",
    "08 - 9 Minutes",  "09 - 10 Minutes",          "10 - 11 Minutes", "11 - 12 Minutes",
    "12 - 13 Minutes", "13 - 14 Minutes",          "14 - 15 Minutes", "15 - 16 Minutes"};
inline constexpr const char* kKeypadSleepItems[] = {
    "01 - 16 Seconds",  "02 - 32 Seconds ", "03 - 48 Seconds",  "04 - 64 Seconds",
    "05 - 80 Seconds",  "06 - 96 Seconds",  "07 - 112 Seconds", "08 - 128 Seconds (Default)",
    "09 - 144 Seconds", "10 - 160 Seconds", "11 - 176 Seconds", "12 - 192 Seconds",
    "13 - 208 Seconds", "14 - 224 Seconds", "15 - 240 Seconds"};
inline constexpr const char* kBuzzerItems[] = {"0 - No Beep", "1 - Beep on Trouble",
                                               "2 - Beep on Communication",
                                               "3 - Beep on Trouble, beep on Communication"};

}  // namespace corvane::plugin::pages::mseries
