// The control table of the V90 system configuration page (also the V40's).
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> SystemConfigurationControls();

}  // namespace corvane::plugin::pages
