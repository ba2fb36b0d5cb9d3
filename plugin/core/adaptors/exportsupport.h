// What the export files of a plug-in module share: the guard every export runs under and short
// ways to the module's GUI manager and build profile. Included by the export files only.
#pragma once

#include <cstdint>
#include <utility>

#include "common/platform/moduleedge.h"
#include "plugin/core/adaptors/pluginmodule.h"

namespace corvane::plugin::exports {

// Every export clears the calling thread's error text first; an error that passes out of the work
// is kept for GetLastErrorText ("Unknown error" when it has no text) and the export answers
// `failure`.
template <typename Result, typename Body>
Result Guard(Result failure, Body&& body) noexcept {
    return platform::GuardedCall(platform::ModuleLastErrors(), failure, "Unknown error",
                                 std::forward<Body>(body));
}

template <typename Body>
void GuardVoid(Body&& body) noexcept {
    Guard(0, [&] {
        body();
        return 0;
    });
}

inline FormAdaptors::FormAdaptor* Gui() {
    return Module().gui.get();
}

inline uint8_t Flag(bool value) {
    return value ? 1 : 0;
}

inline const BuildCapabilities& Capabilities() {
    return ModuleBuildProfile().capabilities;
}

}  // namespace corvane::plugin::exports
