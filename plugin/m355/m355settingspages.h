// The M355's zones, system configuration and outputs pages: the family's pages over the M355's
// designs.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m355 {

// No rings before answer with fax defeat, no line-monitoring box, two buzzer options.
pages::FormVariant M355SystemVariant();

TfrmBasic* CreateM355ZonesPage(const PageArguments& arguments);
TfrmBasic* CreateM355SystemPage(const PageArguments& arguments);
TfrmBasic* CreateM355OutputsPage(const PageArguments& arguments);

}  // namespace corvane::plugin::m355
