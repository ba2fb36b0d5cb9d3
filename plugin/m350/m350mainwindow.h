// The M350 plug-in's main window: the shared M-series window with the M350's buttons, its pages,
// its 260-byte working image and its panel-status window.
#pragma once

#include <QWidget>
#include <memory>

#include "common/core/formatsettings.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m350 {

// The M350's design of the shared window; each page gets its own copy of `settings` and the
// context's host data.
MSeriesWindowDesign M350WindowDesign(const common::FormatSettings& settings,
                                     const FormFactoryContext& context = {});

// The keys of the partial-transfer boxes each page carries, from the sections table, known
// without building it: told them, the window builds each page when it is first shown. The M355
// carries the same boxes.
const PageSectionKeys& M350PageSectionKeys();

MSeriesMainWindow* CreateM350MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings,
                                        const FormFactoryContext& context = {});

// The M-series form factory of the M350's status window, owned by `mainWindow`; the design's
// page maker makes the pages.
std::unique_ptr<IFormFactory> CreateM350FormFactory(QWidget* mainWindow);

}  // namespace corvane::plugin::m350
