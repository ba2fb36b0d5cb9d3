#include "plugin/m350/m350transfers.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/adaptors/transferrunners.h"
#include "plugin/core/adaptors/transferworkers.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

namespace {

constexpr int32_t kRetries = 3;
constexpr char kWriteCaption[] = "Data Write Error.";
constexpr char kReadCaption[] = "Data Read Error.";
constexpr char kWriteFailed[] =
    "An error occurred and the data could not be sent to the panel, please check the connection "
    "and try again.";
constexpr char kReadFailed[] =
    "An error occurred and the data could not be retrieved from the panel, please check the "
    "connection and try again.";

bool Ready(const M350TransferContext& c) {
    return c.form != nullptr && c.protocol != nullptr;
}

// The blocks to move; empty, after telling the user, when the selection fails.
bool BlocksOf(const M350TransferContext& c, bool partial, const char* caption,
              AddressBlockList& blocks) {
    try {
        PartialTransferRanges(*c.form, blocks, kBlockSize, partial);
        return true;
    } catch (const std::exception& error) {
        gui::MessageBoxSingleton::Instance().Show(QString::fromUtf8(error.what()),
                                                  QString::fromLatin1(caption), MB_OK);
        blocks.clear();
        return false;
    }
}

TransferParams ParamsFor(const M350TransferContext& c, uint8_t* buffer) {
    TransferParams params;
    params.buffer = buffer;
    params.retries = kRetries;
    params.protocol = c.protocol;
    params.progress = c.progress;
    return params;
}

uint8_t ResultOf(TransferOutcome outcome) {
    return outcome == TransferOutcome::Done ? GUI_TRANSFER_DONE : GUI_TRANSFER_CANCELLED;
}

}  // namespace

uint8_t WriteImage(const M350TransferContext& c, bool partial) {
    if (!Ready(c)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    c.form->StoreAllPages();
    AddressBlockList blocks;
    if (!BlocksOf(c, partial, kWriteCaption, blocks)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    TransferParams params = ParamsFor(c, c.form->GetImage());
    return ResultOf(RunBlockTransfer(*c.form, blocks, params, RawEEPROMWriteWorker,
                                     "Writing EEPROM Data", kWriteFailed));
}

uint8_t ReadImage(const M350TransferContext& c, bool partial) {
    if (!Ready(c)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    AddressBlockList blocks;
    if (!BlocksOf(c, partial, kReadCaption, blocks)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    // The blocks land in a copy: a cancelled or failed read leaves the working image whole.
    const int32_t length = c.form->GetImageLength();
    uint8_t* image = c.form->GetImage();
    std::vector<uint8_t> received(image, image + length + 1);
    TransferParams params = ParamsFor(c, received.data());
    const TransferOutcome outcome = RunBlockTransfer(*c.form, blocks, params, RawEEPROMReadWorker,
                                                     "Reading EEPROM Data", kReadFailed);
    if (outcome != TransferOutcome::Done) {
        return GUI_TRANSFER_CANCELLED;
    }
    std::copy(received.begin(), received.end(), image);
    c.form->LoadAllPages();
    return GUI_TRANSFER_DONE;
}

std::string Reversed(const char* code) {
    std::string text = code == nullptr ? std::string() : std::string(code);
    std::reverse(text.begin(), text.end());
    return text;
}

void GetPanelCodes(char* installerOut, char* downloadOut, const uint8_t* image) {
    std::memcpy(installerOut, image + kInstallerCodeLocation, kCodeLength);
    std::memcpy(downloadOut, image + kDownloadCodeLocation, kCodeLength);
}

}  // namespace corvane::plugin::m350
