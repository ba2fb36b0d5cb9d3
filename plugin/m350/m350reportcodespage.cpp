/*
 * Keeps two independent halves, zones and global events, each made of a tree, a check box and a
 * code edit looked up by object name. The row shown in a tree is the index of its code: Store and
 * Load turn it into a location through ZoneReportLocation or the GlobalReportEvents table, and
 * skip a half whose row is out of range. The check box has no storage of its own, so an unticked
 * box is stored as zeros, and zeros or no characters load as an unticked box.
 */
#include "plugin/m350/m350reportcodespage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/m350/m35xcoderules.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m350 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// The position is the zero-based zone index that Store and Load pass to ZoneReportLocation, so the
// order is part of the storage layout.
constexpr const char* kM35xReportZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                                "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// Rows of the global tree. Store and LoadEvent use the row number as an index into
// GlobalReportEvents(), so both lists must keep the same order, or a code goes to another event's
// location.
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

// Each entry names its parent, which stands earlier in the table. The names are the keys of the
// Control lookups below, so a rename has to be made in both places. The code edits and their
// labels start disabled to match boxes that start unticked, as toggled is emitted only on a
// change.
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
     .items = kM35xReportZoneNames},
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

}  // namespace

// The extern declaration in the header gives this const external linkage, which the constructor's
// default argument relies on.
const ReportCodesVariant kM350ReportCodesVariant = {"frmReportCodes",
                                                    pages::mseries::KeyCase::Upper, true};

TfrmReportCodes::TfrmReportCodes(const PageArguments& arguments, const ReportCodesVariant& variant)
    : M35xPage(arguments, PageKind::ReportCodes, kM35xReportCodesControls), variant_(variant) {
    // Adding or dropping a name stops the build here, as a reminder that the rows are tied to the
    // event table by position.
    static_assert(std::size(kM35xReportEventNames) == 23);
    setObjectName(QString::fromLatin1(variant.objectName));
    BindTree("lvwGlobalEvents", "btnPreviousEvent", "btnNextEvent");
    BindTree("lvwReportZones", "btnPreviousZone", "btnNextZone");
    // Both halves get the same wiring: hex keys only, in the variant's letter case, and an edit
    // and label that follow their check box.
    for (const auto& [box, edit, label] :
         {std::tuple{"chkEnableZoneReporting", "txtZoneReportCode", "lblZoneViolationReportCode"},
          std::tuple{"chkEnableGlobalReporting", "txtGlobalEventReportCode",
                     "lblGlobalReportCode"}}) {
        auto* code = Control<QLineEdit>(edit);
        pages::mseries::FilterKeys(code, pages::mseries::kHexKeys, variant.codeCase);
        auto* caption = Control<QWidget>(label);
        // With the page as context object the connection ends with the page, so the captured
        // pointers are not used after it is gone.
        connect(Control<QCheckBox>(box), &QCheckBox::toggled, this, [code, caption](bool on) {
            code->setEnabled(on);
            caption->setEnabled(on);
        });
    }
}

void TfrmReportCodes::SelectFirstNodes() {
    for (const char* name : {"lvwGlobalEvents", "lvwReportZones"}) {
        auto* tree = Control<QTreeWidget>(name);
        // A tree already on its first node has no change of current item, so it causes no move.
        tree->setCurrentItem(tree->topLevelItem(0));
    }
}

void TfrmReportCodes::showEvent(QShowEvent* event) {
    M35xPage::showEvent(event);
    if (variant_.selectZoneOnShow) {
        // Only the zone tree gets a selection here, and only when it has none, so showing the page
        // again keeps the zone the user was on. The global tree is left alone.
        pages::SelectFirstItemIfNone(Control<QTreeWidget>("lvwReportZones"));
    }
}

