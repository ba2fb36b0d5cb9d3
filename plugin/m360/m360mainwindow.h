// The M360 plug-in's main window: the shared window with the M360's buttons, the pages its form
// factory makes, its whole-length working image and its panel-status
// window.
#pragma once

#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m360 {

// The M360's design of the shared window; Setup takes the M360's form factory.
MSeriesWindowDesign M360WindowDesign();

// The keys of the partial-transfer boxes each M360 page carries, known without building it: told
// them, the window builds each page when it is first shown.
const PageSectionKeys& M360PageSectionKeys();

IPluginMainWindow* CreateM360MainWindow(const MainWindowInit& init);

}  // namespace corvane::plugin::m360
