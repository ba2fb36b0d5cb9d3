// The export set of a V-family plug-in module. Compiled into each module target, which supplies
// its build profile and lists in its version script the exports the build offers.
//
// Every export clears the calling thread's error text first; an error that passes out of the
// work is kept for GetLastErrorText and the export answers its failure value.
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <exception>
#include <string>

#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/platform/moduleedge.h"
#include "plugin/core/adaptors/pluginmodule.h"
#include "plugin/core/panelvalidator.h"
#include "plugin/core/partialtransfer.h"

namespace {

using corvane::plugin::Module;
using corvane::plugin::ModuleBuildProfile;
using corvane::plugin::PluginModule;

// Every export's guard: the module's per-thread error text, "Unknown error" for an error without
// a text of its own.
template <typename Result, typename Body>
Result Guard(Result failure, Body&& body) noexcept {
    // Guard is noexcept, so an error that got past GuardedCall would end the process instead of
    // unwinding into the host. Callers name Result explicitly, which converts constants such as
    // GUI_INIT_FAILED to the export's own width.
    return corvane::platform::GuardedCall(corvane::platform::ModuleLastErrors(), failure,
                                          "Unknown error", std::forward<Body>(body));
}

// Guard needs a value to return, so the body is wrapped in a lambda that answers 0 and the result
// is dropped. These exports have no failure value, so the kept error text is the host's only sign
// that one of them failed.
template <typename Body>
void GuardVoid(Body&& body) noexcept {
    Guard(0, [&] {
        body();
        return 0;
    });
}

// A borrowed pointer, null until InitialiseGUI has succeeded and again after CloseGUI. The exports
// therefore test it before use and do not keep it between calls.
FormAdaptors::FormAdaptor* Gui() {
    return Module().gui.get();
}

uint8_t Flag(bool value) {
    return value ? 1 : 0;
}

// Reads the build profile and not PluginModule, so a capability answer needs neither an attached
// protocol layer nor an open GUI.
const corvane::plugin::BuildCapabilities& Capabilities() {
    return ModuleBuildProfile().capabilities;
}

}  // namespace

// Runs without Guard because AttachModule is itself noexcept and reports failure as false. The
// protocol layer stays null until an attach has answered 1.
CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return corvane::plugin::AttachModule(ModuleBuildProfile().protocolModel) ? 1 : 0;
}

// Balances one ModuleAttach that answered 1. An attach that answered 0 was not counted, so
// detaching for it would count off somebody else's attachment and could close the GUI early.
CORVANE_EXPORT void ModuleDetach() noexcept {
    corvane::plugin::DetachModule();
}

// Must stay outside Guard: the guard clears the calling thread's error text first, which would
// wipe the very text asked for. The host therefore has to read it on the thread that failed and
// before its next guarded call there.
CORVANE_EXPORT int32_t GetLastErrorText(char* buffer, int32_t size) noexcept {
    return corvane::platform::ModuleLastErrors().CopyOut(buffer, size);
}

// ---- Life cycle and window ----------------------------------------------------------------------

CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    // A throw anywhere below, from the null check here to a late step of InitialiseGUIHelper, ends
    // as GUI_INIT_FAILED with its text kept. The lambda names its return type so that the constant
    // it returns becomes a uint8_t.
    return Guard<uint8_t>(GUI_INIT_FAILED, [&]() -> uint8_t {
        if (record == nullptr) {
            throw std::invalid_argument("No initialisation record was given.");
        }
        corvane::plugin::InitialiseGUIHelper(*record, ModuleBuildProfile(),
                                             corvane::plugin::ModuleModelKit());
        return GUI_INIT_DONE;
    });
}

CORVANE_EXPORT uint8_t DisplayGUI() noexcept {
    // The answer 0 covers both a missing GUI manager and an error in Show, but only the error
    // leaves a text. Both returns spell out uint8_t because a deduced lambda type has to be the
    // same at each return.
    return Guard<uint8_t>(0, [] {
        if (Gui() == nullptr) {
            return uint8_t{0};
        }
        Gui()->Show();
        return uint8_t{1};
    });
}

CORVANE_EXPORT void SetGUISize(int32_t width, int32_t height) noexcept {
    // A size that arrives while no GUI exists is dropped and not remembered, so it has to be sent
    // again after InitialiseGUI.
    GuardVoid([&] {
        if (Gui() != nullptr) {
            Gui()->SetSize(width, height);
        }
    });
}

