// The exports of the V-family plug-in builds that a panel model of another family replaces with
// its own: start-up and close, panel validation and scan, authentication and the cloud
// destination, the EEPROM transfers and the panel codes of an image. Compiled into each V-family
// module target beside the shared exports.
#include <QString>

#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/adaptors/exportbodies.h"
#include "plugin/core/panelvalidator.h"

using corvane::plugin::Module;
using corvane::plugin::ModuleBuildProfile;
using corvane::plugin::exports::Flag;
using corvane::plugin::exports::Guard;
using corvane::plugin::exports::GuardVoid;
using corvane::plugin::exports::Gui;

// The shared start-up body gets this build's profile and model kit through the lambda, so the body
// itself need not know which module it is linked into. The lambda captures nothing and takes all
// it needs from its argument and the module's own functions.
CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    return corvane::plugin::exports::InitialiseGUIWith(record, [](const GUIInitRecord& given) {
        corvane::plugin::InitialiseGUIHelper(given, ModuleBuildProfile(),
                                             corvane::plugin::ModuleModelKit());
    });
}

CORVANE_EXPORT void CloseGUI() noexcept {
    corvane::plugin::exports::CloseModuleGUI();
}

CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return corvane::plugin::exports::AuthenticateInModuleOrder(downloadCode, installerCode,
                                                               keepAlive);
}

CORVANE_EXPORT int32_t SetupNUBODestination(const char* imei) noexcept {
    return corvane::plugin::exports::SetupCloudDestination(imei);
}

CORVANE_EXPORT uint8_t ValidatePanel(const PanelIdentity* identity,
                                     const corvane::common::FormatSettings* /*formats*/) noexcept {
    // The export is noexcept, so an exception that got past Guard would end the whole process. The
    // work therefore stays inside the lambda.
    return Guard<uint8_t>(0, [&] {
        // The validator holds the open account's panel type only while initialised.
        if (identity == nullptr || Gui() == nullptr) {
            // The braces give this return the same type as the one at the end. A plain 0 would be
            // an int, and the lambda's return type could not be deduced.
            return uint8_t{0};
        }
        // Validate takes both texts by reference, and they are used only when the panel is
        // refused.
        QString message;
        QString caption;
        const bool valid =
            corvane::plugin::PanelValidator::Instance().Validate(identity, message, caption);
        if (!valid) {
            // Shown before the answer goes back, so the host learns of the refusal only after Show
            // has returned.
            corvane::gui::MessageBoxSingleton::Instance().Show(message, caption, MB_ICONERROR);
        }
        return Flag(valid);
    });
}

CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    return Guard<int32_t>(PANEL_CONNECT_PORT_FAILED, [&] {
        // The protocol pointer is dereferenced for the Scan call below, so it is tested together
        // with the caller's pointers before anything is tried.
        if (Module().protocol == nullptr || params == nullptr || codeA == nullptr ||
            codeB == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        // Scan receives the connecting step as a callable along with the module's code order, so
        // the attempts it makes go through ConnectPanel of the protocol object given here.
        return corvane::plugin::PanelValidator::Instance().Scan(
            params, codeA, codeB, corvane::plugin::exports::ModuleCodeOrder(), *Module().protocol,
            [](QORWrapper::IProtocolLayer& protocol, const PanelConnectionParams* connection) {
                return protocol.ConnectPanel(connection);
            });
    });
}

// Both flags arrive as bytes, and any non-zero value means true.
CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Guard<uint8_t>(0, [&] {
        return corvane::plugin::WriteEEPROMData(corvane::plugin::Transfers(), partial != 0,
                                                extended != 0);
    });
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Guard<uint8_t>(0, [&] {
        // The full qualification names the three-argument function of the plugin namespace, not
        // this export of the same name.
        return corvane::plugin::ReadEEPROMData(corvane::plugin::Transfers(), partial != 0,
                                               extended != 0);
    });
}

// There is no return value: when a check fails, both code buffers stay as the caller passed them,
// and that is the only sign of a skipped call.
CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    GuardVoid([&] {
        if (Gui() != nullptr && Module().hostHandler != nullptr && installerCode != nullptr &&
            downloadCode != nullptr && image != nullptr) {
            corvane::plugin::GetPanelCodes(*Module().hostHandler, installerCode, downloadCode,
                                           image);
        }
    });
}

// The exports keep the types that the host binds them with.
namespace {
// Each export defined above has its line here. A new one needs its own line to be checked as well.
CORVANE_CHECK_GUI_EXPORT(GuiInitialiseGUIFn, InitialiseGUI)
CORVANE_CHECK_GUI_EXPORT(GuiCloseGUIFn, CloseGUI)
CORVANE_CHECK_GUI_EXPORT(GuiAuthenticateFn, Authenticate)
CORVANE_CHECK_GUI_EXPORT(GuiSetupNUBODestinationFn, SetupNUBODestination)
CORVANE_CHECK_GUI_EXPORT(GuiValidatePanelFn, ValidatePanel)
CORVANE_CHECK_GUI_EXPORT(GuiScanForPanelFn, ScanForPanel)
CORVANE_CHECK_GUI_EXPORT(GuiWriteEEPROMDataFn, WriteEEPROMData)
CORVANE_CHECK_GUI_EXPORT(GuiReadEEPROMDataFn, ReadEEPROMData)
CORVANE_CHECK_GUI_EXPORT(GuiGetPanelCodesFn, GetPanelCodes)
}  // namespace
