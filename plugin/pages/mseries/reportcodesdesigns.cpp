/*
 * Describes the report codes page of three models as constant data: the controls to build, the
 * bindings between controls and bytes, and the steps that move those bytes. The M350 and the M355
 * share tables in which the zone or event selected in a tree has a code of characters. The M360
 * has a reporting byte instead, with all its zones on one tab. ReportCodesPage looks controls up
 * by the names given here, so a name changed in a table has to change there too. Tree rows and the
 * design's event list are matched by index.
 */
#include "plugin/pages/mseries/reportcodesdesigns.h"

#include <array>

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::View;

// The global events' codes lie from here on, the zones' (two locations each) from kZoneCodes.
constexpr int32_t kEventCodes = 80;
constexpr int32_t kZoneCodes = 86;
// Eight zones of two locations each, 86 to 101. Zone 3 is item 2 and starts at 86 + 2 * 2 = 90.
constexpr int32_t kZoneCodesBytes = 16;
// Two characters for the widest event code.
constexpr int32_t kEventCodeBytes = 2;

// The row is the zone's item, counted from 0, and the page hands it straight to the zone steps.
// The names therefore have to stay in the order of the locations.
constexpr const char* kReportZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                            "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// The order has to be that of M35xReportEvents(), because the page uses the row chosen in this
// tree as an index into that list. If two names changed places, the tree would offer one event and
// the page would edit the other.
constexpr const char* kM35xReportEventNames[] = {
    "Duress",         "Keypad Panic",
    "Keypad Tamper",  "AC Fail",
    "AC Restore",     "Siren Tamper",
    "Close and Away", "Open",
    "Close and Stay", "Auto Test",
    "Keypad Fire",    "Keypad Medical",
    "Bypassed Zone",  "Tamper Zone",
    "Zone Shutdown",  "Cancel",
    "Zone Restoral",  "Download Complete",
    "TLM Fail",       "TLM Restore",
    "Low Battery",    "Low Battery Restoral",
    "Box Tamper",
};
// Stops the build when a name is added or dropped, which would shift the rows after it against the
// event list. It cannot notice two names that changed places.
static_assert(std::size(kM35xReportEventNames) == 23);

