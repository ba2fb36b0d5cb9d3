// The bodies of the start-up, close, authentication and cloud-destination exports, which the
// plug-in modules word alike; each module's export only names what is its own. Included by the
// export files only.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "abi/guiplugin.h"
#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/exportsupport.h"

namespace corvane::plugin::exports {

// Refuses a missing record, then runs the module's start-up on it.
template <typename Initialise>
uint8_t InitialiseGUIWith(GUIInitRecord* record, Initialise&& initialise) noexcept {
    return Guard<uint8_t>(GUI_INIT_FAILED, [&]() -> uint8_t {
        if (record == nullptr) {
            throw std::invalid_argument("No initialisation record was given.");
        }
        initialise(*record);
        return GUI_INIT_DONE;
    });
}

inline void CloseModuleGUI() noexcept {
    GuardVoid([] { corvane::plugin::CloseGUI(); });
}

// Without a GUI nothing was checked: 0 would tell the host the codes were accepted.
inline int32_t AuthenticateAsGiven(const char* downloadCode, const char* installerCode,
                                   KeepAliveHandle** keepAlive) noexcept {
    return Guard<int32_t>(PANEL_AUTH_NO_REPLY, [&] {
        if (Gui() == nullptr || Module().protocol == nullptr) {
            return int32_t{PANEL_AUTH_NO_REPLY};
        }
        return Module().protocol->Authenticate(downloadCode, installerCode, keepAlive);
    });
}

inline int32_t SetupCloudDestination(const char* imei) noexcept {
    return Guard<int32_t>(0, [&] {
        if (Gui() == nullptr || Module().protocol == nullptr) {
            return int32_t{0};
        }
        return int32_t{Module().protocol->SetupNUBODestination(imei)};
    });
}

// The code text with its characters in reverse order; the caller's text is left as it is.
inline std::string ReversedCode(const char* code) {
    std::string text = code == nullptr ? std::string() : std::string(code);
    std::reverse(text.begin(), text.end());
    return text;
}

// The M-series panels take each code with its characters in reverse order; the caller's texts
// stay as they are, so a retry with the same buffers sends the same codes. `authenticated` gets
// the wall-clock time of the attempt, whatever its answer.
inline int32_t AuthenticateReversed(
    const char* downloadCode, const char* installerCode, KeepAliveHandle** keepAlive,
    void (*authenticated)(std::chrono::system_clock::time_point)) noexcept {
    return Guard<int32_t>(PANEL_AUTH_NO_REPLY, [&] {
        if (Gui() == nullptr || Module().protocol == nullptr) {
            return int32_t{PANEL_AUTH_NO_REPLY};
        }
        const std::string download = ReversedCode(downloadCode);
        const std::string installer = ReversedCode(installerCode);
        const int32_t result =
            Module().protocol->Authenticate(download.c_str(), installer.c_str(), keepAlive);
        authenticated(platform::ModuleClock().WallNow());
        return result;
    });
}

}  // namespace corvane::plugin::exports
