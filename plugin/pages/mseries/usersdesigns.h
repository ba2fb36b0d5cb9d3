// The designs of the M-series users page: the M350's, the M355's (the M350's with warning boxes
// for a refused user code and its download code always in typed order) and the M360's.
#pragma once

#include "plugin/pages/mseries/userspage.h"

namespace corvane::plugin::pages::mseries {

extern const UsersDesign kM350UsersDesign;
extern const UsersDesign kM355UsersDesign;
extern const UsersDesign kM360UsersDesign;

}  // namespace corvane::plugin::pages::mseries