// Each entry names its parent, which stands above it in the table. The code edits and their labels
// start disabled to match boxes that start unchecked: the page's toggled handler runs only on a
// change and would not set this first state.
constexpr ControlDecl kM35xReportCodesControls[] = {
    {ControlKind::PageControl, "pclCommsSetup", ""},
    {ControlKind::Tab, "tabZoneReportCodes", "pclCommsSetup", "Zone Report Codes"},
    {ControlKind::Heading, "pnlReportCodes", "tabZoneReportCodes", "Report Codes "},
    {ControlKind::CheckBox, "chkUpdateZoneReportCodesTab", "pnlReportCodes"},
    {ControlKind::Row, "rowZoneReportCodes", "tabZoneReportCodes"},
    {ControlKind::Column, "colReportZones", "rowZoneReportCodes"},
    {ControlKind::Label, "pnlZoneReportList", "colReportZones", "Report Codes for Zone Violations"},
    {.kind = ControlKind::Tree,
     .name = "lvwReportZones",
     .parent = "colReportZones",
     .items = kReportZoneNames},
    {ControlKind::Column, "colZoneReportCode", "rowZoneReportCodes"},
    {ControlKind::Group, "grpZoneViolationReportCode", "colZoneReportCode",
     "Zone Violation Report Code"},
    {ControlKind::CheckBox, "chkEnableZoneReporting", "grpZoneViolationReportCode",
     "Enable Reporting"},
    {.kind = ControlKind::Label,
     .name = "lblZoneViolationReportCode",
     .parent = "grpZoneViolationReportCode",
     .text = "Custom Report Code:",
     .disabled = true},
    {.kind = ControlKind::Edit,
     .name = "txtZoneReportCode",
     .parent = "grpZoneViolationReportCode",
     .text = "00",
     .columns = 2,
     .disabled = true},
    {ControlKind::Row, "rowZoneButtons", "colZoneReportCode"},
    {ControlKind::Button, "btnPreviousZone", "rowZoneButtons", "Previous Zone"},
    {ControlKind::Button, "btnNextZone", "rowZoneButtons", "Next Zone"},
    {ControlKind::Stretch, "", "colZoneReportCode"},
    {ControlKind::Tab, "tabGlobalReportCodes", "pclCommsSetup", "Global Report Codes"},
    {ControlKind::Heading, "pnlGlobalReportCodes", "tabGlobalReportCodes", "Global Report Codes"},
    {ControlKind::CheckBox, "chkUpdateGlobalReportCodesTab", "pnlGlobalReportCodes"},
    {ControlKind::Row, "rowGlobalReportCodes", "tabGlobalReportCodes"},
    {ControlKind::Column, "colGlobalEvents", "rowGlobalReportCodes"},
    {ControlKind::Label, "pnlReportCodeList", "colGlobalEvents", "Report Codes for Global Events"},
    {.kind = ControlKind::Tree,
     .name = "lvwGlobalEvents",
     .parent = "colGlobalEvents",
     .items = kM35xReportEventNames},
    {ControlKind::Column, "colGlobalReportCode", "rowGlobalReportCodes"},
    {ControlKind::Group, "grpGlobalReportCode", "colGlobalReportCode", "Global Report Code"},
    {ControlKind::CheckBox, "chkEnableGlobalReporting", "grpGlobalReportCode", "Enable Reporting"},
    {.kind = ControlKind::Label,
     .name = "lblGlobalReportCode",
     .parent = "grpGlobalReportCode",
     .text = "Custom Report Code:",
     .disabled = true},
    {.kind = ControlKind::Edit,
     .name = "txtGlobalEventReportCode",
     .parent = "grpGlobalReportCode",
     .text = "00",
     .columns = 2,
     .disabled = true},
    {ControlKind::Row, "rowGlobalEventButtons", "colGlobalReportCode"},
    {ControlKind::Button, "btnPreviousEvent", "rowGlobalEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextEvent", "rowGlobalEventButtons", "Next Event"},
    {ControlKind::Stretch, "", "colGlobalReportCode"},
};

// The M350's names without "TLM Fail" and "TLM Restore", so the rows after "Download Complete"
// move up by two: "Low Battery" is row 18 here and row 20 there. The order has to follow
// M360ReportEvents() for the same reason as above.
constexpr const char* kM360ReportEventNames[] = {
    "Duress",         "Keypad Panic",      "Keypad Tamper",  "AC Fail",
    "AC Restore",     "Siren Tamper",      "Close and Away", "Open",
    "Close and Stay", "Auto Test",         "Keypad Fire",    "Keypad Medical",
    "Bypassed Zone",  "Tamper Zone",       "Zone Shutdown",  "Cancel",
    "Zone Restoral",  "Download Complete", "Low Battery",    "Low Battery Restoral",
    "Box Tamper",
};

