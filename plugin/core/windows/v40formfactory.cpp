/*
 * Narrows the V90 pages to what a V40 offers. CutToModel chooses the cuts by page kind, and the
 * helpers look up each control by name and shorten it in place. A control that is absent or of
 * another type is passed over silently, so the names here must match those on the pages.
 */
#include "plugin/core/windows/v40formfactory.h"

#include <QComboBox>
#include <QTreeWidget>
#include <iterator>

#include "database/qfieldtext.h"
#include "plugin/core/windows/formpanelstatusvariants.h"
#include "plugin/core/windows/outputlistgate.h"

namespace corvane::plugin {

namespace {

// The V40 has zones 1 to 16 of the 64.
constexpr int kLastZoneIndex = 63;
// Indexes count from 0, so zone 17 is index 16: cutting 63 down to 16 removes 48 items and leaves
// 0 to 15.
constexpr int kFirstCutZoneIndex = 16;

// The output lists of the outputs page that the firmware gate cuts, in the order they are cut.
constexpr const char* kGatedOutputLists[] = {
    "cbxPart1Output", "cbxPart2Output", "cbxPart3Output", "cbxPart4Output",       "cbxPart5Output",
    "cbxPart6Output", "cbxPart7Output", "cbxPart8Output", "cbxGlobalOutputEvent", "cbxZoneOutput",
};

void CutZoneTree(TfrmBasic* page, const char* name) {
    if (auto* tree = qobject_cast<QTreeWidget*>(page->FindComponent(QLatin1String(name)))) {
        DeleteTreeItems(tree, kLastZoneIndex, kFirstCutZoneIndex);
    }
}

// Zone expanders 6 down to 1 of the module trees.
void CutZoneExpanders(TfrmBasic* page, const char* name) {
    if (auto* tree = qobject_cast<QTreeWidget*>(page->FindComponent(QLatin1String(name)))) {
        // Expander n sits at index n + 1, so 7 down to 2 takes out six items and the two before
        // them stay.
        DeleteTreeItems(tree, 7, 2);
    }
}

void GateOutputList(TfrmBasic* page, const char* name, const QString& firmware) {
    if (auto* list = qobject_cast<QComboBox*>(page->FindComponent(QLatin1String(name)))) {
        VersionGateOutputList(list, firmware);
    }
}

}  // namespace

// Uses the base's protected constructor, because the public one would fix the default shape.
V40FormFactory::V40FormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                               PageConstructors pages)
    : V90FormFactory(context, mainWindow, std::move(pages),
                     VFamilyShape{.v40 = true, .watchAccessTrees = false}) {}

QString V40FormFactory::AccountFirmware() const {
    const Account* account = Context().account;
    if (account == nullptr) {
        return QString();
    }
    return database::FieldQString(account->Firmware);
}

IPanelStatusWindow* V40FormFactory::CreatePanelStatus() {
    // The parent is Owner(), not the application that the V90 override uses.
    return new TfrmPanelStatusV40(Owner());
}

void V40FormFactory::CutToModel(PageKind kind, TfrmBasic& page) {
    switch (kind) {
        case PageKind::Outputs: {
            CutZoneTree(&page, "lstZoneOutputs");
            CutZoneExpanders(&page, "lstOutputProperties");
            CutZoneExpanders(&page, "lstOutputScheduling");
            // Read once, so that all ten lists are gated by the same text; without an account that
            // text is empty.
            const QString firmware = AccountFirmware();
            for (const char* name : kGatedOutputLists) {
                GateOutputList(&page, name, firmware);
            }
            break;
        }
        case PageKind::Zones:
            CutZoneTree(&page, "lstZones");
            break;
        case PageKind::Users:
            GateOutputList(&page, "cbxUserOutput", AccountFirmware());
            break;
        case PageKind::ReportCodes:
            CutZoneTree(&page, "lstReportCodeZones");
            break;
        default:
            break;
    }
}

}  // namespace corvane::plugin
