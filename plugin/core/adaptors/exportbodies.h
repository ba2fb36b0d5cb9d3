// The bodies of the start-up, close, authentication and cloud-destination exports, which the
// plug-in modules word alike; each module's export only names what is its own. Included by the
// export files only.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "abi/guiplugin.h"
#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/exportsupport.h"
#include "plugin/core/buildprofile.h"
#include "plugin/core/codeorder.h"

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

// The order the module's panels take the codes in at login, by its build's protocol model.
inline CodeOrder ModuleCodeOrder() {
    return CodeOrderOf(ModuleBuildProfile().protocolModel);
}

// Authenticates with the codes in the module's order; the caller's texts stay as they are, so a
// retry with the same texts sends the same codes. `authenticated`, when given, gets the
// wall-clock time of the attempt, whatever its answer. Without a GUI nothing was checked: 0 would
// tell the host the codes were accepted.
inline int32_t AuthenticateInModuleOrder(
    const char* downloadCode, const char* installerCode, KeepAliveHandle** keepAlive,
    void (*authenticated)(std::chrono::system_clock::time_point) = nullptr) noexcept {
    return Guard<int32_t>(PANEL_AUTH_NO_REPLY, [&] {
        if (Gui() == nullptr || Module().protocol == nullptr) {
            return int32_t{PANEL_AUTH_NO_REPLY};
        }
        const LoginCodes codes = CodesForLogin(ModuleCodeOrder(), downloadCode, installerCode);
        const int32_t result = Module().protocol->Authenticate(codes.download.c_str(),
                                                               codes.installer.c_str(), keepAlive);
        if (authenticated != nullptr) {
            authenticated(platform::ModuleClock().WallNow());
        }
        return result;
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

}  // namespace corvane::plugin::exports
