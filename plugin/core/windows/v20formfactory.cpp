/*
 * Adapts the shared form factory to the V20: the constructor hands the base a shape with all three
 * flags off, and the one override creates a status window owned by Owner().
 */
#include "plugin/core/windows/v20formfactory.h"

#include "plugin/core/windows/formpanelstatusvariants.h"

namespace corvane::plugin {

V20FormFactory::V20FormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                               PageConstructors pages)
    : FormFactoryBase(context, mainWindow, std::move(pages),
                      VFamilyShape{.usersTakeRemoteBlock = false,
                                   .fixedAccessBlockLength = false,
                                   .watchAccessTrees = false}) {}

IPanelStatusWindow* V20FormFactory::CreatePanelStatus() {
    return new TfrmPanelStatusV20(Owner());
}

}  // namespace corvane::plugin
