// The exports of the M355 plug-in that are its own: start-up and close, authentication, the
// scan, the version check, the image transfers in nibble pairs and the panel codes of an image.
// The rest of its export set is the shared core's.
#include <QString>

#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/exportbodies.h"
#include "plugin/m355/m355identity.h"
#include "plugin/m355/m355module.h"
#include "plugin/m355/m355scan.h"
#include "plugin/m355/m355transfers.h"

using corvane::plugin::Module;
using corvane::plugin::exports::Flag;
using corvane::plugin::exports::Guard;
using corvane::plugin::exports::GuardVoid;
using corvane::plugin::exports::Gui;

namespace {

namespace m355 = corvane::plugin::m355;

// Built afresh for each transfer, so it picks up the form and protocol of that moment. The
// protocol pointer is borrowed: the module keeps the ownership.
m355::M355TransferContext Transfers() {
    m355::M355TransferContext context;
    context.form = Gui();
    context.protocol = Module().protocol.get();
    context.progress = corvane::plugin::TransferProgressCallback;
    context.firmware100Mode = m355::Firmware100Mode();
    return context;
}

}  // namespace

// The shared body is handed the M355's start-up function, which is how this model's own setup
// enters the common sequence.
CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    return corvane::plugin::exports::InitialiseGUIWith(record, m355::InitialiseM355GUI);
}

CORVANE_EXPORT void CloseGUI() noexcept {
    corvane::plugin::exports::CloseModuleGUI();
}

// The authentication itself is the shared body's; the M355 supplies only the function that takes
// the authentication time.
CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return corvane::plugin::exports::AuthenticateInModuleOrder(
        downloadCode, installerCode, keepAlive, m355::SetAuthenticationTime);
}

CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    // Without a protocol or parameters the answer is the one for a silent panel, which is also the
    // fallback given to Guard, so the host sees one code for all of these. Writing int32_t{} gives
    // both returns one type, which the lambda's deduction needs.
    return Guard<int32_t>(PANEL_AUTH_NO_REPLY, [&] {
        if (Module().protocol == nullptr || params == nullptr) {
            return int32_t{PANEL_AUTH_NO_REPLY};
        }
        return m355::ScanForPanel(*params, codeA, codeB, *Module().protocol,
                                  corvane::platform::ModuleClock());
    });
}

CORVANE_EXPORT uint8_t ValidatePanel(const PanelIdentity* identity,
                                     const corvane::common::FormatSettings* formats) noexcept {
    return Guard<uint8_t>(0, [&] {
        if (identity == nullptr) {
            return uint8_t{0};
        }
        // The version is read with the plug-in's own number settings; of the host's, only the
        // decimal separator is taken, and only when it is set, so a null one does not replace the
        // default.
        corvane::common::FormatSettings settings = m355::VersionNumberSettings();
        if (formats != nullptr && !formats->DecimalSeparator.isNull()) {
            settings.DecimalSeparator = formats->DecimalSeparator;
        }
        const QString version = m355::VersionText(*identity);
        const auto is102 = m355::IsFirmware102(version, settings);
        // An empty result means the version text could not be read as a number, and throws inside
        // Guard, whose fallback is 0. A false one means a readable version that does not match,
        // which the user is told about before 0 is returned.
        if (!is102) {
            throw std::invalid_argument("'" + version.toStdString() +
                                        "' is not a valid floating point value");
        }
        if (!*is102) {
            corvane::gui::MessageBoxSingleton::Instance().Show(
                m355::IncompatibleVersionText(version),
                QString::fromLatin1(m355::kIncompatibleVersionCaption), MB_ICONERROR);
        }
        return Flag(*is102);
    });
}

// A non-zero `partial` asks for a transfer by sections; `extended` has no effect. The fallback
// handed to Guard says that no transfer was run.
CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t /*extended*/) noexcept {
    return Guard<uint8_t>(GUI_TRANSFER_NOT_RUN,
                          [&] { return m355::WriteImage(Transfers(), partial != 0); });
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t /*extended*/) noexcept {
    return Guard<uint8_t>(GUI_TRANSFER_NOT_RUN,
                          [&] { return m355::ReadImage(Transfers(), partial != 0); });
}

// With any of the pointers null nothing is written, so the buffers keep what they held.
CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    GuardVoid([&] {
        if (installerCode != nullptr && downloadCode != nullptr && image != nullptr) {
            m355::GetPanelCodes(installerCode, downloadCode, image, m355::HostImageLength());
        }
    });
}

// The exports keep the types that the host binds them with.
namespace {
CORVANE_CHECK_GUI_EXPORT(GuiInitialiseGUIFn, InitialiseGUI)
CORVANE_CHECK_GUI_EXPORT(GuiCloseGUIFn, CloseGUI)
CORVANE_CHECK_GUI_EXPORT(GuiAuthenticateFn, Authenticate)
CORVANE_CHECK_GUI_EXPORT(GuiScanForPanelFn, ScanForPanel)
CORVANE_CHECK_GUI_EXPORT(GuiValidatePanelFn, ValidatePanel)
CORVANE_CHECK_GUI_EXPORT(GuiWriteEEPROMDataFn, WriteEEPROMData)
CORVANE_CHECK_GUI_EXPORT(GuiReadEEPROMDataFn, ReadEEPROMData)
CORVANE_CHECK_GUI_EXPORT(GuiGetPanelCodesFn, GetPanelCodes)
}  // namespace
