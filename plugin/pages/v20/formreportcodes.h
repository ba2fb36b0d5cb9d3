// The report codes page of the V20 builds: the shared report codes design over 8 zones with its
// firmware generation's global events.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/reportcodes/reportcodespage.h"
#include "plugin/pages/v20/v20eventtables.h"

namespace corvane::plugin::pages {

const ReportCodesDesign& V20ReportCodesDesign(V20EventGeneration generation);

class TfrmReportCodes : public ReportCodesPage {
    Q_OBJECT
public:
    TfrmReportCodes(const PageArguments& arguments, V20EventGeneration generation);

    static std::vector<pagekit::SectionDecl> SectionsOf(V20EventGeneration generation) {
        return ReportCodesPage::SectionsOf(V20ReportCodesDesign(generation));
    }
};

// The recipes a V20 build's row names for its report codes page: the 2.60 and 2.50 builds' page
// (37 global events) and the 2.40 and 2.30 builds' page (31, no monitored power supply).
inline constexpr PageRecipeFn& ReportCodesV20260Page =
    PageRecipeOf<TfrmReportCodes, V20EventGeneration::Fw260>;
inline constexpr PageRecipeFn& ReportCodesV20240Page =
    PageRecipeOf<TfrmReportCodes, V20EventGeneration::Fw240>;

}  // namespace corvane::plugin::pages