// There is no zone tree and no code edit here: the zones have a check box each, and the selected
// event has just its reporting box. ReportCodesPage skips the edit wiring for this table, and its
// ZoneItem gives -1. The zone group's caption ends at 100 because zone 8's byte lies there.
constexpr ControlDecl kM360ReportCodesControls[] = {
    {ControlKind::PageControl, "pageReportCodes", ""},
    {ControlKind::Tab, "tabZoneReportCodes", "pageReportCodes", "Zone Report Codes"},
    {ControlKind::Heading, "pnlZoneReportCodes", "tabZoneReportCodes", "Zone Violation Reports "},
    {ControlKind::CheckBox, "chkUpdateZoneReportCodesTab", "pnlZoneReportCodes"},
    {ControlKind::Group, "grpZoneReportCodes", "tabZoneReportCodes",
     "86-100: Zone Violation Reports"},
    {ControlKind::CheckBox, "chkEnableZone1Reporting", "grpZoneReportCodes",
     "Report Zone 1 Violation"},
    {ControlKind::CheckBox, "chkEnableZone2Reporting", "grpZoneReportCodes",
     "Report Zone 2 Violation"},
    {ControlKind::CheckBox, "chkEnableZone3Reporting", "grpZoneReportCodes",
     "Report Zone 3 Violation"},
    {ControlKind::CheckBox, "chkEnableZone4Reporting", "grpZoneReportCodes",
     "Report Zone 4 Violation"},
    {ControlKind::CheckBox, "chkEnableZone5Reporting", "grpZoneReportCodes",
     "Report Zone 5 Violation"},
    {ControlKind::CheckBox, "chkEnableZone6Reporting", "grpZoneReportCodes",
     "Report Zone 6 Violation"},
    {ControlKind::CheckBox, "chkEnableZone7Reporting", "grpZoneReportCodes",
     "Report Zone 7 Violation"},
    {ControlKind::CheckBox, "chkEnableZone8Reporting", "grpZoneReportCodes",
     "Report Zone 8 Violation"},
    {ControlKind::Stretch, "", "tabZoneReportCodes"},
    {ControlKind::Tab, "tabGlobalReportCodes", "pageReportCodes", "Global Report Codes"},
    {ControlKind::Heading, "pnlGlobalReportCodes", "tabGlobalReportCodes", "Global Report Codes"},
    {ControlKind::CheckBox, "chkUpdateGlobalReportCodesTab", "pnlGlobalReportCodes"},
    {ControlKind::Row, "rowGlobalReportCodes", "tabGlobalReportCodes"},
    {ControlKind::Column, "colGlobalEvents", "rowGlobalReportCodes"},
    {ControlKind::Label, "lblGlobalEvents", "colGlobalEvents", "Report Codes for Global Events"},
    {.kind = ControlKind::Tree,
     .name = "lvwGlobalEvents",
     .parent = "colGlobalEvents",
     .items = kM360ReportEventNames},
    {ControlKind::Column, "colGlobalReportCode", "rowGlobalReportCodes"},
    {ControlKind::Group, "grpGlobalReportCode", "colGlobalReportCode", "Global Report Code"},
    {ControlKind::CheckBox, "chkEnableGlobalReporting", "grpGlobalReportCode", "Enable Reporting"},
    {ControlKind::Row, "rowGlobalEventButtons", "colGlobalReportCode"},
    {ControlKind::Button, "btnPreviousEvent", "rowGlobalEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextEvent", "rowGlobalEventButtons", "Next Event"},
    {ControlKind::Stretch, "", "colGlobalReportCode"},
};

// Starts at byte 0 and moves 2 bytes per item inside the block of all zones, so zone 4, item 3,
// has bytes 6 and 7. No control is named, because OwnBinding picks the box, edit and label for
// this kind itself.
constexpr std::array<BindingDecl, 1> kZoneCode{
    {{.kind = BindingKind::Own, .position = {0, 2}, .own = kZoneCodeBinding}}};
// Stays at byte 0 for any event, because the step itself moves to the event's location.
constexpr std::array<BindingDecl, 1> kEventCode{
    {{.kind = BindingKind::Own, .position = At(0), .own = kEventCodeBinding}}};
// Names its box, unlike the code bindings, since OwnBinding looks up a reporting byte's control
// from the row.
constexpr std::array<BindingDecl, 1> kEventReporting{{{.kind = BindingKind::Own,
                                                       .control = "chkEnableGlobalReporting",
                                                       .position = At(0),
                                                       .own = kReportingByteBinding}}};
// The zone counts from 0, while the box's name counts from 1. The byte is the first of the zone's
// two locations: zone 7 gives offset 14, which is location 86 + 14 = 100.
constexpr BindingDecl ZoneReporting(const char* box, int32_t zone) {
    return {.kind = BindingKind::Own,
            .control = box,
            .position = At(2 * zone),
            .own = kReportingByteBinding};
}
// The boxes share one buffer and write its even offsets, 0 to 14. The odd bytes between them
// belong to no box, so they have to be read before the block is written back.
constexpr std::array<BindingDecl, 8> kZonesReporting{{
    ZoneReporting("chkEnableZone1Reporting", 0),
    ZoneReporting("chkEnableZone2Reporting", 1),
    ZoneReporting("chkEnableZone3Reporting", 2),
    ZoneReporting("chkEnableZone4Reporting", 3),
    ZoneReporting("chkEnableZone5Reporting", 4),
    ZoneReporting("chkEnableZone6Reporting", 5),
    ZoneReporting("chkEnableZone7Reporting", 6),
    ZoneReporting("chkEnableZone8Reporting", 7),
}};

