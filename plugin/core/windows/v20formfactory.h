// The form factory of V20 panels: the V20 pages of the build's page set, which carry the V20 sizes
// themselves (nothing is cut), and the V20 status window (owned by the main window).
#pragma once

#include "plugin/core/windows/formfactorybase.h"

namespace corvane::plugin {

class V20FormFactory : public FormFactoryBase {
public:
    V20FormFactory(const FormFactoryContext& context, QWidget* mainWindow, PageConstructors pages);

    IPanelStatusWindow* CreatePanelStatus() override;
};

}  // namespace corvane::plugin
