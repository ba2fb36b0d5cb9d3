// The M360 plug-in's main window: the shared M-series window with the M360's buttons, the pages
// its form factory makes, its whole-length working image and its panel-status window.
#pragma once

#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m360 {

// Page buttons and their keys, in control order.
inline constexpr MSeriesPageButton kM360Buttons[] = {
    {"btnSystem", "AM_SYSSET", "System", 5},
    {"btnZones", "AM_ZONESET", "Zones", 61},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs        ", 117},
    {"btnUsers", "AM_USERSET", "Users", 172},
    {"btnComms", "AM_COMMSSET", "Comms", 227},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes", 282},
};

// The M360's design of the shared window; Setup takes the M360's form factory.
MSeriesWindowDesign M360WindowDesign();

IPluginMainWindow* CreateM360MainWindow(const MainWindowInit& init);

}  // namespace corvane::plugin::m360
