#include "plugin/m350/m350mainwindow.h"

#include "plugin/m350/formm350panelstatus.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

MSeriesWindowDesign M350WindowDesign(const common::FormatSettings& settings) {
    MSeriesWindowDesign design;
    design.objectName = "TfrmM350Main";
    design.windowTitle = "M350";
    design.buttons = kMSeriesPageButtons;
    design.creationOrder = kMSeriesCreationOrder;
    design.pageOrder = kMSeriesPageOrder;
    // A full transfer moves the whole 260 bytes, whatever length the host gave.
    design.imageLength = uint32_t(kImageLength);
    design.makePage = M350PageMaker(settings);
    design.makePanelStatus = [](QWidget* window) -> IPanelStatusWindow* {
        return new TfrmPanelStatus(window);
    };
    return design;
}

MSeriesMainWindow* CreateM350MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings) {
    return new MSeriesMainWindow(init, M350WindowDesign(settings));
}

}  // namespace corvane::plugin::m350
