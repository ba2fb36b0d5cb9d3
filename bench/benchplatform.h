// The display the benchmarks' windows go to: the platform given (QT_QPA_PLATFORM, or Qt's own
// choice when there is a display), offscreen only when there is none to go to.
#pragma once

#include <stdlib.h>

#include <string>

namespace corvane::bench {

// Call before the QApplication is made; answers the platform the programs will use.
inline std::string ChooseBenchPlatform() {
    const auto given = [](const char* name) {
        const char* value = getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!given("QT_QPA_PLATFORM") && !given("DISPLAY") && !given("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (given("QT_QPA_PLATFORM")) {
        return getenv("QT_QPA_PLATFORM");
    }
    return given("DISPLAY") ? "xcb" : "wayland";
}

}  // namespace corvane::bench
