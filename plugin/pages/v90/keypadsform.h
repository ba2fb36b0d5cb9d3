// The control table of the V90 keypads page (also the V40's).
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> KeypadsControls();

inline constexpr int32_t kKeypadCount = 8;
inline constexpr int32_t kKeypadZoneCount = 64;

}  // namespace corvane::plugin::pages
