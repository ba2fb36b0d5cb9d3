// The M355's zones, system configuration and outputs pages: the M350's zones and system pages and
// the family's outputs page, with the M355's differences as data.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m350/m350zonespage.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m355 {

// Home-profile digits in upper case.
inline constexpr m350::ZonesDesign kM355ZonesDesign{.upperCaseProfiles = true};
// No rings before answer with fax defeat, no line-monitoring box, two buzzer options.
pages::FormVariant M355SystemVariant();

TfrmBasic* CreateM355ZonesPage(const PageArguments& arguments);
TfrmBasic* CreateM355SystemPage(const PageArguments& arguments);
TfrmBasic* CreateM355OutputsPage(const PageArguments& arguments);

}  // namespace corvane::plugin::m355
