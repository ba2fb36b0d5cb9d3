// What an open account's plug-in takes part in beside its image. A build may leave out the
// exports asked for here, and a missing export fails at the call: each answer comes from the
// build's own capability and from the exports the host would call next, so the host never calls
// an export that the build lacks.
#pragma once

#include "binding/guilayer.h"

namespace corvane::app {

// The build keeps an access-control block and hands it out.
bool HandsOutAccessBlock(GUIWrapper::IGUILayer& plugin);
// The build keeps a wireless-remote block and hands it out.
bool HandsOutRemoteBlock(GUIWrapper::IGUILayer& plugin);
// The build transfers the hubs' remotes both ways.
bool OffersRemoteTransfers(GUIWrapper::IGUILayer& plugin);

// Whether a receive or send takes in the cards (the remotes): the build has them and, for a
// partial transfer, their section is ticked. A build that cannot say whether the section is
// ticked leaves it out of a partial transfer; the full transfer still takes it.
bool TransferTakesCards(GUIWrapper::IGUILayer& plugin, bool partial);
bool TransferTakesRemotes(GUIWrapper::IGUILayer& plugin, bool partial);

}  // namespace corvane::app