void TfrmReportCodes::Store() {
    const int32_t zone = Shown(Control<QTreeWidget>("lvwReportZones"));
    if (zone >= 0 && zone < kM35xReportZones) {
        // An unticked box stores "00" whatever the disabled edit still holds.
        std::string code = "00";
        if (Control<QCheckBox>("chkEnableZoneReporting")->isChecked()) {
            auto* edit = Control<QLineEdit>("txtZoneReportCode");
            // A single typed "7" is stored as "07", and an emptied edit as "00", which the next
            // load shows as reporting off. The padded text goes back into the edit so that the
            // screen shows what was stored.
            code = pagekit::PadWithZerosInFront(edit->text().toStdString(), 2);
            edit->setText(QString::fromStdString(code));
        }
        // The cut to two characters keeps a longer text from running into the next zone's
        // locations.
        PutChars(ZoneReportLocation(zone), code.substr(0, 2));
    }
    const auto events = GlobalReportEvents();
    const int32_t shown = Shown(Control<QTreeWidget>("lvwGlobalEvents"));
    if (shown >= 0 && shown < int32_t(events.size())) {
        const ReportEvent& event = events[size_t(shown)];
        // The off value has the event's width: "0" for a one-digit event, "00" for a two-digit
        // one.
        std::string code(size_t(event.digits), '0');
        if (Control<QCheckBox>("chkEnableGlobalReporting")->isChecked()) {
            auto* edit = Control<QLineEdit>("txtGlobalEventReportCode");
            // Padded to the event's own width, so a store always has its characters.
            code = pagekit::PadWithZerosInFront(edit->text().toStdString(), event.digits);
            edit->setText(QString::fromStdString(code));
        }
        // Cut to the event's width for the same reason as the zone code: the locations behind it
        // belong to other data.
        PutChars(event.location, code.substr(0, size_t(event.digits)));
    }
}

// Uses the same range checks as Store, so a half without a valid row keeps what its controls show.
void TfrmReportCodes::Load() {
    const int32_t zone = Shown(Control<QTreeWidget>("lvwReportZones"));
    if (zone >= 0 && zone < kM35xReportZones) {
        LoadZone(zone);
    }
    const int32_t event = Shown(Control<QTreeWidget>("lvwGlobalEvents"));
    if (event >= 0 && event < int32_t(GlobalReportEvents().size())) {
        LoadEvent(event);
    }
}

void TfrmReportCodes::LoadZone(int32_t zone) {
    const QString name = QString::fromLatin1(kM35xReportZoneNames[zone]);
    auto* panel = Control<QWidget>("pnlReportCodes");
    pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
    const int32_t first = ZoneReportLocation(zone);
    // The group title gives the two locations the code occupies; a first location of 100 would
    // read "100-101:".
    pages::SetCaption(Control<QWidget>("grpZoneViolationReportCode"),
                      QStringLiteral("%1-%2:  Zone Violation Report Code - %3")
                          .arg(first)
                          .arg(first + 1)
                          .arg(name));
    // A stored "3A" ticks the box and shows "3A". Both "00" and zero bytes, which leave an empty
    // text, untick it and show "00".
    const std::string text = TextUpToZero(GetChars(first, 2));
    const bool on = text != "00" && !text.empty();
    Control<QCheckBox>("chkEnableZoneReporting")->setChecked(on);
    Control<QLineEdit>("txtZoneReportCode")
        ->setText(on ? QString::fromStdString(text) : QStringLiteral("00"));
    // Set directly as well as through toggled, because setChecked emits nothing when the box
    // already has that state.
    Control<QWidget>("txtZoneReportCode")->setEnabled(on);
    Control<QWidget>("lblZoneViolationReportCode")->setEnabled(on);
}

void TfrmReportCodes::LoadEvent(int32_t shown) {
    const ReportEvent& event = GlobalReportEvents()[size_t(shown)];
    const QString name = QString::fromLatin1(event.name);
    auto* panel = Control<QWidget>("pnlGlobalReportCodes");
    pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
    // Both texts go in with one arg call, so a percent sign in the first cannot be taken for a
    // place marker.
    pages::SetCaption(
        Control<QWidget>("grpGlobalReportCode"),
        QStringLiteral("%1:  Global Report Code - %2").arg(QLatin1String(event.where), name));
    const std::string text = TextUpToZero(GetChars(event.location, event.digits));
    // Zero bytes give no characters: shown as reporting off at the event's own width.
    const size_t width = text.empty() ? size_t(event.digits) : text.size();
    auto* edit = Control<QLineEdit>("txtGlobalEventReportCode");
    // Must come before setText, since QLineEdit cuts text to its maximum length: after a one-digit
    // event, a two-digit code such as "3A" would otherwise show as "3".
    edit->setMaxLength(int(width));
    const bool on = !ReportCodeOff(text);
    Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(on);
    // When off, the edit shows as many zeros as the width found above.
    edit->setText(on ? QString::fromStdString(text) : QString(qsizetype(width), QLatin1Char('0')));
    edit->setEnabled(on);
    Control<QWidget>("lblGlobalReportCode")->setEnabled(on);
}

}  // namespace corvane::plugin::m350
