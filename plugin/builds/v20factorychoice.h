// The page factory of the V20 builds: the V20 factory for every panel name that contains "V20";
// no factory for any other name, so that the initialisation is refused with the panel's name.
#pragma once

#include "plugin/core/adaptors/modelkit.h"

namespace corvane::plugin {

std::unique_ptr<IFormFactory> CreateV20BuildFormFactory(const QString& panelName,
                                                        const FormFactoryContext& context,
                                                        QWidget* mainWindow,
                                                        PageConstructors pages);

}  // namespace corvane::plugin
