// The exports every plug-in module built on the shared core offers alike: the module edge, the
// window and connection exports over the GUI manager, the data copies and card and remote
// transfers, the partial-transfer selection and the capability answers of the build's profile.
// Compiled into each module target; a build lists in its version script the exports it offers.
#include <QCoreApplication>
#include <QString>

#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "plugin/core/adaptors/exportsupport.h"
#include "plugin/core/partialtransfer.h"

using corvane::plugin::Module;
using corvane::plugin::ModuleBuildProfile;
using corvane::plugin::exports::Capabilities;
using corvane::plugin::exports::Flag;
using corvane::plugin::exports::Guard;
using corvane::plugin::exports::GuardVoid;
using corvane::plugin::exports::Gui;

// The bool becomes the host's 1 or 0. No Guard is needed, as AttachModule cannot throw and a
// failed attach is already false; the build's profile picks the protocol model.
CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return corvane::plugin::AttachModule(ModuleBuildProfile().protocolModel) ? 1 : 0;
}

// Pairs with a ModuleAttach that answered 1. GUI and protocol layer go only with the last
// attachment, so the host should not rely on this call alone to close the window.
CORVANE_EXPORT void ModuleDetach() noexcept {
    corvane::plugin::DetachModule();
}

// Reads the module's error store directly. Wrapping it in Guard would make asking for an error a
// guarded call of its own, working on the same store it is meant to report.
CORVANE_EXPORT int32_t GetLastErrorText(char* buffer, int32_t size) noexcept {
    return corvane::platform::ModuleLastErrors().CopyOut(buffer, size);
}

// ---- Life cycle and window ----------------------------------------------------------------------

CORVANE_EXPORT uint8_t DisplayGUI() noexcept {
    // Both returns are written as uint8_t so that the lambda has one deduced type. A 0 means that
    // nothing was shown, whether for lack of a GUI manager or because Show failed.
    return Guard<uint8_t>(0, [] {
        if (Gui() == nullptr) {
            return uint8_t{0};
        }
        Gui()->Show();
        return uint8_t{1};
    });
}

CORVANE_EXPORT void SetGUISize(int32_t width, int32_t height) noexcept {
    // Nothing is stored when no GUI manager exists, so a size sent too early is lost.
    GuardVoid([&] {
        if (Gui() != nullptr) {
            Gui()->SetSize(width, height);
        }
    });
}

CORVANE_EXPORT void UpdateStatus(const char* text) noexcept {
    GuardVoid([&] {
        // Null text leaves the shown status untouched; an empty text is still passed on.
        if (Gui() != nullptr && text != nullptr) {
            Gui()->SetConnectStatusText(text);
        }
    });
}

CORVANE_EXPORT void HideConnectStatus() noexcept {
    GuardVoid([] {
        if (Gui() != nullptr) {
            Gui()->HideConnectStatus();
            // Lets Qt work through its queue now, because the host may not return to the event
            // loop for a while. Handlers run from here can change the module's state, so nothing
            // read before this line should be reused after it.
            QCoreApplication::processEvents();
        }
    });
}

CORVANE_EXPORT void BootloadPanel() noexcept {
    GuardVoid([] {
        // The adaptor comes and goes with the GUI, so outside that time the request does nothing
        // and keeps no error.
        if (Module().bootLoader != nullptr) {
            Module().bootLoader->Show();
        }
    });
}

CORVANE_EXPORT void ShowEventLogWindow(const EventLogWindowArgs* args) noexcept {
    GuardVoid([&] {
        // The size is compared only after the null test, and the arguments are passed on only
        // after both. A structure shorter than this build's is ignored without an error, while a
        // longer one is accepted. The event-log adaptor exists only between InitialiseGUI and
        // CloseGUI.
        if (args != nullptr && args->size >= sizeof(EventLogWindowArgs) &&
            Module().eventLog != nullptr) {
            Module().eventLog->ShowEventLog(*args);
        }
    });
}

CORVANE_EXPORT int32_t DisplayPanelStatus() noexcept {
    return Guard<int32_t>(0,
                          [] { return Gui() != nullptr && Gui()->DisplayPanelStatus() ? 1 : 0; });
}

// ---- Connection ---------------------------------------------------------------------------------

