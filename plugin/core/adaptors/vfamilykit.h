// The V-family's model kit: the main window TfrmMainVela, the factories chosen by panel name
// ("V90", "V40", "V20s") and the three V-family panel types. A build gives its page set and its
// partial-transfer routine over the section table its pages assemble.
#pragma once

#include "plugin/core/adaptors/modelkit.h"
#include "plugin/core/windows/formfactorychoice.h"

namespace corvane::plugin {

IPluginMainWindow* CreateVFamilyMainWindow(const MainWindowInit& init);
// ("V40", "2000", "4000"), ("V90", "1000", "3000"), ("V20s", "5000", "5000"), in this order.
void AddVFamilyPanelTypes(PanelValidator& validator);

constexpr ModelKit VFamilyKit(PageConstructors (*pages)(), PartialRangesRoutine ranges) {
    return {CreateVFamilyMainWindow, CreateFormFactory, pages, AddVFamilyPanelTypes, ranges};
}

}  // namespace corvane::plugin
