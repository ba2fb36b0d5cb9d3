// The M360's model kit: its own main window, the M-series factory over its pages and status
// window, no panel types for the shared validator (the M360 checks its identity itself) and its
// section table.
#include "plugin/core/adaptors/modelkit.h"
#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m360/m360mainwindow.h"
#include "plugin/m360/m360pages.h"
#include "plugin/m360/m360sections.h"

namespace corvane::plugin {

namespace {

void NoPanelTypes(PanelValidator& /*validator*/) {}

constexpr ModelKit kKit = {m360::CreateM360MainWindow,
                           m360::CreateM360FormFactory,
                           m360::Pages,
                           NoPanelTypes,
                           m360::M360PartialTransferRanges,
                           false};

}  // namespace

const ModelKit& ModuleModelKit() {
    return kKit;
}

}  // namespace corvane::plugin
