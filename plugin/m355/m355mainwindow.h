// The M355 plug-in's main window: the shared M-series window with the M355's buttons (Users last
// in control order), its pages and its working image of digit characters.
#pragma once

#include <QWidget>
#include <memory>

#include "common/core/formatsettings.h"
#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m355 {

// Page buttons and their keys, in control order.
inline constexpr MSeriesPageButton kM355Buttons[] = {
    {"btnSystem", "AM_SYSSET", "System", 5},
    {"btnZones", "AM_ZONESET", "Zones", 61},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs", 117},
    {"btnComms", "AM_COMMSSET", "Comms", 227},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes", 282},
    {"btnUsers", "AM_USERSET", "Users", 172},
};

// The M355's design of the shared window; each page gets its own copy of `settings` and the
// context's host data.
MSeriesWindowDesign M355WindowDesign(const common::FormatSettings& settings,
                                     const FormFactoryContext& context = {});

// The window over the host's image with that design.
MSeriesMainWindow* CreateM355MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings,
                                        const FormFactoryContext& context = {});

// The M-series form factory of the M355's status window on `protocol` (not owned), owned by
// `mainWindow`, for the window's Setup; the design's page maker makes the pages.
std::unique_ptr<IFormFactory> CreateM355FormFactory(QWidget* mainWindow,
                                                    QORWrapper::IProtocolLayer* protocol);

}  // namespace corvane::plugin::m355
