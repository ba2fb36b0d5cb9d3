// The controls of the partitions page, as data: arm and extended options, account codes,
// no-movement, auto-arm and entry/exit tabs. The V90 and V40 share it unchanged.
#pragma once

#include <span>

#include "plugin/pages/kit/controltable.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> PartitionsControls();

}  // namespace corvane::plugin::pages
