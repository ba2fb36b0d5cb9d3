// The report codes page of the V90 plug-in (and, its zone list cut to 16, of the V40): 64 zones and
// the V90's global events.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/reportcodes/reportcodespage.h"

namespace corvane::plugin::pages {

// 64 zones and the V90's global events.
const ReportCodesDesign& ReportCodesV90Design();

class TfrmReportCodesV90 : public ReportCodesPage {
    Q_OBJECT
public:
    explicit TfrmReportCodesV90(const PageArguments& arguments);
};

// The page constructor a build's page set holds for its report codes page.
PageConstructor ReportCodesV90PageConstructor();
// The recipe a build's row names for this page.
const PageRecipe& ReportCodesV90Page();

}  // namespace corvane::plugin::pages
