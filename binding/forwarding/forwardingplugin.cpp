// A forwarding plug-in: a GUI plug-in module with no pages of its own that hands every export to
// the plug-in build it stands for (a V40 build to the V90 build of the same firmware, the M355
// 1.00 build to the 1.02 build). One source for every such build; each build sets:
//   CORVANE_FORWARD_TARGET     the target's module tag ("V90270")
//   CORVANE_FORWARD_DORVO      the build's own SupportsDorvoControl answer (0 or 1)
//   CORVANE_FORWARD_SKYRA2     the build's own SupportsSkyra2Control answer (0 or 1)
//   CORVANE_FORWARD_FIRMWARE100  1 in the M355 1.00 build: it answers InitialiseGUI, ValidatePanel
//                              and the two cloud queries itself
// and its version script decides which of the exports below the build offers.
#include <atomic>
#include <memory>
#include <string>

#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "binding/guiwrapper.h"
#include "common/platform/moduleedge.h"

#if CORVANE_FORWARD_FIRMWARE100
#include "binding/forwarding/firmware100validation.h"
#endif

namespace {

using GUIWrapper::CGUIWrapper;
using GUIWrapper::IGUILayer;

struct ForwardingState {
    std::unique_ptr<IGUILayer> proxy;
    std::atomic<IGUILayer*> current{nullptr};  // what the exports call
    corvane::platform::AttachCount attaches;
};

ForwardingState& State() {
    // Never destroyed (the module stays mapped): at exit it would go after the libraries it loaded,
    // whose late detach would then touch their already destroyed state.
    static auto* const state = new ForwardingState();
    return *state;
}

corvane::platform::LastErrorTexts& Errors() {
    return corvane::platform::ModuleLastErrors();
}

// Runs body(proxy) with the calling thread's error text cleared; an exception becomes the text
// and the failure value, for the host's proxy to raise again.
template <class Result, class Body>
Result Forward(Result failure, Body&& body) noexcept {
    return corvane::platform::GuardedCall(
        Errors(), failure, "Unexpected error in the panel module.", [&body] {
            IGUILayer* proxy = State().current.load(std::memory_order_acquire);
            if (proxy == nullptr) {
                throw std::runtime_error("The panel module is not attached.");
            }
            return body(*proxy);
        });
}

// An answer the build gives itself; like every export it clears the calling thread's error text.
uint8_t OwnAnswer(uint8_t answer) noexcept {
    Errors().Clear();
    return answer;
}

template <class Body>
void ForwardVoid(Body&& body) noexcept {
    Forward(0, [&body](IGUILayer& proxy) {
        body(proxy);
        return 0;
    });
}

}  // namespace

// Every attach counts and the proxy goes with the last detach: each host proxy that loads this
// module attaches it once, and one of them letting go must not pull the target from the others.
CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    ForwardingState& state = State();
    return state.attaches.Attach([&state] {
        state.proxy = std::make_unique<CGUIWrapper>(CORVANE_FORWARD_TARGET, false);
        state.current.store(state.proxy.get(), std::memory_order_release);
    })
               ? 1
               : 0;
}

CORVANE_EXPORT void ModuleDetach() noexcept {
    ForwardingState& state = State();
    state.attaches.Detach([&state] {
        state.current.store(nullptr, std::memory_order_release);
        state.proxy.reset();
    });
}

CORVANE_EXPORT int32_t GetLastErrorText(char* buffer, int32_t size) noexcept {
    return Errors().CopyOut(buffer, size);
}

// ---- Life cycle and window ----

CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    return Forward(uint8_t{GUI_INIT_FAILED}, [record](IGUILayer& proxy) {
#if CORVANE_FORWARD_FIRMWARE100
        // The target serves a firmware 1.00 panel when the record says so.
        if (record != nullptr) {
            record->firmware100Mode = 1;
        }
#endif
        proxy.InitialiseGUI(record);
        return uint8_t{GUI_INIT_DONE};
    });
}

CORVANE_EXPORT uint8_t DisplayGUI() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.DisplayGUI(); });
}

CORVANE_EXPORT void SetGUISize(int32_t width, int32_t height) noexcept {
    ForwardVoid([=](IGUILayer& proxy) { proxy.SetGUISize(width, height); });
}

CORVANE_EXPORT void CloseGUI() noexcept {
    ForwardVoid([](IGUILayer& proxy) { proxy.CloseGUI(); });
}