CORVANE_EXPORT void CloseGUI() noexcept {
    // The qualified name matters: a plain CloseGUI() here would find this export and call itself
    // without end.
    GuardVoid([] { corvane::plugin::CloseGUI(); });
}

CORVANE_EXPORT void UpdateStatus(const char* text) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr && text != nullptr) {
            Gui()->SetConnectStatusText(text);
        }
    });
}

CORVANE_EXPORT void HideConnectStatus() noexcept {
    GuardVoid([] {
        if (Gui() != nullptr) {
            Gui()->HideConnectStatus();
            // Handles the pending Qt events at once, so the change can reach the screen even if
            // the host goes straight on to blocking work. Other handlers may run inside this call,
            // so Gui() should be asked again if code is added after it.
            QCoreApplication::processEvents();
        }
    });
}

CORVANE_EXPORT void BootloadPanel() noexcept {
    GuardVoid([] {
        if (Module().bootLoader != nullptr) {
            Module().bootLoader->Show();
        }
    });
}

CORVANE_EXPORT void ShowEventLogWindow(const EventLogWindowArgs* /*args*/) noexcept {
    // Nothing without the event-log adaptor, which this build does not carry yet.
    GuardVoid([] {});
}

CORVANE_EXPORT int32_t DisplayPanelStatus() noexcept {
    // The conditional operator binds last, so the whole && test picks between 1 and 0, and the GUI
    // manager is only used when it exists.
    return Guard<int32_t>(0,
                          [] { return Gui() != nullptr && Gui()->DisplayPanelStatus() ? 1 : 0; });
}

// ---- Connection ---------------------------------------------------------------------------------

CORVANE_EXPORT int32_t ConnectPanel(PanelConnectionParams* params) noexcept {
    // A null argument, a missing GUI and a thrown error all answer PANEL_CONNECT_PORT_FAILED; only
    // the thrown error leaves a text to tell it apart.
    return Guard<int32_t>(PANEL_CONNECT_PORT_FAILED, [&] {
        if (params == nullptr || Gui() == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        // ConnectCallback has no context argument and finds this same GUI manager again through
        // Module() to show its progress text.
        return Gui()->ConnectPanel(params, corvane::plugin::ConnectCallback);
    });
}

CORVANE_EXPORT uint8_t IsNuboExtended(PanelConnectionParams* params) noexcept {
    return Guard<uint8_t>(0, [&] {
        const bool extended =
            params != nullptr && Gui() != nullptr && Gui()->IsNuboExtended(params);
        // Asking the question also marks the event log connected. That happens on either answer;
        // only the second argument follows the result.
        if (Module().eventLog != nullptr) {
            Module().eventLog->SetConnected(true, extended);
        }
        return Flag(extended);
    });
}

CORVANE_EXPORT void ConnectedToPanel(uint8_t extended) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            Gui()->ConnectedToPanel(extended != 0);
        }
    });
}

CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return Guard<int32_t>(PANEL_AUTH_NO_REPLY, [&] {
        // The call below uses only the protocol layer, yet the GUI manager is required too. Since
        // the protocol layer exists from attach on, this is what refuses authentication before
        // InitialiseGUI.
        if (Gui() == nullptr || Module().protocol == nullptr) {
            return int32_t{PANEL_AUTH_NO_REPLY};
        }
        return Module().protocol->Authenticate(downloadCode, installerCode, keepAlive);
    });
}

CORVANE_EXPORT int32_t SetupNUBODestination(const char* imei) noexcept {
    return Guard<int32_t>(0, [&] {
        if (Gui() == nullptr || Module().protocol == nullptr) {
            return int32_t{0};
        }
        // The braces forbid a narrowing conversion, so a wider return type in the protocol layer
        // would stop the build instead of losing bits.
        return int32_t{Module().protocol->SetupNUBODestination(imei)};
    });
}

CORVANE_EXPORT uint8_t GetPanelID(PanelIdentity* identity) noexcept {
    return Guard<uint8_t>(0, [&] {
        // Asks for the protocol layer but not for the GUI manager, so an attached module can
        // identify a panel before any window is built.
        if (Module().protocol == nullptr || identity == nullptr) {
            return uint8_t{0};
        }
        return Module().protocol->GetPanelID(identity->text);
    });
}

