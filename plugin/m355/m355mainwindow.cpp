/*
 * Describes the M355's variant of the shared M-series window and creates it. The design gathers
 * the buttons, page orders, image length, page maker and image converters in one value, which the
 * window's constructor takes. The form factory is made separately and supplies the panel-status
 * window, so a caller creates the window first and then passes it to the factory as owner.
 */
#include "plugin/m355/m355mainwindow.h"

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m355/formm355panelstatus.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355pages.h"
#include "plugin/pages/kit/mseriespage.h"

namespace corvane::plugin::m355 {

namespace {

// After every load of all pages: the zones, outputs and report codes pages' lists on their first
// entries. The users list only gets the focus, which selects no user.
constexpr const char* kM355FirstItemPages[] = {"btnZones", "btnOutputs", "btnReportCodes"};

void SelectFirstM355Items(const MSeriesMainWindow& window) {
    pages::SelectFirstItemsOfPages(window, kM355FirstItemPages);
}

}  // namespace

MSeriesWindowDesign M355WindowDesign(const common::FormatSettings& settings,
                                     const FormFactoryContext& context) {
    MSeriesWindowDesign design;
    design.objectName = "frmM355Main";
    design.buttons = kM355Buttons;
    design.creationOrder = kMSeriesCreationOrder;
    design.pageOrder = kMSeriesPageOrder;
    design.imageLength = uint32_t(kImageLength);
    // The caller's context is const, so a copy receives the settings pointer; its other fields
    // reach the page maker unchanged.
    FormFactoryContext pageContext = context;
    pageContext.settings = &settings;
    design.makePage = MSeriesPageMaker(M355Pages(), pageContext);
    design.selectFirstItems = SelectFirstM355Items;
    // The two converters are a pair: import turns the host's values into the digit characters the
    // window works on, export turns them back. Changing one without the other would corrupt the
    // image on its way through the window.
    design.importImage = ValuesToHexDigits;
    design.exportImage = HexDigitsToValues;
    return design;
}

MSeriesMainWindow* CreateM355MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings,
                                        const FormFactoryContext& context) {
    return new MSeriesMainWindow(init, M355WindowDesign(settings, context));
}

std::unique_ptr<IFormFactory> CreateM355FormFactory(QWidget* mainWindow,
                                                    QORWrapper::IProtocolLayer* protocol) {
    // The callback holds the bare protocol pointer until a status window is asked for, so the
    // protocol layer must still exist then. A null pointer is passed on as it is.
    return CreateMSeriesFormFactory(QStringLiteral("M355"), {}, mainWindow, {},
                                    [protocol](QWidget* owner) -> IPanelStatusWindow* {
                                        return new TfrmPanelStatus(owner, protocol);
                                    });
}

}  // namespace corvane::plugin::m355