CORVANE_EXPORT int32_t ConnectPanel(PanelConnectionParams* params) noexcept {
    return Guard<int32_t>(PANEL_CONNECT_PORT_FAILED, [&] {
        // Refusals here look to the host like a port failure, the value Guard also answers for a
        // thrown error. The braces give the constant the same type as the other return, which the
        // lambda needs.
        if (params == nullptr || Gui() == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        // The callback reaches the GUI manager through Module(), so the manager has to stay in
        // place until the connect is over.
        return Gui()->ConnectPanel(params, corvane::plugin::ConnectCallback);
    });
}

CORVANE_EXPORT uint8_t IsNuboExtended(PanelConnectionParams* params) noexcept {
    return Guard<uint8_t>(0, [&] {
        const bool extended =
            params != nullptr && Gui() != nullptr && Gui()->IsNuboExtended(params);
        // The first argument is true whatever the answer was; a panel that is not extended still
        // counts as connected for the event log.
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

CORVANE_EXPORT uint8_t GetPanelID(PanelIdentity* identity) noexcept {
    return Guard<uint8_t>(0, [&] {
        // No GUI manager is asked for: the protocol layer lives from attach on, so this also works
        // before InitialiseGUI and after CloseGUI.
        if (Module().protocol == nullptr || identity == nullptr) {
            return uint8_t{0};
        }
        return Module().protocol->GetPanelID(identity->text);
    });
}

CORVANE_EXPORT uint8_t DisconnectPanel() noexcept {
    return Guard<uint8_t>(0, [] {
        const bool done = Gui() != nullptr && Gui()->Disconnect() != 0;
        // Runs whether or not Disconnect reported success, so the event log does not go on as
        // connected after a disconnect that answered 0. An error thrown by Disconnect leaves
        // before this point.
        if (Module().eventLog != nullptr) {
            Module().eventLog->SetConnected(false, false);
        }
        return Flag(done);
    });
}

CORVANE_EXPORT int32_t DirectDisconnect() noexcept {
    return Guard<int32_t>(0, [] {
        // Talks to the protocol layer alone, so it still works once the GUI is closed. Neither the
        // GUI manager nor the event log hears of it, which is the difference from DisconnectPanel.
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
        // Needs the GUI manager, whereas GetPanelDateTime needs only the protocol layer. The
        // nonzero test reduces any success value to exactly 1.
        return Gui() == nullptr ? uint8_t{0} : Flag(Gui()->SetPanelDateTime(clock) != 0);
    });
}

// ---- Data ---------------------------------------------------------------------------------------

CORVANE_EXPORT void GetCurrentData(uint8_t* buffer, int32_t length) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            // Storing has to come before copying, or the host would receive the image without the
            // latest contents of the pages.
            Gui()->StoreAllPages();
            Gui()->CopyImageOut(buffer, length);
        }
    });
}

CORVANE_EXPORT void GetCurrentDorvoData(uint8_t* buffer) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            // Same order as in GetCurrentData, but limited to the Dorvo pages and their own block.
            // No length is passed, so the buffer has to be large enough for the whole block.
            Gui()->StoreDorvoPages();
            Gui()->CopyDorvoBlockOut(buffer);
        }
    });
}

CORVANE_EXPORT void GetCurrentSkyra2Data(uint8_t* buffer) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr) {
            // Copies the block as it stands, with no page stored beforehand, and then loads the
            // pages again. Here too the host gives no length and has to provide enough room.
            Gui()->CopySkyra2BlockOut(buffer);
            Gui()->LoadAllPages();
        }
    });
}

CORVANE_EXPORT uint8_t WriteDorvoCardData(uint8_t /*flag*/) noexcept {
    // The host's flag is ignored. Transfers() is evaluated inside the guarded lambda, so an error
    // while building the context is caught like one in the transfer.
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
            // Any nonzero byte ticks the boxes, and all of them get the same state.
            Gui()->SetAllPartialChecked(checked != 0);
        }
    });
}

CORVANE_EXPORT uint8_t AreCodesSelected() noexcept {
    return Guard<uint8_t>(0, [] {
        // The helper takes a reference, so the null test has to come first in the && chain. With
        // no GUI manager nothing counts as selected.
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
    // This answer and the ones below come from the build's profile, so the host can ask for them
    // before InitialiseGUI.
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().directConnection); });
}

CORVANE_EXPORT uint8_t SupportsModemConnection() noexcept {
    return Guard<uint8_t>(0, [] { return Flag(Capabilities().modemConnection); });
}

CORVANE_EXPORT uint8_t SupportsNUBOConnection() noexcept {
    // Not the same question as the export spelled with "Nubo" below, which reads
    // nuboConnectionLowerCase. A version script that offers one does not offer the other.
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
    // Both limits are handed out unchanged as int32_t, with 0 as the failure value, so they do not
    // pass through Flag, which would reduce them to 1.
    return Guard<int32_t>(0, [] { return Capabilities().maxDorvoDoor; });
}

