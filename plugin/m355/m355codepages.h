// The M355's users, report codes and communications pages: the M350's users and report codes
// pages with the M355's differences as data, and its own communications page.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m350/m350reportcodespage.h"
#include "plugin/m350/m350userspage.h"

namespace corvane::plugin::m355 {

// Warning boxes for a refused user code, a warning icon for a refused installer code, the
// download code always in typed order, and no user selected until the user picks one.
extern const m350::UsersVariant kM355UsersVariant;
// Letters kept as typed; showing the page selects nothing.
extern const m350::ReportCodesVariant kM355ReportCodesVariant;

TfrmBasic* MakeM355UsersPage(const PageArguments& arguments);
TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments);
TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments);

}  // namespace corvane::plugin::m355
