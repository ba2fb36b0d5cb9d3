// The exports of the M360 module that differ from the shared ones: start-up and close, the
// identity check, the panel codes of an image, the image transfers by M360 section,
// authentication, the panel probe and the cloud destination.
#include <QString>
#include <atomic>
#include <exception>

#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/exportbodies.h"
#include "plugin/core/adaptors/transferrunners.h"
#include "plugin/m360/m360identity.h"
#include "plugin/m360/m360scan.h"
#include "plugin/m360/m360sections.h"

using corvane::plugin::Module;
using corvane::plugin::ModuleBuildProfile;
using corvane::plugin::exports::Flag;
using corvane::plugin::exports::Guard;
using corvane::plugin::exports::GuardVoid;
using corvane::plugin::exports::Gui;

namespace {

// The host's image length from the last start-up: GetPanelCodes reads no further into the
// host's images. The whole M360 image before any start-up.
std::atomic<uint32_t> hostImageLength{corvane::plugin::m360::kImageLength};

// A failure of the transfer's own preparation (nothing ticked among them) is shown here; a
// failed block passes on to the host with its text.
template <typename Transfer>
uint8_t ShowingOwnErrors(const char* caption, Transfer&& transfer) {
    try {
        return transfer();
    } catch (const corvane::plugin::TransferFailed&) {
        throw;
    } catch (const std::exception& error) {
        corvane::gui::MessageBoxSingleton::Instance().Show(QString::fromUtf8(error.what()),
                                                           QString::fromLatin1(caption), MB_OK);
        return 0;
    }
}

}  // namespace

CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    return corvane::plugin::exports::InitialiseGUIWith(record, [](const GUIInitRecord& given) {
        corvane::plugin::InitialiseGUIHelper(given, ModuleBuildProfile(),
                                             corvane::plugin::ModuleModelKit());
        hostImageLength = uint32_t(std::max(given.imageLength, 0));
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
    return Guard<uint8_t>(0, [&] {
        if (identity == nullptr) {
            return uint8_t{0};
        }
        const auto refusal = corvane::plugin::m360::CheckIdentity(*identity);
        if (refusal) {
            corvane::gui::MessageBoxSingleton::Instance().Show(refusal->message, refusal->caption,
                                                               MB_ICONERROR);
        }
        return Flag(!refusal);
    });
}

CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    return Guard<int32_t>(PANEL_AUTH_NO_REPLY, [&] {
        if (Module().protocol == nullptr || params == nullptr) {
            return int32_t{PANEL_AUTH_NO_REPLY};
        }
        return corvane::plugin::m360::ScanForPanel(*params, codeA, codeB, *Module().protocol,
                                                   corvane::platform::ModuleClock());
    });
}

CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t /*extended*/) noexcept {
    return Guard<uint8_t>(0, [&] {
        return ShowingOwnErrors("Data Write Error.", [&] {
            return corvane::plugin::WriteEEPROMData(corvane::plugin::Transfers(), partial != 0,
                                                    false);
        });
    });
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t /*extended*/) noexcept {
    return Guard<uint8_t>(0, [&] {
        return ShowingOwnErrors("Data Read Error.", [&] {
            return corvane::plugin::ReadEEPROMData(corvane::plugin::Transfers(), partial != 0,
                                                   false);
        });
    });
}

CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    GuardVoid([&] {
        if (installerCode != nullptr && downloadCode != nullptr && image != nullptr) {
            corvane::plugin::m360::PanelCodes(image, hostImageLength, installerCode, downloadCode);
        }
    });
}

// The exports keep the types that the host binds them with.
namespace {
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