CORVANE_EXPORT int32_t MaxDorvoCards() noexcept {
    return Guard<int32_t>(0, [] { return Capabilities().maxDorvoCards; });
}

// The exports keep the types that the host binds them with.
namespace {
// Each line ties one export to the function type the host uses. A signature changed on one side
// only breaks the build here, so a new export needs its own line to be covered.
CORVANE_CHECK_GUI_EXPORT(GuiGetLastErrorTextFn, GetLastErrorText)
CORVANE_CHECK_GUI_EXPORT(GuiDisplayGUIFn, DisplayGUI)
CORVANE_CHECK_GUI_EXPORT(GuiSetGUISizeFn, SetGUISize)
CORVANE_CHECK_GUI_EXPORT(GuiHideConnectStatusFn, HideConnectStatus)
CORVANE_CHECK_GUI_EXPORT(GuiBootloadPanelFn, BootloadPanel)
CORVANE_CHECK_GUI_EXPORT(GuiShowEventLogWindowFn, ShowEventLogWindow)
CORVANE_CHECK_GUI_EXPORT(GuiDisplayPanelStatusFn, DisplayPanelStatus)
CORVANE_CHECK_GUI_EXPORT(GuiConnectPanelFn, ConnectPanel)
CORVANE_CHECK_GUI_EXPORT(GuiIsNuboExtendedFn, IsNuboExtended)
CORVANE_CHECK_GUI_EXPORT(GuiConnectedToPanelFn, ConnectedToPanel)
CORVANE_CHECK_GUI_EXPORT(GuiGetPanelIDFn, GetPanelID)
CORVANE_CHECK_GUI_EXPORT(GuiDisconnectPanelFn, DisconnectPanel)
CORVANE_CHECK_GUI_EXPORT(GuiDirectDisconnectFn, DirectDisconnect)
CORVANE_CHECK_GUI_EXPORT(GuiGetPanelDateTimeFn, GetPanelDateTime)
CORVANE_CHECK_GUI_EXPORT(GuiSetPanelDateTimeFn, SetPanelDateTime)
CORVANE_CHECK_GUI_EXPORT(GuiGetCurrentDataFn, GetCurrentData)
CORVANE_CHECK_GUI_EXPORT(GuiGetCurrentDorvoDataFn, GetCurrentDorvoData)
CORVANE_CHECK_GUI_EXPORT(GuiGetCurrentSkyra2DataFn, GetCurrentSkyra2Data)
CORVANE_CHECK_GUI_EXPORT(GuiWriteDorvoCardDataFn, WriteDorvoCardData)
CORVANE_CHECK_GUI_EXPORT(GuiReadDorvoCardDataFn, ReadDorvoCardData)
CORVANE_CHECK_GUI_EXPORT(GuiBiDiWriteDataFn, BiDiWriteData)
CORVANE_CHECK_GUI_EXPORT(GuiBiDiReadDataFn, BiDiReadData)
CORVANE_CHECK_GUI_EXPORT(GuiSetPartialCheckBoxesFn, SetPartialCheckBoxes)
CORVANE_CHECK_GUI_EXPORT(GuiAreCodesSelectedFn, AreCodesSelected)
CORVANE_CHECK_GUI_EXPORT(GuiIsDorvoCardsSelectedFn, isDorvoCardsSelected)
CORVANE_CHECK_GUI_EXPORT(GuiIsSkyraRemotesSelectedFn, isSkyraRemotesSelected)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsDirectConnectionFn, SupportsDirectConnection)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsModemConnectionFn, SupportsModemConnection)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsNUBOConnectionFn, SupportsNUBOConnection)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsNUBODirectConnectionFn, SupportsNUBODirectConnection)
CORVANE_CHECK_GUI_EXPORT(GuiRequiresIdentificationFn, RequiresIdentification)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsDateTimeUpdateFn, SupportsDateTimeUpdate)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsDorvoControlFn, SupportsDorvoControl)
CORVANE_CHECK_GUI_EXPORT(GuiSupportsSkyra2ControlFn, SupportsSkyra2Control)
CORVANE_CHECK_GUI_EXPORT(GuiMaxDorvoDoorFn, MaxDorvoDoor)
CORVANE_CHECK_GUI_EXPORT(GuiMaxDorvoCardsFn, MaxDorvoCards)
[[maybe_unused]] constexpr GuiUpdateStatusFn kUpdateStatus = &UpdateStatus;
// Checked against the type of the "NUBO" spelling, so both exports have to keep the same
// signature. The constants exist only for this check, hence maybe_unused.
[[maybe_unused]] constexpr GuiSupportsNUBOConnectionFn kSupportsNuboConnection =
    &SupportsNuboConnection;
}  // namespace
