#include "plugin/pages/v20/formreportcodes.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kV20Zones = 8;

}  // namespace

TfrmReportCodes::TfrmReportCodes(const PageArguments& arguments, V20EventGeneration generation)
    : ReportCodesPage(arguments, ReportCodesDesign{"frmReportCodes",
                                                   V20ReportCodeEvents(generation), kV20Zones}) {}

PageConstructor ReportCodesV20PageConstructor(V20EventGeneration generation) {
    return [generation](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmReportCodes(arguments, generation);
    };
}

}  // namespace corvane::plugin::pages
