#include "plugin/m355/m355codepages.h"

#include "common/gui/messageboxflags.h"
#include "plugin/m355/m355communicationspage.h"

namespace corvane::plugin::m355 {

const m350::UsersVariant kM355UsersVariant = {false, true, MB_ICONWARNING};
const m350::ReportCodesVariant kM355ReportCodesVariant = {"frmReportCodesM355",
                                                          m350::KeyCase::AsTyped, false};

TfrmBasic* MakeM355UsersPage(const PageArguments& arguments) {
    return new m350::TfrmUsers(arguments, kM355UsersVariant);
}

TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments) {
    return new m350::TfrmReportCodes(arguments, kM355ReportCodesVariant);
}

TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments) {
    return new TfrmCommunications(arguments);
}

}  // namespace corvane::plugin::m355
