// The M360's page set and the factory that builds it.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m360 {

// One recipe for each of the six M360 page kinds.
PageConstructors Pages();

// The factory over a page set: the six M360 pages from their recipes, nothing else (the main
// window brings its own status window).
std::unique_ptr<IFormFactory> CreateM360FormFactory(const QString& panelName,
                                                    const FormFactoryContext& context,
                                                    QWidget* mainWindow, PageConstructors pages);

}  // namespace corvane::plugin::m360
