/*
 * Holds the constant designs of the V90 report codes page and a page class that passes the chosen
 * one, with the page arguments, on to ReportCodesPage, where the form is built from it. The
 * designs share one object name and a count of 64 zones; they differ in their event list and in
 * where zone captions come from, which form is used and whether codes are centred. Each is built
 * on first request and lives until the program ends.
 */
#include "plugin/pages/reportcodes/formreportcodesv90.h"

namespace corvane::plugin::pages {

namespace {

constexpr const char* kReportCodesV90Name = "frmReportCodesV90";
constexpr int32_t kReportCodesV90Zones = 64;

}  // namespace

// A function-local static, so the returned reference outlives the page built from it. Fields left
// out keep the defaults of ReportCodesDesign, and named initialisers have to follow the order in
// which the struct declares its fields.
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
                                          .form = ReportCodesForm::Fw200,
                                          .centredCodes = true};
    return design;
}

const ReportCodesDesign& ReportCodesV90108Design() {
    // Seven of these events have no report code; the page then disables and empties its code edit.
    static const ReportCodesDesign design{.objectName = kReportCodesV90Name,
                                          .events = GlobalReportCodeEventsV90108(),
                                          .zoneCount = kReportCodesV90Zones,
                                          .zoneCaptionsFromLabels = true,
                                          .form = ReportCodesForm::Fw200,
                                          .centredCodes = true};
    return design;
}

TfrmReportCodesV90::TfrmReportCodesV90(const PageArguments& arguments,
                                       const ReportCodesDesign& design)
    : ReportCodesPage(arguments, design) {}

}  // namespace corvane::plugin::pages
