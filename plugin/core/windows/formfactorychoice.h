// Chooses the form factory by the exact panel name of the host's record.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

// V90FormFactory for "V90", V40FormFactory for "V40", V20FormFactory for "V20s" (the V20 model's
// panel name); null for any other name, with which the plug-in cannot start.
std::unique_ptr<IFormFactory> CreateFormFactory(const QString& panelName,
                                                const FormFactoryContext& context,
                                                QWidget* mainWindow, PageConstructors pages);

}  // namespace corvane::plugin
