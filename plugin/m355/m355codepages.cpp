#include "plugin/m355/m355codepages.h"

#include "common/gui/messageboxflags.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m355/m355communicationspage.h"
#include "plugin/pages/mseries/usersdesigns.h"

namespace corvane::plugin::m355 {

const m350::ReportCodesVariant kM355ReportCodesVariant = {"frmReportCodesM355",
                                                          pages::mseries::KeyCase::AsTyped, false};

TfrmBasic* MakeM355UsersPage(const PageArguments& arguments) {
    return new pages::mseries::UsersPage(arguments, pages::mseries::kM355UsersDesign,
                                         m350::M350SectionDecls(PageKind::Users));
}

TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments) {
    return new m350::TfrmReportCodes(arguments, kM355ReportCodesVariant);
}

TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments) {
    return new TfrmCommunications(arguments);
}

}  // namespace corvane::plugin::m355
