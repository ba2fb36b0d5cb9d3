/*
 * Creates the V90 status window and serves as a base for related factories: the public constructor
 * delegates with a default VFamilyShape, while the protected one lets a subclass pass its own
 * shape.
 */
#include "plugin/core/windows/v90formfactory.h"

#include "plugin/core/windows/formpanelstatus.h"

namespace corvane::plugin {

V90FormFactory::V90FormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                               PageConstructors pages)
    : V90FormFactory(context, mainWindow, std::move(pages), VFamilyShape{}) {}

V90FormFactory::V90FormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                               PageConstructors pages, VFamilyShape shape)
    : FormFactoryBase(context, mainWindow, std::move(pages), shape) {}

IPanelStatusWindow* V90FormFactory::CreatePanelStatus() {
    return new TfrmPanelStatus(Context().application);
}

}  // namespace corvane::plugin
