#include "plugin/pages/reportcodes/formreportcodesv90.h"

namespace corvane::plugin::pages {

namespace {

constexpr const char* kReportCodesV90Name = "frmReportCodesV90";
constexpr int32_t kReportCodesV90Zones = 64;

template <const ReportCodesDesign& (*DesignOf)()>
const PageRecipe& ReportCodesRecipeOf() {
    static const PageRecipe recipe{[] { return ReportCodesV90PageConstructor(DesignOf()); },
                                   [] { return ReportCodesPage::SectionsOf(DesignOf()); }};
    return recipe;
}

}  // namespace

const ReportCodesDesign& ReportCodesV90Design() {
    static const ReportCodesDesign design{.objectName = kReportCodesV90Name,
                                          .events = GlobalReportCodeEvents(),
                                          .zoneCount = kReportCodesV90Zones};
    return design;
}

const ReportCodesDesign& ReportCodesV90240Design() {
    static const ReportCodesDesign design{.objectName = kReportCodesV90Name,
                                          .events = GlobalReportCodeEvents(),
                                          .zoneCount = kReportCodesV90Zones,
                                          .zoneCaptionsFromLabels = true};
    return design;
}

const ReportCodesDesign& ReportCodesV90230Design() {
    static const ReportCodesDesign design{.objectName = kReportCodesV90Name,
                                          .events = GlobalReportCodeEventsV90230(),
                                          .zoneCount = kReportCodesV90Zones,
                                          .zoneCaptionsFromLabels = true};
    return design;
}

const ReportCodesDesign& ReportCodesV90200Design() {
    static const ReportCodesDesign design{.objectName = kReportCodesV90Name,
                                          .events = GlobalReportCodeEventsV90230(),
                                          .zoneCount = kReportCodesV90Zones,
                                          .zoneCaptionsFromLabels = true,
                                          .form = ReportCodesForm::Fw200};
    return design;
}

const ReportCodesDesign& ReportCodesV90108Design() {
    static const ReportCodesDesign design{.objectName = kReportCodesV90Name,
                                          .events = GlobalReportCodeEventsV90108(),
                                          .zoneCount = kReportCodesV90Zones,
                                          .zoneCaptionsFromLabels = true,
                                          .form = ReportCodesForm::Fw200};
    return design;
}

TfrmReportCodesV90::TfrmReportCodesV90(const PageArguments& arguments,
                                       const ReportCodesDesign& design)
    : ReportCodesPage(arguments, design) {}

PageConstructor ReportCodesV90PageConstructor(const ReportCodesDesign& design) {
    return [&design](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmReportCodesV90(arguments, design);
    };
}

const PageRecipe& ReportCodesV90Page() {
    return ReportCodesRecipeOf<ReportCodesV90Design>();
}

const PageRecipe& ReportCodesV90240Page() {
    return ReportCodesRecipeOf<ReportCodesV90240Design>();
}

const PageRecipe& ReportCodesV90230Page() {
    return ReportCodesRecipeOf<ReportCodesV90230Design>();
}

const PageRecipe& ReportCodesV90210Page() {
    return ReportCodesRecipeOf<ReportCodesV90230Design>();
}

const PageRecipe& ReportCodesV90200Page() {
    return ReportCodesRecipeOf<ReportCodesV90200Design>();
}

const PageRecipe& ReportCodesV90108Page() {
    return ReportCodesRecipeOf<ReportCodesV90108Design>();
}

}  // namespace corvane::plugin::pages
