/*
 * Keeps one report codes design per firmware generation, differing only in the event list, and
 * builds the shared page over the chosen one.
 */
#include "plugin/pages/v20/formreportcodes.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kV20ReportCodeZones = 8;

}  // namespace

const ReportCodesDesign& V20ReportCodesDesign(V20EventGeneration generation) {
    // Fields not named keep their defaults, so the form stays Fw280. The events are a span that
    // owns nothing, so their table must outlive the design.
    static const ReportCodesDesign fw260{.objectName = "frmReportCodes",
                                         .events = V20ReportCodeEvents(V20EventGeneration::Fw260),
                                         .zoneCount = kV20ReportCodeZones,
                                         .centredCodes = true};
    static const ReportCodesDesign fw240{.objectName = "frmReportCodes",
                                         .events = V20ReportCodeEvents(V20EventGeneration::Fw240),
                                         .zoneCount = kV20ReportCodeZones,
                                         .centredCodes = true};
    // Any generation other than Fw260 gets the Fw240 design.
    return generation == V20EventGeneration::Fw260 ? fw260 : fw240;
}

TfrmReportCodes::TfrmReportCodes(const PageArguments& arguments, V20EventGeneration generation)
    : ReportCodesPage(arguments, V20ReportCodesDesign(generation)) {}

}  // namespace corvane::plugin::pages
