// Ties the modules' pauses to the panel simulator's quiet line. A simulator on the system clock
// waits for nothing the modules' time does, so a pause ends once it has answered; one on the
// modules' time gets a second look after the pause's time passed while a time-out of its own
// runs, to act on it.
#pragma once

#include "tests/host/simulatedmoduletime.h"
#include "tests/panelsim/simulator.h"

namespace corvane::testhost {

inline void TiePausesToSimulator(SimulatedModuleTime& time, panelsim::Simulator& simulator) {
    auto quiet = [&simulator] { return simulator.Quiet(); };
    if (simulator.OnItsOwnClock()) {
        time.SetPeerQuietOnItsOwnClock(quiet);
    } else {
        time.SetPeerQuiet(quiet, [&simulator] { return simulator.AwaitsTime(); });
    }
}

}  // namespace corvane::testhost
