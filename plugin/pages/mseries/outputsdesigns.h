// The designs of the M-series programmable outputs page: the M350's, the M355's (the M350's
// prompting while no event is selected) and the M360's.
#pragma once

#include "plugin/pages/kit/mseriescodebindings.h"
#include "plugin/pages/mseries/outputspage.h"

namespace corvane::plugin::pages::mseries {

// The M350's and the M355's output codes: 1-15, an enabled event without an action stores 0.
inline constexpr OutputCodeRule kM35xOutputCodeRule{15, true};

extern const OutputsDesign kM350OutputsDesign;
extern const OutputsDesign kM355OutputsDesign;
extern const OutputsDesign kM360OutputsDesign;

}  // namespace corvane::plugin::pages::mseries
