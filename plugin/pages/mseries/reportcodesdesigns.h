// The designs of the M-series report codes page: the M350's, the M355's (letters kept as typed,
// showing the page selects nothing) and the M360's (reporting bytes).
#pragma once

#include "plugin/pages/mseries/reportcodespage.h"

namespace corvane::plugin::pages::mseries {

extern const ReportCodesDesign kM350ReportCodesDesign;
extern const ReportCodesDesign kM355ReportCodesDesign;
extern const ReportCodesDesign kM360ReportCodesDesign;

}  // namespace corvane::plugin::pages::mseries
