// The exports of the M350 plug-in that are its own: start-up and close, the scan, authentication,
// the image transfers in 4-byte blocks and the panel codes of an image. The rest of its export
// set is the shared core's.
#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/exportbodies.h"
#include "plugin/m350/m350module.h"
#include "plugin/m350/m350scan.h"
#include "plugin/m350/m350transfers.h"

using corvane::plugin::Module;
using corvane::plugin::exports::Guard;
using corvane::plugin::exports::GuardVoid;
using corvane::plugin::exports::Gui;

namespace {

corvane::plugin::m350::M350TransferContext Transfers() {
    corvane::plugin::m350::M350TransferContext context;
    context.form = Gui();
    context.protocol = Module().protocol.get();
    context.progress = corvane::plugin::TransferProgressCallback;
    return context;
}

}  // namespace

CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    return corvane::plugin::exports::InitialiseGUIWith(record,
                                                       corvane::plugin::m350::InitialiseM350GUI);
}

CORVANE_EXPORT void CloseGUI() noexcept {
    corvane::plugin::exports::CloseModuleGUI();
}

CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return corvane::plugin::exports::AuthenticateInModuleOrder(
        downloadCode, installerCode, keepAlive, corvane::plugin::m350::SetDownloadTime);
}

// Connects over the modem and authenticates once, as a connect and Authenticate of an open
// account would (see m350scan.h).
CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    return Guard<int32_t>(PANEL_CONNECT_PORT_FAILED, [&] {
        if (Module().protocol == nullptr || params == nullptr || codeA == nullptr ||
            codeB == nullptr) {
            return int32_t{PANEL_CONNECT_PORT_FAILED};
        }
        return corvane::plugin::m350::ScanForPanel(*params, codeA, codeB, *Module().protocol,
                                                   corvane::platform::ModuleClock());
    });
}

CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t /*extended*/) noexcept {
    return Guard<uint8_t>(GUI_TRANSFER_NOT_RUN, [&] {
        return corvane::plugin::m350::WriteImage(Transfers(), partial != 0);
    });
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t /*extended*/) noexcept {
    return Guard<uint8_t>(GUI_TRANSFER_NOT_RUN, [&] {
        return corvane::plugin::m350::ReadImage(Transfers(), partial != 0);
    });
}

CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    GuardVoid([&] {
        if (installerCode != nullptr && downloadCode != nullptr && image != nullptr) {
            corvane::plugin::m350::GetPanelCodes(installerCode, downloadCode, image);
        }
    });
}

// The exports keep the types that the host binds them with.
namespace {
CORVANE_CHECK_GUI_EXPORT(GuiInitialiseGUIFn, InitialiseGUI)
CORVANE_CHECK_GUI_EXPORT(GuiCloseGUIFn, CloseGUI)
CORVANE_CHECK_GUI_EXPORT(GuiAuthenticateFn, Authenticate)
CORVANE_CHECK_GUI_EXPORT(GuiScanForPanelFn, ScanForPanel)
CORVANE_CHECK_GUI_EXPORT(GuiWriteEEPROMDataFn, WriteEEPROMData)
CORVANE_CHECK_GUI_EXPORT(GuiReadEEPROMDataFn, ReadEEPROMData)
CORVANE_CHECK_GUI_EXPORT(GuiGetPanelCodesFn, GetPanelCodes)
}  // namespace
