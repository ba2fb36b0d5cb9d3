// The M350 plug-in's main window: the shared M-series window with the M350's buttons, its pages,
// its 260-byte working image and its panel-status window.
#pragma once

#include "common/core/formatsettings.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m350 {

// The M350's design of the shared window; each page gets its own copy of `settings` and the
// context's host data.
MSeriesWindowDesign M350WindowDesign(const common::FormatSettings& settings,
                                     const FormFactoryContext& context = {});

MSeriesMainWindow* CreateM350MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings,
                                        const FormFactoryContext& context = {});

}  // namespace corvane::plugin::m350
