// The M355's zones, system configuration and outputs pages: the M350's pages with the M355's
// differences as data.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m350/m350outputspage.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m355 {

// Nothing selected hides the event's group behind a prompt.
inline constexpr m350::OutputsDesign kM355OutputsDesign{.promptWithoutSelection = true};
// No rings before answer with fax defeat, no line-monitoring box, two buzzer options.
pages::FormVariant M355SystemVariant();

TfrmBasic* CreateM355ZonesPage(const PageArguments& arguments);
TfrmBasic* CreateM355SystemPage(const PageArguments& arguments);
TfrmBasic* CreateM355OutputsPage(const PageArguments& arguments);

}  // namespace corvane::plugin::m355
