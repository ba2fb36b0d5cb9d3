#include "plugin/m355/m355mainwindow.h"

#include "plugin/m350/m350pages.h"
#include "plugin/m355/hexdigitimage.h"

namespace corvane::plugin::m355 {

MSeriesWindowDesign M355WindowDesign(const common::FormatSettings& settings) {
    MSeriesWindowDesign design;
    design.objectName = "frmM355Main";
    design.buttons = kM355Buttons;
    design.creationOrder = kMSeriesCreationOrder;
    design.pageOrder = kMSeriesPageOrder;
    design.imageLength = uint32_t(kImageLength);
    // The M355's pages carry the same sections on the same buttons as the M350's.
    design.makePage = m350::M350PageMaker(settings);
    design.importImage = ValuesToHexDigits;
    design.exportImage = HexDigitsToValues;
    return design;
}

MSeriesMainWindow* CreateM355MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings) {
    return new MSeriesMainWindow(init, M355WindowDesign(settings));
}

}  // namespace corvane::plugin::m355
