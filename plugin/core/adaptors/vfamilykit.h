// The V-family's model kit: the main window TfrmMainVela, the factories chosen by panel name
// ("V90", "V40", "V20s") and the three V-family panel types. A build gives its page set and its
// partial-transfer routine over the section table its pages assemble, and may give its main-window
// maker (one that names the pages' section keys builds each page when first shown).
#pragma once

#include "plugin/core/adaptors/modelkit.h"
#include "plugin/core/windows/formfactorychoice.h"

namespace corvane::plugin {

IPluginMainWindow* CreateVFamilyMainWindow(const MainWindowInit& init);
// ("V40", "2000", "4000"), ("V90", "1000", "3000"), ("V20s", "5000", "5000"), in this order.
void AddVFamilyPanelTypes(PanelValidator& validator);

constexpr ModelKit VFamilyKit(PageConstructors (*pages)(), PartialRangesRoutine ranges,
                              MainWindowMaker mainWindow = CreateVFamilyMainWindow) {
    return {mainWindow, CreateFormFactory, pages, AddVFamilyPanelTypes, ranges};
}

}  // namespace corvane::plugin
