// What the M-series zones pages share: the lists' items, the type each type item stands for and
// the timers and counters of all zones from location 140 (the swinger shutdown, the loop
// response, the trip count and its delay).
#pragma once

#include "plugin/pages/kit/steptable.h"

namespace corvane::plugin::pages::mseries {

inline constexpr const char* kZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                             "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
inline constexpr const char* kZoneTypeItems[] = {"01 - Primary Entry/Exit Zone",
                                                 "02 - Follower Zone",
                                                 "03 - Audible Priority/Panic Zone",
                                                 "04 - Audible Instant Zone",
                                                 "05 - Arm/Disarm Zone",
                                                 "06 - Silent Priority Zone",
                                                 "07 - Silent Instant Zone",
                                                 "08 - Secondary Entry/Exit Zone",
                                                 "10 - Fire Zone",
                                                 "12 - Push To Arm Zone"};
inline constexpr const char* kLoopResponseItems[] = {"00 - 100ms (Default)",
                                                     "01 - 12ms",
                                                     "02 - 24ms",
                                                     "03 - 36ms",
                                                     "04 - 48ms",
                                                     "05 - 60ms",
                                                     "06 - 72ms",
                                                     "07 - 84ms",
                                                     "08 - 96ms",
                                                     "09 - 108ms",
                                                     "10 - 120ms",
                                                     "11 - 132ms",
                                                     "12 - 144ms",
                                                     "13 - 156ms",
                                                     "14 - 168ms",
                                                     "15 - 180ms"};
inline constexpr const char* kTripDelayItems[] = {
    "00 - 0s (Default)", "01 - 10s",         "02 - 20s",         "03 - 30s",
    "04 - 40 seconds",   "05 - 50 seconds",  "06 - 60 seconds",  "07 - 70 seconds",
    "08 - 80 seconds",   "09 - 90 seconds",  "10 - 100 seconds", "11 - 110 seconds",
    "12 - 120 seconds",  "13 - 130 seconds", "14 - 140 seconds", "15 - 150 seconds"};
// The codes of the type items; a model with fewer items uses the first ones.
inline constexpr int32_t kZoneTypeCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12};

// From 140: the swinger shutdown, the loop response, the trip count and its delay.
template <ByteDigit Digit>
inline constexpr BindingDecl kZoneTimers[] = {
    {.kind = BindingKind::ValueByte,
     .control = "spnSwingerShutdownCount",
     .position = At(0),
     .partner = "chkEnableSwingerShutdownCount",
     .digit = Digit},
    {.kind = BindingKind::ValueByte,
     .control = "cbxZoneLoopResponseTime",
     .position = At(1),
     .digit = Digit},
    {.kind = BindingKind::ValueByte,
     .control = "spnZoneTripCount",
     .position = At(2),
     .partner = "chkEnableZoneTripCount",
     .digit = Digit},
    {.kind = BindingKind::ValueByte,
     .control = "cbxZoneTripCountDelay",
     .position = At(3),
     .digit = Digit},
};

}  // namespace corvane::plugin::pages::mseries
