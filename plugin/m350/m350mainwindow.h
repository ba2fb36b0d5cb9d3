// The M350 plug-in's main window: the shared M-series window with the M350's buttons, its pages,
// its 260-byte working image and its panel-status window.
#pragma once

#include "common/core/formatsettings.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin::m350 {

// Page buttons and their keys, in control order.
inline constexpr MSeriesPageButton kM350Buttons[] = {
    {"btnSystem", "AM_SYSSET", "System", 5},
    {"btnZones", "AM_ZONESET", "Zones", 61},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs        ", 117},
    {"btnUsers", "AM_USERSET", "Users", 172},
    {"btnComms", "AM_COMMSSET", "Comms", 227},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes", 282},
};

// The M350's design of the shared window; each page gets its own copy of `settings`.
MSeriesWindowDesign M350WindowDesign(const common::FormatSettings& settings);

MSeriesMainWindow* CreateM350MainWindow(const MainWindowInit& init,
                                        const common::FormatSettings& settings);

}  // namespace corvane::plugin::m350
