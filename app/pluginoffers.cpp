/*
 * Answers what an open plug-in can hand over or transfer, pairing a capability flag with a lookup
 * of the exports behind it. The order in the && chains matters: the lookup stands before the
 * selection call, so short-circuiting spares a build that lacks the export.
 */
#include "app/pluginoffers.h"

namespace corvane::app {

bool HandsOutAccessBlock(GUIWrapper::IGUILayer& plugin) {
    return plugin.SupportsDorvoControl() != 0 && plugin.HasExport("GetCurrentDorvoData");
}

bool HandsOutRemoteBlock(GUIWrapper::IGUILayer& plugin) {
    return plugin.SupportsSkyra2Control() != 0 && plugin.HasExport("GetCurrentSkyra2Data");
}

bool OffersRemoteTransfers(GUIWrapper::IGUILayer& plugin) {
    return plugin.SupportsSkyra2Control() != 0 && plugin.HasExport("BiDiReadData") &&
           plugin.HasExport("BiDiWriteData");
}

bool TransferTakesCards(GUIWrapper::IGUILayer& plugin, bool partial) {
    if (plugin.SupportsDorvoControl() == 0) {
        return false;
    }
    // A full transfer ends here without asking for the tick.
    return !partial ||
           (plugin.HasExport("isDorvoCardsSelected") && plugin.isDorvoCardsSelected() != 0);
}

bool TransferTakesRemotes(GUIWrapper::IGUILayer& plugin, bool partial) {
    if (!OffersRemoteTransfers(plugin)) {
        return false;
    }
    return !partial ||
           (plugin.HasExport("isSkyraRemotesSelected") && plugin.isSkyraRemotesSelected() != 0);
}

}  // namespace corvane::app