CORVANE_EXPORT void HideConnectStatus() noexcept {
    ForwardVoid([](IGUILayer& proxy) { proxy.HideConnectStatus(); });
}

CORVANE_EXPORT void BootloadPanel() noexcept {
    ForwardVoid([](IGUILayer& proxy) { proxy.BootloadPanel(); });
}

CORVANE_EXPORT void ShowEventLogWindow(const EventLogWindowArgs* args) noexcept {
    ForwardVoid([args](IGUILayer& proxy) { proxy.ShowEventLogWindow(args); });
}

CORVANE_EXPORT int32_t DisplayPanelStatus() noexcept {
    return Forward(int32_t{0}, [](IGUILayer& proxy) { return proxy.DisplayPanelStatus(); });
}

// ---- Connection ----

CORVANE_EXPORT int32_t ConnectPanel(PanelConnectionParams* params) noexcept {
    return Forward(int32_t{PANEL_CONNECT_PORT_FAILED},
                   [params](IGUILayer& proxy) { return proxy.ConnectPanel(params); });
}

CORVANE_EXPORT uint8_t IsNuboExtended(PanelConnectionParams* params) noexcept {
    return Forward(uint8_t{0}, [params](IGUILayer& proxy) { return proxy.IsNuboExtended(params); });
}

CORVANE_EXPORT void ConnectedToPanel(uint8_t extended) noexcept {
    ForwardVoid([extended](IGUILayer& proxy) { proxy.ConnectedToPanel(extended); });
}

CORVANE_EXPORT uint8_t DisconnectPanel() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.DisconnectPanel(); });
}

CORVANE_EXPORT int32_t DirectDisconnect() noexcept {
    return Forward(int32_t{0}, [](IGUILayer& proxy) { return proxy.DirectDisconnect(); });
}

CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return Forward(int32_t{PANEL_AUTH_NO_REPLY}, [=](IGUILayer& proxy) {
        return proxy.Authenticate(downloadCode, installerCode, keepAlive);
    });
}

// The target answers a 32-bit value; this export says only whether it was non-zero.
CORVANE_EXPORT int32_t SetupNUBODestination(const char* imei) noexcept {
    return Forward(int32_t{0}, [imei](IGUILayer& proxy) {
        return proxy.SetupNUBODestination(imei) != 0 ? int32_t{1} : int32_t{0};
    });
}

CORVANE_EXPORT uint8_t GetPanelID(PanelIdentity* identity) noexcept {
    return Forward(uint8_t{0}, [identity](IGUILayer& proxy) { return proxy.GetPanelID(identity); });
}

CORVANE_EXPORT uint8_t ValidatePanel(const PanelIdentity* identity,
                                     const corvane::common::FormatSettings* formats) noexcept {
#if CORVANE_FORWARD_FIRMWARE100
    // Answered here: the target's own check knows nothing of firmware 1.00.
    (void)formats;
    return corvane::platform::GuardedCall(
        Errors(), uint8_t{0}, "Unexpected error in the panel module.", [identity] {
            return uint8_t{corvane::binding::ValidateFirmware100Panel(identity) ? uint8_t{1}
                                                                                : uint8_t{0}};
        });
#else
    return Forward(uint8_t{0},
                   [=](IGUILayer& proxy) { return proxy.ValidatePanel(identity, formats); });
#endif
}

CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    return Forward(int32_t{0},
                   [=](IGUILayer& proxy) { return proxy.ScanForPanel(params, codeA, codeB); });
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* clock) noexcept {
    return Forward(uint8_t{0}, [clock](IGUILayer& proxy) { return proxy.GetPanelDateTime(clock); });
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* clock) noexcept {
    return Forward(uint8_t{0}, [clock](IGUILayer& proxy) { return proxy.SetPanelDateTime(clock); });
}

// ---- Data ----

CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Forward(uint8_t{0},
                   [=](IGUILayer& proxy) { return proxy.WriteEEPROMData(partial, extended); });
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Forward(uint8_t{0},
                   [=](IGUILayer& proxy) { return proxy.ReadEEPROMData(partial, extended); });
}

CORVANE_EXPORT uint8_t WriteDorvoCardData(uint8_t flag) noexcept {
    return Forward(uint8_t{0}, [flag](IGUILayer& proxy) { return proxy.WriteDorvoCardData(flag); });
}

