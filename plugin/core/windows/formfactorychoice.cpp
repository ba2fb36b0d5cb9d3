/*
 * Maps a panel name to the matching V-family factory and hands the caller sole ownership of it.
 */
#include "plugin/core/windows/formfactorychoice.h"

#include "plugin/core/windows/v20formfactory.h"
#include "plugin/core/windows/v40formfactory.h"
#include "plugin/core/windows/v90formfactory.h"

namespace corvane::plugin {

// The comparison is case-sensitive, so "v90" gives null. Each branch moves pages away, which is
// sound because a branch that matches returns at once.
std::unique_ptr<IFormFactory> CreateFormFactory(const QString& panelName,
                                                const FormFactoryContext& context,
                                                QWidget* mainWindow, PageConstructors pages) {
    if (panelName == QLatin1String("V90")) {
        return std::make_unique<V90FormFactory>(context, mainWindow, std::move(pages));
    }
    if (panelName == QLatin1String("V40")) {
        return std::make_unique<V40FormFactory>(context, mainWindow, std::move(pages));
    }
    if (panelName == QLatin1String("V20s")) {
        return std::make_unique<V20FormFactory>(context, mainWindow, std::move(pages));
    }
    return nullptr;
}

}  // namespace corvane::plugin
