#include "plugin/pages/reportcodes/formreportcodesv90.h"

namespace corvane::plugin::pages {

const ReportCodesDesign& ReportCodesV90Design() {
    static const ReportCodesDesign design{"frmReportCodesV90", GlobalReportCodeEvents(), 64};
    return design;
}

TfrmReportCodesV90::TfrmReportCodesV90(const PageArguments& arguments)
    : ReportCodesPage(arguments, ReportCodesV90Design()) {}

PageConstructor ReportCodesV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmReportCodesV90(arguments);
    };
}

const PageRecipe& ReportCodesV90Page() {
    static const PageRecipe recipe{
        [] { return ReportCodesV90PageConstructor(); },
        [] { return ReportCodesPage::SectionsOf(ReportCodesV90Design()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
