// The values the M350's and the M355's settings pages keep as hexadecimal characters, one a
// location, beside the digits the location store reads: the output codes and the zone types, with
// the system page's characters under their names here. Widget-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/mseries/systemcodecs.h"

namespace corvane::plugin::m350 {

using pages::mseries::DecodeAutoArmTime;
using pages::mseries::DecodeEntryExit;
using pages::mseries::DecodeHardwareReset;
using pages::mseries::EncodeEntryExit;
using pages::mseries::EntryExitOptions;
using pages::mseries::kAutoArmOff;
using pages::mseries::kHardwareResetOff;
using pages::mseries::kHardwareResetOn;

// An event's output: 0 none, else output (1-5) + 5 x action (0 Pulsed, 1 Port High, 2 Port Low).
using OutputAssignment = pagekit::OutputAssignment;
// 0 without an action; nullopt for an action without an output, which keeps the stored code
// (the formula would give a code that reads back as another output).
std::optional<int32_t> EncodeOutputCode(int32_t outputIndex, int32_t actionIndex);
// nullopt for 0 and any value outside 1-15.
std::optional<OutputAssignment> DecodeOutputCode(int32_t code);

// Zone types: the list's items 0-7 are the types 1-8, item 8 is 10 (fire), item 9 is 12 (push
// to arm). -1 for a type the list does not hold.
int32_t ZoneTypeItem(int32_t type);
// -1 for no item.
int32_t ZoneTypeOfItem(int32_t item);

}  // namespace corvane::plugin::m350
