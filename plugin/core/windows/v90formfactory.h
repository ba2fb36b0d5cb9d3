// The form factory of V90 panels: the V90 status window (owned by the application; without one in
// the context the caller owns it) and the V90 programming pages of the build's page set.
#pragma once

#include "plugin/core/windows/formfactorybase.h"

namespace corvane::plugin {

class V90FormFactory : public FormFactoryBase {
public:
    V90FormFactory(const FormFactoryContext& context, QWidget* mainWindow, PageConstructors pages);

    IPanelStatusWindow* CreatePanelStatus() override;

protected:
    V90FormFactory(const FormFactoryContext& context, QWidget* mainWindow, PageConstructors pages,
                   VFamilyShape shape);
};

}  // namespace corvane::plugin
