#include "plugin/m350/m350mainwindow.h"

#include "plugin/m350/formm350panelstatus.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

namespace {

constexpr const char* kCreationOrder[] = {"btnSystem", "btnZones",       "btnOutputs",
                                          "btnUsers",  "btnReportCodes", "btnComms"};
// Every page is stored into and loaded from the image in this order.
constexpr const char* kPageOrder[] = {"btnSystem", "btnZones", "btnOutputs",
                                      "btnUsers",  "btnComms", "btnReportCodes"};

}  // namespace

MSeriesWindowDesign M350WindowDesign(const common::FormatSettings& settings) {
    MSeriesWindowDesign design;
    design.objectName = "TfrmM350Main";
    design.windowTitle = "M350";
    design.buttons = kM350Buttons;
    design.creationOrder = kCreationOrder;
    design.pageOrder = kPageOrder;
    // A full transfer moves the whole 260 bytes, whatever length the host gave.
    design.imageLength = uint32_t(kImageLength);
    design.makePage = M350PageMaker(settings);
    design.makeStatusDisplay = [](QWidget* window) -> IPanelStatusDisplay* {
        return new TfrmPanelStatus(window);
    };
    return design;
}

MSeriesMainWindow* CreateM350MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings) {
    return new MSeriesMainWindow(init, M350WindowDesign(settings));
}

}  // namespace corvane::plugin::m350
