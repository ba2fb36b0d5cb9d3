/*
 * Decides by a case-sensitive search for V20 anywhere in the panel name whether to build the V20
 * factory or return null.
 */
#include "plugin/builds/v20factorychoice.h"

#include "plugin/core/windows/v20formfactory.h"

namespace corvane::plugin {

std::unique_ptr<IFormFactory> CreateV20BuildFormFactory(const QString& panelName,
                                                        const FormFactoryContext& context,
                                                        QWidget* mainWindow,
                                                        PageConstructors pages) {
    if (!panelName.contains(QLatin1String("V20"))) {
        return nullptr;
    }
    // Moving hands over the by-value page table without another copy here.
    return std::make_unique<V20FormFactory>(context, mainWindow, std::move(pages));
}

}  // namespace corvane::plugin
