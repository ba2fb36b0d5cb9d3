// Shows the EEPROM data handler's error results to the user; the pages carry on either way.
#pragma once

#include <cstdint>

namespace corvane::plugin {

// For -2 and -1 shows the matching warning box (caption "Error"); returns `result` unchanged.
int32_t CheckLocationResult(int32_t result);

}  // namespace corvane::plugin
