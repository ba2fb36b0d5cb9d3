// The report codes page of the V90 plug-in (and, its zone list cut to 16, of the V40): 64 zones and
// the global events of the build's firmware.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/reportcodes/reportcodespage.h"

namespace corvane::plugin::pages {

// 64 zones and the V90's global events.
const ReportCodesDesign& ReportCodesV90Design();
// The older firmware's pages: 2.40 (39 events), 2.30 and 2.10 (33), 2.00 (33, the 2.00 form) and
// 1.08, 1.06 and 1.05 (23, the 2.00 form).
const ReportCodesDesign& ReportCodesV90240Design();
const ReportCodesDesign& ReportCodesV90230Design();
const ReportCodesDesign& ReportCodesV90200Design();
const ReportCodesDesign& ReportCodesV90108Design();

class TfrmReportCodesV90 : public ReportCodesPage {
    Q_OBJECT
public:
    explicit TfrmReportCodesV90(const PageArguments& arguments,
                                const ReportCodesDesign& design = ReportCodesV90Design());
};

// The recipe a build's row names for this page.
inline constexpr PageRecipeFn& ReportCodesV90Page =
    PageRecipeOf<TfrmReportCodesV90, ReportCodesV90Design>;
// The 2.40 build's page: the 2.80 page whose zone captions come from the form's labels.
inline constexpr PageRecipeFn& ReportCodesV90240Page =
    PageRecipeOf<TfrmReportCodesV90, ReportCodesV90240Design>;
// The 2.30 build's page: as 2.40 without the monitored power-supply events.
inline constexpr PageRecipeFn& ReportCodesV90230Page =
    PageRecipeOf<TfrmReportCodesV90, ReportCodesV90230Design>;
// The 2.10 build's page: the same as 2.30.
inline constexpr PageRecipeFn& ReportCodesV90210Page =
    PageRecipeOf<TfrmReportCodesV90, ReportCodesV90230Design>;
// The 2.00 build's page: the 33 events on the 2.00 form.
inline constexpr PageRecipeFn& ReportCodesV90200Page =
    PageRecipeOf<TfrmReportCodesV90, ReportCodesV90200Design>;
// The 1.08, 1.06 and 1.05 builds' page: the 23 events of 1.0x on the 2.00 form.
inline constexpr PageRecipeFn& ReportCodesV90108Page =
    PageRecipeOf<TfrmReportCodesV90, ReportCodesV90108Design>;

}  // namespace corvane::plugin::pages
