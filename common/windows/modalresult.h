// The results a modal window closes with, as the callers have always compared them.
#pragma once

#include <cstdint>

namespace corvane::windows {

inline constexpr int32_t mrNone = 0;
inline constexpr int32_t mrOk = 1;
inline constexpr int32_t mrCancel = 2;

}  // namespace corvane::windows