CORVANE_EXPORT uint8_t ReadDorvoCardData(uint8_t flag) noexcept {
    return Forward(uint8_t{0}, [flag](IGUILayer& proxy) { return proxy.ReadDorvoCardData(flag); });
}

CORVANE_EXPORT uint8_t BiDiWriteData(uint8_t flag) noexcept {
    return Forward(uint8_t{0}, [flag](IGUILayer& proxy) { return proxy.BiDiWriteData(flag); });
}

CORVANE_EXPORT uint8_t BiDiReadData(uint8_t flag) noexcept {
    return Forward(uint8_t{0}, [flag](IGUILayer& proxy) { return proxy.BiDiReadData(flag); });
}

CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    ForwardVoid([=](IGUILayer& proxy) { proxy.GetPanelCodes(installerCode, downloadCode, image); });
}

CORVANE_EXPORT void GetCurrentData(uint8_t* buffer, int32_t length) noexcept {
    ForwardVoid([=](IGUILayer& proxy) { proxy.GetCurrentData(buffer, length); });
}

CORVANE_EXPORT void GetCurrentDorvoData(uint8_t* buffer) noexcept {
    ForwardVoid([buffer](IGUILayer& proxy) { proxy.GetCurrentDorvoData(buffer); });
}

CORVANE_EXPORT void GetCurrentSkyra2Data(uint8_t* buffer) noexcept {
    ForwardVoid([buffer](IGUILayer& proxy) { proxy.GetCurrentSkyra2Data(buffer); });
}

CORVANE_EXPORT void SetPartialCheckBoxes(uint8_t checked) noexcept {
    ForwardVoid([checked](IGUILayer& proxy) { proxy.SetPartialCheckBoxes(checked); });
}

CORVANE_EXPORT uint8_t AreCodesSelected() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.AreCodesSelected(); });
}

CORVANE_EXPORT uint8_t isDorvoCardsSelected() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.isDorvoCardsSelected(); });
}

CORVANE_EXPORT uint8_t isSkyraRemotesSelected() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.isSkyraRemotesSelected(); });
}

// ---- Capabilities ----

CORVANE_EXPORT uint8_t SupportsDirectConnection() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.SupportsDirectConnection(); });
}

CORVANE_EXPORT uint8_t SupportsModemConnection() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.SupportsModemConnection(); });
}

CORVANE_EXPORT uint8_t RequiresIdentification() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.RequiresIdentification(); });
}

CORVANE_EXPORT uint8_t SupportsDateTimeUpdate() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.SupportsDateTimeUpdate(); });
}

#if CORVANE_FORWARD_FIRMWARE100
// A firmware 1.00 panel has no cloud link, whatever the target build offers.
CORVANE_EXPORT uint8_t SupportsNUBOConnection() noexcept {
    return OwnAnswer(0);
}

CORVANE_EXPORT uint8_t SupportsNUBODirectConnection() noexcept {
    return OwnAnswer(0);
}
#else
CORVANE_EXPORT uint8_t SupportsNUBOConnection() noexcept {
    return Forward(uint8_t{0}, [](IGUILayer& proxy) { return proxy.SupportsNUBOConnection(); });
}

CORVANE_EXPORT uint8_t SupportsNUBODirectConnection() noexcept {
    return Forward(uint8_t{0},
                   [](IGUILayer& proxy) { return proxy.SupportsNUBODirectConnection(); });
}
#endif

CORVANE_EXPORT int32_t MaxDorvoDoor() noexcept {
    return Forward(int32_t{0}, [](IGUILayer& proxy) { return proxy.MaxDorvoDoor(); });
}

CORVANE_EXPORT int32_t MaxDorvoCards() noexcept {
    return Forward(int32_t{0}, [](IGUILayer& proxy) { return proxy.MaxDorvoCards(); });
}

// The build's own answers; the target is not asked.
CORVANE_EXPORT uint8_t SupportsDorvoControl() noexcept {
    return OwnAnswer(CORVANE_FORWARD_DORVO);
}

CORVANE_EXPORT uint8_t SupportsSkyra2Control() noexcept {
    return OwnAnswer(CORVANE_FORWARD_SKYRA2);
}

// Each export keeps exactly the type the host binds it by.
CORVANE_GUI_FORWARDED_EXPORTS(CORVANE_CHECK_GUI_EXPORT)
