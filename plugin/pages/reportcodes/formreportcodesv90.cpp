#include "plugin/pages/reportcodes/formreportcodesv90.h"

namespace corvane::plugin::pages {

TfrmReportCodesV90::TfrmReportCodesV90(const PageArguments& arguments)
    : ReportCodesPage(arguments,
                      ReportCodesDesign{"frmReportCodesV90", GlobalReportCodeEvents(), 64}) {}

PageConstructor ReportCodesV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmReportCodesV90(arguments);
    };
}

}  // namespace corvane::plugin::pages
