// The outputs page's form as a control table: the tabs of output properties, global, partition and
// zone event outputs and scheduling (and switch mapping where the design has it), each tree tab
// with its list, buttons and heading with the partial-transfer box.
#pragma once

#include <span>
#include <string>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/outputs/outputsdesign.h"

namespace corvane::plugin::pages::outputs {

// Built once per design (designs are static) and kept for the process.
std::span<const ControlDecl> OutputsControls(const OutputsDesign& design);

// The name of the label of an event's output or action list: "cbxZoneAction" -> "lblZoneAction".
std::string ListLabelName(const std::string& listName);

}  // namespace corvane::plugin::pages::outputs
