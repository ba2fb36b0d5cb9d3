/*
 * Lays out the report codes page from one table of control declarations and moves its check boxes
 * to and from single image bytes. Store and Load are the two directions: the eight zone boxes are
 * walked in a loop, while the one global box stands for whichever event row the tree shows. The
 * shown row number is the index into the event table, and the entry there gives the byte to read
 * or write. The names in the tree therefore have to keep the order of that table.
 */
#include "plugin/m360/m360reportcodespage.h"

#include <QCheckBox>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m360 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// Also the length of kZoneReportBoxes; together with ZoneReportLocation it fixes the span of the
// zone bytes.
constexpr int32_t kReportZones = 8;

// Store and Load index this table with the shown tree row, so the row order here is part of the
// page's behaviour. The locations are not evenly spaced (AC Restore is at 104, Auto Test at 111),
// which is why they are written out and not computed as the zone bytes are.
constexpr M360ReportEvent kReportEvents[] = {
    {"Duress", 80},          {"Keypad Panic", 82},
    {"Keypad Tamper", 84},   {"AC Fail", 102},
    {"AC Restore", 104},     {"Siren Tamper", 106},
    {"Close and Away", 108}, {"Open", 109},
    {"Close and Stay", 110}, {"Auto Test", 111},
    {"Keypad Fire", 113},    {"Keypad Medical", 115},
    {"Bypassed Zone", 117},  {"Tamper Zone", 118},
    {"Zone Shutdown", 119},  {"Cancel", 120},
    {"Zone Restoral", 121},  {"Download Complete", 122},
    {"Low Battery", 128},    {"Low Battery Restoral", 130},
    {"Box Tamper", 132},
};

// The tree takes its rows from an array of plain names, so the names of kReportEvents are repeated
// here in the same order. A name out of place would make its row edit the byte of another event.
constexpr const char* kReportEventNames[] = {
    "Duress",         "Keypad Panic",      "Keypad Tamper",  "AC Fail",
    "AC Restore",     "Siren Tamper",      "Close and Away", "Open",
    "Close and Stay", "Auto Test",         "Keypad Fire",    "Keypad Medical",
    "Bypassed Zone",  "Tamper Zone",       "Zone Shutdown",  "Cancel",
    "Zone Restoral",  "Download Complete", "Low Battery",    "Low Battery Restoral",
    "Box Tamper",
};
// Compares the lengths alone; the order and the spelling of the two lists have to be kept in step
// by hand.
static_assert(std::size(kReportEventNames) == std::size(kReportEvents));

// Indexed by zone - 1. The strings have to match the check box names declared in
// kReportCodesControls, because the boxes are looked up by name.
constexpr const char* kZoneReportBoxes[kReportZones] = {
    "chkEnableZone1Reporting", "chkEnableZone2Reporting", "chkEnableZone3Reporting",
    "chkEnableZone4Reporting", "chkEnableZone5Reporting", "chkEnableZone6Reporting",
    "chkEnableZone7Reporting", "chkEnableZone8Reporting",
};

// A parent is declared above its children, from the page control down to the buttons. The control
// names are the link to the constructor, Store and Load, so a rename here has to be made there
// too.
constexpr ControlDecl kReportCodesControls[] = {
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
     .items = kReportEventNames},
    {ControlKind::Column, "colGlobalReportCode", "rowGlobalReportCodes"},
    {ControlKind::Group, "grpGlobalReportCode", "colGlobalReportCode", "Global Report Code"},
    {ControlKind::CheckBox, "chkEnableGlobalReporting", "grpGlobalReportCode", "Enable Reporting"},
    {ControlKind::Row, "rowGlobalEventButtons", "colGlobalReportCode"},
    {ControlKind::Button, "btnPreviousEvent", "rowGlobalEventButtons", "Previous Event"},
    {ControlKind::Button, "btnNextEvent", "rowGlobalEventButtons", "Next Event"},
    {ControlKind::Stretch, "", "colGlobalReportCode"},
};

// The zone bytes lie two apart: zone 1 gives 84 + 2 = 86 and zone 8 gives 84 + 16 = 100. This page
// leaves the odd addresses between them alone.
int32_t ZoneReportLocation(int32_t zone) {
    return 84 + 2 * zone;
}

}  // namespace

// The span refers to a constant table with static storage, so a caller may keep it without owning
// anything.
std::span<const M360ReportEvent> M360ReportEvents() {
    return kReportEvents;
}

TfrmReportCodes::TfrmReportCodes(const PageArguments& arguments)
    : M360Page(arguments, PageKind::ReportCodes, kReportCodesControls) {
    setObjectName(QStringLiteral("frmReportCodes"));
    // The tree and the two buttons that step through it are handed over by the names in the
    // control table.
    BindTree("lvwGlobalEvents", "btnPreviousEvent", "btnNextEvent");
}

// Writes the eight zone bytes and at most one event byte. The global box holds the state of the
// shown event alone, so the other events keep what the image has, and an edit has to be stored
// while its row is still the shown one.
void TfrmReportCodes::Store() {
    for (int32_t zone = 1; zone <= kReportZones; ++zone) {
        PutByte(ZoneReportLocation(zone),
                Control<QCheckBox>(kZoneReportBoxes[zone - 1])->isChecked() ? 1 : 0);
    }
    const int32_t event = Shown(Control<QTreeWidget>("lvwGlobalEvents"));
    // Without a shown row the box belongs to no event and nothing is written; the upper bound
    // keeps the row inside the table.
    if (event >= 0 && event < int32_t(std::size(kReportEvents))) {
        PutByte(kReportEvents[event].location,
                Control<QCheckBox>("chkEnableGlobalReporting")->isChecked() ? 1 : 0);
    }
}

// Fills the zone boxes first, as they do not depend on the tree, then the captions and the box of
// the shown event.
void TfrmReportCodes::Load() {
    for (int32_t zone = 1; zone <= kReportZones; ++zone) {
        Control<QCheckBox>(kZoneReportBoxes[zone - 1])
            ->setChecked(GetByte(ZoneReportLocation(zone)) != 0);
    }
    const int32_t event = Shown(Control<QTreeWidget>("lvwGlobalEvents"));
    // With no event shown, the heading, the group caption and the global box stay as they are.
    if (event < 0 || event >= int32_t(std::size(kReportEvents))) {
        return;
    }
    const M360ReportEvent& entry = kReportEvents[event];
    const QString name = QString::fromLatin1(entry.name);
    auto* panel = Control<QWidget>("pnlGlobalReportCodes");
    pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
    // For row 3 the caption reads "102:  Global Report Code - AC Fail".
    pages::SetCaption(Control<QWidget>("grpGlobalReportCode"),
                      QStringLiteral("%1:  Global Report Code - %2").arg(entry.location).arg(name));
    Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(GetByte(entry.location) != 0);
}

}  // namespace corvane::plugin::m360
