#include "plugin/m355/m355codepages.h"

#include "common/gui/messageboxflags.h"
#include "plugin/m350/m350pages.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/usersdesigns.h"

namespace corvane::plugin::m355 {

TfrmBasic* MakeM355UsersPage(const PageArguments& arguments) {
    return new pages::mseries::UsersPage(arguments, pages::mseries::kM355UsersDesign,
                                         m350::M350SectionDecls(PageKind::Users));
}

TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments) {
    return new pages::mseries::ReportCodesPage(arguments, pages::mseries::kM355ReportCodesDesign,
                                               m350::M350SectionDecls(PageKind::ReportCodes));
}

TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments) {
    return new pages::mseries::CommunicationsPage(arguments,
                                                  pages::mseries::kM355CommunicationsDesign,
                                                  m350::M350SectionDecls(PageKind::Communications));
}

}  // namespace corvane::plugin::m355
