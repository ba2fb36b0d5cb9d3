// The main window's transfers of the access-control cards and the wireless hubs' settings on
// their own, and the debugging dump of the plug-in's current image.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/audittrail.h"
#include "app/dumpsecrets.h"
#include "app/formmain.h"
#include "common/core/logger.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace corvane::app {
namespace {

constexpr char kNotConnectedText[] = "Connect to the panel first.";
constexpr char kReceiveHubsQuestion[] =
    "This will overwrite all the existing backup with the current details the Sky ra 2 Hubs! Do "
    "you want to continue?";
constexpr char kDumpFileName[] = "EPROM_Dump.log";

// These actions stay offered while another operation runs and while no panel is connected: the
// transfer itself needs a connected panel, and nothing may start inside a running transfer.
bool ConnectedOrSaySo(const TfrmMain& main) {
    if (main.AccountState().IsConnected()) {
        return true;
    }
    gui::MessageBoxSingleton::Instance().Show(QLatin1String(kNotConnectedText),
                                              QStringLiteral("Error"), MB_ICONERROR);
    return false;
}

}  // namespace

void TfrmMain::RunDeviceTransfer(const char* audit,
                                 uint8_t (GUIWrapper::IGUILayer::*transfer)(uint8_t)) {
    // Both the transfer and its audit line run inside the busy section. The audit text must
    // outlive the call; the callers pass string literals.
    RunWhileBusy(true, [this, audit, transfer] {
        // Without a plug-in nothing is transferred and nothing is logged.
        if (GuiWrapper != nullptr) {
            // The member pointer picks the plug-in call, so the four device actions share this
            // path; each transfer gets 0 as its argument. The second callable writes the failure
            // line with GUI_TRANSFER_NOT_RUN in place of a result, as there is none when the call
            // fails.
            const uint8_t result = LoggingFailure(
                [this, transfer] { return (GuiWrapper.get()->*transfer)(0); },
                [this, audit] {
                    LogAction(kUserLine, TransferAuditText(audit, true, account_.OpenAccount,
                                                           GUI_TRANSFER_NOT_RUN, " FAILED!"));
                });
            // A call that returns is logged with its result code, whatever that code is.
            LogAction(kUserLine, TransferAuditText(audit, true, account_.OpenAccount, result));
        }
    });
}

void TfrmMain::PnlSendDorvoCardsActionExecute() {
    // The order of the tests matters. Busy comes first and returns silently, so no message box
    // opens in the middle of a transfer. Permission comes before the connection, and since the
    // first failing test ends the chain, the user sees at most one refusal.
    if (Busy || !CheckPermission(kSendPermission) || !ConnectedOrSaySo(*this)) {
        return;
    }
    RunDeviceTransfer("Upload dorvo cards to panel ", &GUIWrapper::IGUILayer::WriteDorvoCardData);
}

void TfrmMain::PnlReceiveDorvoCardsActionExecute() {
    if (Busy || !CheckPermission(kReceivePermission) || !ConnectedOrSaySo(*this)) {
        return;
    }
    RunDeviceTransfer("Download dorvo cards to panel ", &GUIWrapper::IGUILayer::ReadDorvoCardData);
}

void TfrmMain::PnlSendBiDiActionExecute() {
    if (Busy || !CheckPermission(kSendPermission) || !ConnectedOrSaySo(*this)) {
        return;
    }
    RunDeviceTransfer("Upload Skyra 2 settings to the Hubs ",
                      &GUIWrapper::IGUILayer::BiDiWriteData);
}

void TfrmMain::PnlReceiveBiDiActionExecute() {
    if (Busy || !CheckPermission(kReceivePermission) || !ConnectedOrSaySo(*this)) {
        return;
    }
    // Asked after the other tests, so the user is not made to confirm a transfer that cannot
    // start. Any answer but IDYES leaves the stored data alone.
    if (Show(QLatin1String(kReceiveHubsQuestion), QStringLiteral("Question"),
             MB_YESNO | MB_ICONWARNING) != IDYES) {
        return;
    }
    RunDeviceTransfer("Backup Skyra 2 detectors and remotes setting to database.",
                      &GUIWrapper::IGUILayer::BiDiReadData);
}

void TfrmMain::actDumpEEPROMExecute() {
    if (GuiWrapper == nullptr) {
        return;
    }
    // This length bounds the copy into PanelData; at zero or below, the plug-in is not asked and
    // the buffer stays as it is.
    const int32_t length = account_.ImageCopyLength();
    if (length > 0) {
        GuiWrapper->GetCurrentData(account_.PanelData.data(), length);
    }
    // The dump covers no more bytes than there are locations: with 500 locations and a length of
    // 512, 500 bytes are written.
    const int32_t count = std::min<int32_t>(int32_t(account_.Locations.size()), length);
    // A named empty vector lets both arms of the conditional below refer to existing objects, so
    // choosing between them does not copy the layout records.
    static const std::vector<PanelConfig> kNoLayout;
    // The view points into the open panel's name without copying it, and strnlen keeps it inside
    // the field when there is no closing null.
    const std::string_view model(account_.OpenPanel.Name,
                                 strnlen(account_.OpenPanel.Name, sizeof account_.OpenPanel.Name));
    // The ranges are found from the panel's model and layout and go to WriteBytes together with
    // the image. Without a session the layout is empty and the model name is all there is to go
    // by.
    const std::vector<common::ByteRange> secrets = DumpSecretRanges(
        model, session_ != nullptr ? session_->Handlers().panelConfig.Records : kNoLayout);
    common::Logger logger(ClockOf(environment_));
    logger.Open(kDumpFileName, false);
    logger.WriteBytes(account_.PanelData.data(), count, secrets);
}

}  // namespace corvane::app