CORVANE_EXPORT uint8_t ValidatePanel(const PanelIdentity* identity,
                                     const corvane::common::FormatSettings* /*formats*/) noexcept {
    return Guard<uint8_t>(0, [&] {
        // The validator holds the open account's panel type only while initialised.
        if (identity == nullptr || Gui() == nullptr) {
            return uint8_t{0};
        }
        QString message;
        QString caption;
        const bool valid =
            corvane::plugin::PanelValidator::Instance().Validate(identity, message, caption);
        // The box appears only when the check itself says no. An error thrown by Validate skips
        // it, and the host gets 0 with the error text instead.
        if (!valid) {
            corvane::gui::MessageBoxSingleton::Instance().Show(message, caption, MB_ICONERROR);
        }
        return Flag(valid);
    });
}

CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    return Guard<int32_t>(PANEL_CONNECT_PORT_FAILED, [&] {
        if (Module().protocol == nullptr || params == nullptr || codeA == nullptr ||
            codeB == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        // The connect step is handed in as a function, and it goes straight to the protocol layer.
        // A scan therefore bypasses the GUI manager's ConnectPanel and its ConnectCallback
        // progress, and works without an open GUI.
        return corvane::plugin::PanelValidator::Instance().Scan(
            params, codeA, codeB, *Module().protocol,
            [](QORWrapper::IProtocolLayer& protocol, const PanelConnectionParams* connection) {
                return protocol.ConnectPanel(connection);
            });
    });
}

CORVANE_EXPORT uint8_t DisconnectPanel() noexcept {
    return Guard<uint8_t>(0, [] {
        const bool done = Gui() != nullptr && Gui()->Disconnect() != 0;
        // The event log is marked disconnected even when Disconnect answered 0, so its state can
        // differ from the flag returned here. If Disconnect throws, this step is not reached.
        if (Module().eventLog != nullptr) {
            Module().eventLog->SetConnected(false, false);
        }
        return Flag(done);
    });
}

CORVANE_EXPORT int32_t DirectDisconnect() noexcept {
    return Guard<int32_t>(0, [] {
        // Goes to the protocol layer without the GUI manager and leaves the event log's connected
        // state alone, unlike DisconnectPanel.
        return Module().protocol == nullptr ? 0 : int32_t{Module().protocol->DisconnectPanel(0)};
    });
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* clock) noexcept {
    return Guard<uint8_t>(0, [&] {
        return Module().protocol == nullptr ? uint8_t{0}
                                            : Module().protocol->GetPanelDateTime(clock);
    });
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* clock) noexcept {
    return Guard<uint8_t>(0, [&] {
        // Setting the clock goes through the GUI manager while reading it goes to the protocol
        // layer, so only the reading works before InitialiseGUI.
        return Gui() == nullptr ? uint8_t{0} : Flag(Gui()->SetPanelDateTime(clock) != 0);
    });
}

// ---- Data ---------------------------------------------------------------------------------------

CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Guard<uint8_t>(0, [&] {
        // The context is put together anew for each call, so its pointers are those of the GUI
        // open now. Any nonzero byte counts as true, so 2 means the same as 1.
        return corvane::plugin::WriteEEPROMData(corvane::plugin::Transfers(), partial != 0,
                                                extended != 0);
    });
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Guard<uint8_t>(0, [&] {
        return corvane::plugin::ReadEEPROMData(corvane::plugin::Transfers(), partial != 0,
                                               extended != 0);
    });
}

CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    GuardVoid([&] {
        // The image comes from the host and has the host's length, hence hostHandler and not
        // handler, whose length may have been raised to the build's image length.
        if (Gui() != nullptr && Module().hostHandler != nullptr && installerCode != nullptr &&
            downloadCode != nullptr && image != nullptr) {
            corvane::plugin::GetPanelCodes(*Module().hostHandler, installerCode, downloadCode,
                                           image);
        }
    });
}

CORVANE_EXPORT void GetCurrentData(uint8_t* buffer, int32_t length) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            // The pages are stored first so that the copy includes what they hold now. Copying
            // first would hand out the image as it was before the store.
            Gui()->StoreAllPages();
            Gui()->CopyImageOut(buffer, length);
        }
    });
}

CORVANE_EXPORT void GetCurrentDorvoData(uint8_t* buffer) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            Gui()->StoreDorvoPages();
            Gui()->CopyDorvoBlockOut(buffer);
        }
    });
}

CORVANE_EXPORT void GetCurrentSkyra2Data(uint8_t* buffer) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            // Runs the other way round from the two exports above: the block is copied without
            // storing any page, and the pages are loaded again afterwards.
            Gui()->CopySkyra2BlockOut(buffer);
            Gui()->LoadAllPages();
        }
    });
}

