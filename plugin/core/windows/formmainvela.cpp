/*
 * Describes the V-family main window as data: tables of button names, page kinds, orders and
 * texts, which VelaWindowDesign gathers into one MainWindowDesign for the PluginMainWindow
 * constructor. The button name is the key that joins the tables, so a renamed button must change
 * in each of them. When a page is wanted, VelaFactoryPage turns its button name into a kind and
 * asks the form factory for it.
 */
#include "plugin/core/windows/formmainvela.h"

#include <cstring>
#include <optional>

#include "plugin/core/conversionerror.h"
#include "plugin/core/windows/pagerights.h"

namespace corvane::plugin {

namespace {

// Links a button's name to the kind of page it opens; VelaPageKind searches these rows.
struct VelaPageSlot {
    const char* button;
    PageKind kind;
};

// In the order the pages are created.
constexpr VelaPageSlot kVelaPageSlots[] = {
    {"btnReportCodes", PageKind::ReportCodes},
    {"btnZones", PageKind::Zones},
    {"btnOutputs", PageKind::Outputs},
    {"btnComms", PageKind::Communications},
    {"btnPartitions", PageKind::Partitions},
    {"btnKeypads", PageKind::Keypads},
    {"btnUsers", PageKind::Users},
    {"btnSystem", PageKind::SystemConfiguration},
    {"btnDoors", PageKind::Doors},
    {"btnAccessCards", PageKind::AccessCards},
};

// Repeats the names of kVelaPageSlots in the same sequence; a name without a slot there has no
// kind, and VelaFactoryPage returns null for it.
constexpr const char* kVelaCreationOrder[] = {
    "btnReportCodes", "btnZones", "btnOutputs", "btnComms", "btnPartitions",
    "btnKeypads",     "btnUsers", "btnSystem",  "btnDoors", "btnAccessCards",
};

// The column's order; the access-control pages go on their own.
constexpr const char* kVelaPageOrder[] = {
    "btnSystem", "btnZones",       "btnOutputs",    "btnUsers",
    "btnComms",  "btnReportCodes", "btnPartitions", "btnKeypads",
};
constexpr const char* kVelaAccessControlOrder[] = {"btnDoors", "btnAccessCards"};

// The order a click looks for a missing page in; the first one found is reported.
constexpr MissingPageText kVelaMissingPageTexts[] = {
    {"btnComms", "Communications tab is not available."},
    {"btnOutputs", "Programmable Outputs tab is not available."},
    {"btnReportCodes", "Report Codes tab is not available."},
    {"btnSystem", "System Configuration tab is not available."},
    {"btnZones", "Zones tab is not available."},
    {"btnPartitions", "Partitions tab is not available."},
    {"btnKeypads", "Keypads tab is not available."},
    {"btnUsers", "Users tab is not available."},
    {"btnDoors", "Doors Access tab is not available."},
    {"btnAccessCards", "Access Cards tab is not available."},
};

// Takes name, key and caption from kPageRights by index, so reordering that table reorders these
// rows too. The trailing true sits on indices 8 and 9, which must remain the doors and cards
// buttons. All rows share one top because the column is stacked.
constexpr MainWindowButton kVelaButtons[] = {
    {kPageRights[0].button, kPageRights[0].key, kPageRights[0].caption, kFirstButtonTop},
    {kPageRights[1].button, kPageRights[1].key, kPageRights[1].caption, kFirstButtonTop},
    {kPageRights[2].button, kPageRights[2].key, kPageRights[2].caption, kFirstButtonTop},
    {kPageRights[3].button, kPageRights[3].key, kPageRights[3].caption, kFirstButtonTop},
    {kPageRights[4].button, kPageRights[4].key, kPageRights[4].caption, kFirstButtonTop},
    {kPageRights[5].button, kPageRights[5].key, kPageRights[5].caption, kFirstButtonTop},
    {kPageRights[6].button, kPageRights[6].key, kPageRights[6].caption, kFirstButtonTop},
    {kPageRights[7].button, kPageRights[7].key, kPageRights[7].caption, kFirstButtonTop},
    {kPageRights[8].button, kPageRights[8].key, kPageRights[8].caption, kFirstButtonTop, true},
    {kPageRights[9].button, kPageRights[9].key, kPageRights[9].caption, kFirstButtonTop, true},
};

// Compares the text, not the pointer, so equal names from different tables match; a null name
// matches nothing.
std::optional<PageKind> VelaPageKind(const char* button) {
    for (const VelaPageSlot& slot : kVelaPageSlots) {
        if (button != nullptr && std::strcmp(slot.button, button) == 0) {
            return slot.kind;
        }
    }
    return std::nullopt;
}

// Null means that the button has no kind, that there is no factory, or that the factory itself
// made no page.
IBasicForm* VelaFactoryPage(const char* button, const MainWindowPageArguments& arguments) {
    const std::optional<PageKind> kind = VelaPageKind(button);
    if (!kind || arguments.factory == nullptr) {
        return nullptr;
    }
    return arguments.factory->CreatePage(*kind);
}

// Accepts a number only when the whole text converts: "2.10" gives 2.1, while "2.x" or an empty
// text throws ConversionError instead of passing as 0.
double VelaStrictToDouble(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        throw ConversionError(
            QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    }
    return value;
}

}  // namespace

MainWindowDesign VelaWindowDesign() {
    // Stops the build when a page right is added without a button row; it checks the count only,
    // not the order.
    static_assert(std::size(kPageRights) == std::size(kVelaButtons));
    MainWindowDesign design;
    design.objectName = "frmV90Main";
    design.column.width = 154;
    design.column.buttonLeft = 13;
    design.column.buttonWidth = 128;
    design.column.buttonStyle = nullptr;
    design.column.stacked = true;
    design.column.animationFrame = "sPanel1";
    design.buttons = kVelaButtons;
    design.creationOrder = kVelaCreationOrder;
    design.pageOrder = kVelaPageOrder;
    design.accessControlOrder = kVelaAccessControlOrder;
    design.missingTexts = kVelaMissingPageTexts;
    design.pageKind = VelaPageKind;
    design.imageKeepsSpareByte = true;
    design.accessControlBlocks = true;
    design.prepareBeforeLoad = true;
    design.makePage = VelaFactoryPage;
    design.pagesFromFactory = true;
    // The V-family factories make only V-family status windows.
    design.tellPanelStatusVersion = [](IPanelStatusWindow& status, const QString& version) {
        // The cast is unchecked and holds only while the factory makes TfrmPanelStatus windows. A
        // version text that is no number throws here, before the window is told anything.
        static_cast<TfrmPanelStatus&>(status).SetFirmwareVersion(VelaStrictToDouble(version));
    };
    return design;
}

TfrmMainVela::TfrmMainVela(const MainWindowInit& init)
    : PluginMainWindow(init, VelaWindowDesign()) {}

TfrmPanelStatus* TfrmMainVela::PanelStatus() const {
    // The design's status windows all come from the V-family factory.
    return static_cast<TfrmPanelStatus*>(PluginMainWindow::PanelStatus());
}

}  // namespace corvane::plugin
