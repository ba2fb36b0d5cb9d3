// The outputs page's form as a control table: the tabs of output properties, global, partition and
// zone event outputs and scheduling (and switch mapping where the design has it), each tree tab
// with its list, buttons and heading with the partial-transfer box.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/outputs/outputsdesign.h"

namespace corvane::plugin::pages::outputs {

// Built once per design (designs are static) and kept for the process.
std::span<const ControlDecl> OutputsControls(const OutputsDesign& design);

}  // namespace corvane::plugin::pages::outputs
