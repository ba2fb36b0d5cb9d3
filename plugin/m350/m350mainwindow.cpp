/*
 * Describes the M350 to the shared M-series main window: its titles, buttons, page order, image
 * length and the functions that make its pages and status window. M350WindowDesign gathers these
 * in one record, and CreateM350MainWindow builds the window from it. The record carries functions
 * rather than finished pages, so the window can call them when it needs them.
 */
#include "plugin/m350/m350mainwindow.h"

#include <QString>

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m350/formm350panelstatus.h"
#include "plugin/m350/m350pages.h"
#include "plugin/pages/kit/mseriespage.h"
#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::m350 {

namespace {

// After every load of all pages: the zones, outputs, users and report codes pages' lists, in
// that order, on their first entries.
constexpr const char* kM350FirstItemPages[] = {"btnZones", "btnOutputs", "btnUsers",
                                               "btnReportCodes"};

void SelectFirstM350Items(const MSeriesMainWindow& window) {
    pages::SelectFirstItemsOfPages(window, kM350FirstItemPages);
}

}  // namespace

const PageSectionKeys& M350PageSectionKeys() {
    return mseries::M35xPageSectionKeys();
}

MSeriesWindowDesign M350WindowDesign(const common::FormatSettings& settings,
                                     const FormFactoryContext& context) {
    MSeriesWindowDesign design;
    design.objectName = "TfrmM350Main";
    design.windowTitle = "M350";
    design.buttons = kMSeriesPageButtons;
    design.creationOrder = kMSeriesCreationOrder;
    design.pageOrder = kMSeriesPageOrder;
    // A full transfer moves the whole 260 bytes, whatever length the host gave.
    design.imageLength = uint32_t(mseries::kM35xLocations);
    // The caller's context is const, so a copy takes the settings pointer before it goes to the
    // page maker.
    FormFactoryContext pageContext = context;
    pageContext.settings = &settings;
    design.makePage = MSeriesPageMaker(M350Pages(), pageContext);
    design.selectFirstItems = SelectFirstM350Items;
    design.ownFactory = CreateM350FormFactory;
    return design;
}

// The lambda is the part specific to this panel: it makes the status window, with the owner it is
// handed as the window's parent.
std::unique_ptr<IFormFactory> CreateM350FormFactory(QWidget* mainWindow) {
    return CreateMSeriesFormFactory(
        QStringLiteral("M350"), {}, mainWindow, {},
        [](QWidget* owner) -> IPanelStatusWindow* { return new TfrmPanelStatus(owner); });
}

// The window comes back as a plain pointer, so the caller has to see to its deletion if later
// set-up steps fail.
MSeriesMainWindow* CreateM350MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings,
                                        const FormFactoryContext& context) {
    return new MSeriesMainWindow(init, M350WindowDesign(settings, context));
}

}  // namespace corvane::plugin::m350
