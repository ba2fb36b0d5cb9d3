// The V-family's design of the plug-in main window: ten page buttons stacked by the user's access
// rights (the doors and cards only where the build has those pages), the pages from the model's
// form factory, the working copies of the image, the access-control block and the
// wireless-remote block, and the V-family panel-status window told the build's version.
#pragma once

#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/core/windows/pluginmainwindow.h"

namespace corvane::plugin {

MainWindowDesign VelaWindowDesign();

// The shared window in the V-family design; Setup throws when the version text is not a number.
class TfrmMainVela : public PluginMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainVela(const MainWindowInit& init);

    TfrmPanelStatus* PanelStatus() const override;
};

}  // namespace corvane::plugin
