// The M355's users, report codes and communications pages: the family's users page over the
// M355's design, the M350's report codes page with the M355's differences as data, and its own
// communications page.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m350/m350reportcodespage.h"

namespace corvane::plugin::m355 {

// Letters kept as typed; showing the page selects nothing.
extern const m350::ReportCodesVariant kM355ReportCodesVariant;

TfrmBasic* MakeM355UsersPage(const PageArguments& arguments);
TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments);
TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments);

}  // namespace corvane::plugin::m355
