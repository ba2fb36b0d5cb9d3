// The outputs page's form as a control table: six tabs (output properties, global, partition and
// zone event outputs, scheduling, switch mapping), each tree tab with its list, buttons and
// heading with the partial-transfer box.
#pragma once

#include <span>

#include "plugin/pages/kit/controltable.h"

namespace corvane::plugin::pages::outputs {

std::span<const ControlDecl> OutputsControls();

}  // namespace corvane::plugin::pages::outputs
