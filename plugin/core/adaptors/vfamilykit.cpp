/*
 * Defines the two V-family functions that the model kit refers to by pointer.
 */
#include "plugin/core/adaptors/vfamilykit.h"

#include "plugin/core/panelvalidator.h"
#include "plugin/core/windows/formmainvela.h"

namespace corvane::plugin {

IPluginMainWindow* CreateVFamilyMainWindow(const MainWindowInit& init) {
    // Nothing here keeps or deletes the window; the caller receives a raw pointer.
    return new TfrmMainVela(init);
}

void AddVFamilyPanelTypes(PanelValidator& validator) {
    validator.AddPanelType({"V40", "2000", "4000"});
    validator.AddPanelType({"V90", "1000", "3000"});
    validator.AddPanelType({"V20s", "5000", "5000"});
}

}  // namespace corvane::plugin