CORVANE_EXPORT uint8_t WriteDorvoCardData(uint8_t /*flag*/) noexcept {
    // The unnamed flag byte has no influence here; it stays because the host binds the export with
    // that signature.
    return Guard<uint8_t>(
        0, [] { return corvane::plugin::WriteDorvoCardData(corvane::plugin::Transfers()); });
}

CORVANE_EXPORT uint8_t ReadDorvoCardData(uint8_t /*flag*/) noexcept {
    return Guard<uint8_t>(
        0, [] { return corvane::plugin::ReadDorvoCardData(corvane::plugin::Transfers()); });
}

CORVANE_EXPORT uint8_t BiDiWriteData(uint8_t /*flag*/) noexcept {
    return Guard<uint8_t>(
        0, [] { return corvane::plugin::BiDiWriteData(corvane::plugin::Transfers()); });
}

CORVANE_EXPORT uint8_t BiDiReadData(uint8_t /*flag*/) noexcept {
    return Guard<uint8_t>(
        0, [] { return corvane::plugin::BiDiReadData(corvane::plugin::Transfers()); });
}

CORVANE_EXPORT void SetPartialCheckBoxes(uint8_t checked) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            Gui()->SetAllPartialChecked(checked != 0);
        }
    });
}

CORVANE_EXPORT uint8_t AreCodesSelected() noexcept {
    return Guard<uint8_t>(0, [] {
        // The && keeps the dereference behind the null test, so without a GUI the answer is simply
        // 0.
        return Flag(Gui() != nullptr && corvane::plugin::AreCodesSelectedHelper(*Gui()));
    });
}

CORVANE_EXPORT uint8_t isDorvoCardsSelected() noexcept {
    return Guard<uint8_t>(0, [] {
        return Flag(Gui() != nullptr && corvane::plugin::IsDorvoCardsSelectedHelper(*Gui()));
    });
}

CORVANE_EXPORT uint8_t isSkyraRemotesSelected() noexcept {
    return Guard<uint8_t>(0, [] {
        return Flag(Gui() != nullptr && corvane::plugin::IsSkyraRemotesSelectedHelper(*Gui()));
    });
}

// ---- Capabilities -------------------------------------------------------------------------------

CORVANE_EXPORT uint8_t SupportsDirectConnection() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().directConnection); });
}

CORVANE_EXPORT uint8_t SupportsModemConnection() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().modemConnection); });
}

CORVANE_EXPORT uint8_t SupportsNUBOConnection() noexcept {
    // This export and the next differ only in letter case but read separate profile fields, so a
    // build can answer them differently and a caller has to bind the exact spelling.
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().nuboConnection); });
}

CORVANE_EXPORT uint8_t SupportsNuboConnection() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().nuboConnectionLowerCase); });
}

CORVANE_EXPORT uint8_t SupportsNUBODirectConnection() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().nuboDirectConnection); });
}

CORVANE_EXPORT uint8_t RequiresIdentification() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().requiresIdentification); });
}

CORVANE_EXPORT uint8_t SupportsDateTimeUpdate() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().dateTimeUpdate); });
}

CORVANE_EXPORT uint8_t SupportsDorvoControl() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().dorvoControl); });
}

CORVANE_EXPORT uint8_t SupportsSkyra2Control() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().skyra2Control); });
}

CORVANE_EXPORT int32_t MaxDorvoDoor() noexcept {
    // A failure would answer 0, the same as a profile whose limit is 0; only the error text
    // separates the two.
    return Guard<int32_t>(0, [] { return Capabilities().maxDorvoDoor; });
}

CORVANE_EXPORT int32_t MaxDorvoCards() noexcept {
    return Guard<int32_t>(0, [] { return Capabilities().maxDorvoCards; });
}

// The exports keep the types that the host binds them with.
namespace {
// Checks at build time only: a changed parameter or return type in an export stops the compile
// here, where otherwise the host would call through a pointer of the wrong type.
CORVANE_GUI_FORWARDED_EXPORTS(CORVANE_CHECK_GUI_EXPORT)
[[maybe_unused]] constexpr GuiUpdateStatusFn kUpdateStatus = &UpdateStatus;
// The lower-case export borrows the function type of the upper-case one, so the two signatures
// have to change together.
[[maybe_unused]] constexpr GuiSupportsNUBOConnectionFn kSupportsNuboConnection =
    &SupportsNuboConnection;
}  // namespace
