#include "plugin/m360/m360mainwindow.h"

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m360/formpanelstatusm360.h"
#include "plugin/m360/m360sections.h"
#include "plugin/pages/kit/mseriespage.h"

namespace corvane::plugin::m360 {

namespace {

// The lists of the zones, users, outputs and report codes pages, in that order.
constexpr const char* kM360FirstItemPages[] = {"btnZones", "btnUsers", "btnOutputs",
                                               "btnReportCodes"};

void SelectFirstM360Items(const MSeriesMainWindow& window) {
    pages::SelectFirstItemsOfPages(window, kM360FirstItemPages);
}

}  // namespace

const PageSectionKeys& M360PageSectionKeys() {
    static const PageSectionKeys keys = mseries::SectionKeysOf(Sections());
    return keys;
}

MSeriesWindowDesign M360WindowDesign() {
    MSeriesWindowDesign design;
    design.objectName = "frmM360Main";
    design.fontFamily = "Tahoma";
    design.buttons = kMSeriesPageButtons;
    design.creationOrder = kMSeriesCreationOrder;
    design.pageOrder = kMSeriesPageOrder;
    design.imageLength = uint32_t(kImageLength);
    design.makePage = MSeriesFactoryPage;
    design.pagesFromFactory = true;
    design.selectFirstItems = SelectFirstM360Items;
    return design;
}

std::unique_ptr<IFormFactory> CreateM360FormFactory(const QString& panelName,
                                                    const FormFactoryContext& context,
                                                    QWidget* mainWindow, PageConstructors pages) {
    return CreateMSeriesFormFactory(
        panelName, context, mainWindow, std::move(pages),
        [](QWidget* owner) -> IPanelStatusWindow* { return new TfrmPanelStatusM360(owner); });
}

// Each page is built when its button is first clicked; the section keys answer for the boxes of
// the pages not built yet.
IPluginMainWindow* CreateM360MainWindow(const MainWindowInit& init) {
    MainWindowInit onDemand = init;
    onDemand.pageSectionKeys = &M360PageSectionKeys();
    return new MSeriesMainWindow(onDemand, M360WindowDesign());
}

}  // namespace corvane::plugin::m360
