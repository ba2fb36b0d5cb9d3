#include "plugin/pages/v20/formreportcodes.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kV20ReportCodeZones = 8;

template <V20EventGeneration Generation>
const PageRecipe& ReportCodesV20RecipeOf() {
    static const PageRecipe recipe{
        [] { return ReportCodesV20PageConstructor(Generation); },
        [] { return ReportCodesPage::SectionsOf(V20ReportCodesDesign(Generation)); }};
    return recipe;
}

}  // namespace

const ReportCodesDesign& V20ReportCodesDesign(V20EventGeneration generation) {
    static const ReportCodesDesign fw260{.objectName = "frmReportCodes",
                                         .events = V20ReportCodeEvents(V20EventGeneration::Fw260),
                                         .zoneCount = kV20ReportCodeZones};
    static const ReportCodesDesign fw240{.objectName = "frmReportCodes",
                                         .events = V20ReportCodeEvents(V20EventGeneration::Fw240),
                                         .zoneCount = kV20ReportCodeZones};
    return generation == V20EventGeneration::Fw260 ? fw260 : fw240;
}

TfrmReportCodes::TfrmReportCodes(const PageArguments& arguments, V20EventGeneration generation)
    : ReportCodesPage(arguments, V20ReportCodesDesign(generation)) {}

PageConstructor ReportCodesV20PageConstructor(V20EventGeneration generation) {
    return [generation](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmReportCodes(arguments, generation);
    };
}

const PageRecipe& ReportCodesV20260Page() {
    return ReportCodesV20RecipeOf<V20EventGeneration::Fw260>();
}

const PageRecipe& ReportCodesV20240Page() {
    return ReportCodesV20RecipeOf<V20EventGeneration::Fw240>();
}

}  // namespace corvane::plugin::pages
