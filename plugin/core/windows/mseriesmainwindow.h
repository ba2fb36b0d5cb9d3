// The M-series models' side of the shared plug-in main window: a column of six page buttons at
// fixed places, the creation and page orders the models share, and the names their designs use.
#pragma once

#include "plugin/core/windows/pluginmainwindow.h"

namespace corvane::plugin {

using MSeriesMainWindow = PluginMainWindow;
using MSeriesWindowDesign = MainWindowDesign;
using MSeriesPageButton = MainWindowButton;
using MSeriesPageArguments = MainWindowPageArguments;
using MSeriesPageNotAvailable = PageNotAvailable;

// The column of the M350 and the M360, in control order.
inline constexpr MSeriesPageButton kMSeriesPageButtons[] = {
    {"btnSystem", "AM_SYSSET", "System", 5},
    {"btnZones", "AM_ZONESET", "Zones", 61},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs        ", 117},
    {"btnUsers", "AM_USERSET", "Users", 172},
    {"btnComms", "AM_COMMSSET", "Comms", 227},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes", 282},
};

// The order the M-series models create their pages in, and the order every page is stored into
// and loaded from the image in.
inline constexpr const char* kMSeriesCreationOrder[] = {"btnSystem", "btnZones",       "btnOutputs",
                                                        "btnUsers",  "btnReportCodes", "btnComms"};
inline constexpr const char* kMSeriesPageOrder[] = {"btnSystem", "btnZones", "btnOutputs",
                                                    "btnUsers",  "btnComms", "btnReportCodes"};

}  // namespace corvane::plugin