// clang-format off
static const StepDecl kM35xZoneCodeSteps[] = {
    {Scope::Item, {kZoneCodes}, View::Bytes, Mode::ReadModifyWrite, kZoneCodesBytes, kZoneCode,
     kZoneCodesBytes, {}, {}, Rule(&ReportCodesPage::ShowZone)},
};
// The 1 after the base moves the step one location per item, so item 30 lies at 80 + 30 = 110. The
// buffer has two bytes even for a one-digit event, of which the binding writes only the first. An
// event with more digits than kEventCodeBytes would not fit.
static const StepDecl kM35xEventCodeSteps[] = {
    {Scope::Item, {kEventCodes, 1}, View::Bytes, Mode::ReadModifyWrite, kEventCodeBytes,
     kEventCode, kEventCodeBytes, {}, {}, Rule(&ReportCodesPage::ShowEvent)},
};
// Page scope, because the boxes of all zones are on view together and no zone is selected; there
// is no caption to follow a selection either. The length is 16 - 1 = 15 bytes, as offset 14 is the
// last one bound.
static const StepDecl kM360ZoneCodeSteps[] = {
    {Scope::Page, {kZoneCodes}, View::Bytes, Mode::ReadModifyWrite, kZoneCodesBytes - 1,
     kZonesReporting, kZoneCodesBytes - 1},
};
// One byte at the event's own location. The caption rule can be the one the M350 uses, since it
// takes its texts from the event list and not from the bytes.
static const StepDecl kM360EventCodeSteps[] = {
    {Scope::Item, {kEventCodes, 1}, View::Bytes, Mode::ReadModifyWrite, 1, kEventReporting, 1,
     {}, {}, Rule(&ReportCodesPage::ShowEvent)},
};
// clang-format on

}  // namespace

// The form belongs with the bindings: ReportCodeBinding puts characters in the buffer, while the
// M360's reporting bytes are the plain numbers 0 and 1.
const ReportCodesDesign kM350ReportCodesDesign = {
    .objectName = "frmReportCodes",
    .controls = kM35xReportCodesControls,
    .form = pagekit::DigitForm::HexCharacter,
    .events = M35xReportEvents(),
    .eventSteps = kM35xEventCodeSteps,
    .zoneSteps = kM35xZoneCodeSteps,
    .codeCase = KeyCase::Upper,
    .selectZoneOnShow = true,
};

// Copies the M350's design and then changes three fields, so an edit to the M350's tables or
// events reaches the M355 too. It has to stay below kM350ReportCodesDesign: objects of one source
// file are initialized in the order of their definitions, and a copy placed higher could be taken
// before there is anything to copy.
const ReportCodesDesign kM355ReportCodesDesign = [] {
    ReportCodesDesign design = kM350ReportCodesDesign;
    design.objectName = "frmReportCodesM355";
    design.codeCase = KeyCase::AsTyped;
    design.selectZoneOnShow = false;
    return design;
}();

// The codeCase has no effect here, because the page applies it only to code edits and this design
// has none. With no zone tree there is also nothing to select on show.
const ReportCodesDesign kM360ReportCodesDesign = {
    .objectName = "frmReportCodes",
    .controls = kM360ReportCodesControls,
    .form = pagekit::DigitForm::ByteValue,
    .events = M360ReportEvents(),
    .eventSteps = kM360EventCodeSteps,
    .zoneSteps = kM360ZoneCodeSteps,
    .codeCase = KeyCase::AsTyped,
    .selectZoneOnShow = false,
};

}  // namespace corvane::plugin::pages::mseries
