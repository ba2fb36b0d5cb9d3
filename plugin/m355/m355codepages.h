// The M355's users, report codes and communications pages: the family's pages over the M355's
// designs.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m355 {

TfrmBasic* MakeM355UsersPage(const PageArguments& arguments);
TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments);
TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments);

}  // namespace corvane::plugin::m355
