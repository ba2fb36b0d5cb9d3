// The M360 plug-in's main window: the shared window with the M360's buttons, the pages and the
// panel-status window its form factory makes and its whole-length working image.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m360 {

// The M360's design of the shared window; Setup takes the M360's form factory.
MSeriesWindowDesign M360WindowDesign();

// The keys of the partial-transfer boxes each M360 page carries, known without building it: told
// them, the window builds each page when it is first shown.
const PageSectionKeys& M360PageSectionKeys();

IPluginMainWindow* CreateM360MainWindow(const MainWindowInit& init);

// The M-series form factory over the M360's pages and its status window.
std::unique_ptr<IFormFactory> CreateM360FormFactory(const QString& panelName,
                                                    const FormFactoryContext& context,
                                                    QWidget* mainWindow, PageConstructors pages);

}  // namespace corvane::plugin::m360
