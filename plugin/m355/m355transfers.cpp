#include "plugin/m355/m355transfers.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/proxy/qorwrapper.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::m355 {

namespace {

constexpr char kArmedText[] =
    "Data cannot be transferred to or from the panel while it is armed. Disarm the panel then try "
    "again";
constexpr char kStateUnknownText[] =
    "The panel status could not be retrieved, so the data was not sent to the panel. Please check "
    "the connection and try again.";
constexpr char kResetText[] =
    "Please note, this DARU355 panel requires a power cycle (power off/on) for the settings to "
    "take effect.";

void Show(const char* text, const char* caption, uint32_t flags) {
    gui::MessageBoxSingleton::Instance().Show(QString::fromLatin1(text),
                                              QString::fromLatin1(caption), flags);
}

// The byte blocks to move; false, after telling the user, when the selection fails.
bool BlocksOf(const M355TransferContext& c, bool partial, const char* caption,
              AddressBlockList& blocks) {
    return SelectMSeriesBlocks(
        [&](AddressBlockList& selected) {
            // Two locations share a byte.
            mseries::M35xTransferRanges(*c.form, selected, kLocationsPerByte, partial);
        },
        caption, blocks);
}

// The working image's values, ImageLength + 1 entries (the last one 0).
std::vector<uint8_t> TransferBuffer(FormAdaptors::IMainForm& form) {
    const auto length = uint32_t(form.GetImageLength());
    std::vector<uint8_t> buffer(std::size_t(length) + 1, 0);
    HexDigitsToValues(form.GetImage(), buffer.data(), length);
    return buffer;
}

TransferParams ParamsFor(const M355TransferContext& c, std::vector<uint8_t>& buffer) {
    TransferParams params = MSeriesTransferParams(c, buffer.data());
    // The library refuses a block that does not fit the buffer.
    params.reserved = int32_t(buffer.size());
    return params;
}

}  // namespace

ArmState ReadArmState(QORWrapper::IProtocolLayer& protocol) {
    PanelStatusM355 status{};
    std::memset(status.zones, '0', sizeof(status.zones));
    if (protocol.GetPanelStatus(reinterpret_cast<char*>(&status)) == 0) {
        return ArmState::Unknown;
    }
    return status.awayArmed != 0 || status.stayArmed != 0 ? ArmState::Armed : ArmState::Disarmed;
}

bool RefuseIfPanelArmed(QORWrapper::IProtocolLayer& protocol, bool sending) {
    switch (ReadArmState(protocol)) {
        case ArmState::Armed:
            Show(kArmedText, "Panel Armed", MB_ICONERROR);
            return true;
        case ArmState::Unknown:
            // Writing into a panel that may be armed is what the check is there to prevent.
            if (sending) {
                Show(kStateUnknownText, "Panel Status", MB_ICONERROR);
                return true;
            }
            return false;
        case ArmState::Disarmed:
            break;
    }
    return false;
}

uint8_t WriteImage(const M355TransferContext& c, bool partial) {
    if (!MSeriesTransferReady(c) || RefuseIfPanelArmed(*c.protocol, true)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    c.form->StoreAllPages();
    std::vector<uint8_t> buffer = TransferBuffer(*c.form);
    AddressBlockList blocks;
    if (!BlocksOf(c, partial, kMSeriesWriteCaption, blocks)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    TransferParams params = ParamsFor(c, buffer);
    const TransferOutcome outcome = RunMSeriesWrite(c, blocks, params);
    // Also after a cancel: what went out takes effect only after a power cycle.
    if (c.firmware100Mode) {
        Show(kResetText, "Reset Required", MB_ICONINFORMATION);
    }
    return MSeriesTransferResult(outcome);
}

uint8_t ReadImage(const M355TransferContext& c, bool partial) {
    if (!MSeriesTransferReady(c) || RefuseIfPanelArmed(*c.protocol, false)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    c.form->StartTimer();
    // Bytes that are not read keep the image's values.
    std::vector<uint8_t> buffer = TransferBuffer(*c.form);
    AddressBlockList blocks;
    if (!BlocksOf(c, partial, kMSeriesReadCaption, blocks)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    TransferParams params = ParamsFor(c, buffer);
    // The buffer is a copy: a failed or cancelled read leaves the working image as it was.
    if (RunMSeriesRead(c, blocks, params) != TransferOutcome::Done) {
        return GUI_TRANSFER_CANCELLED;
    }
    ValuesToHexDigits(buffer.data(), c.form->GetImage(), uint32_t(c.form->GetImageLength()));
    c.form->LoadAllPages();
    return GUI_TRANSFER_DONE;
}

void GetPanelCodes(char* installerOut, char* downloadOut, const uint8_t* image,
                   uint32_t imageLength) {
    std::vector<uint8_t> values(kImageLength, 0);
    std::copy_n(image, std::min<uint32_t>(imageLength, kImageLength), values.begin());
    std::vector<uint8_t> digits(kImageLength, 0);
    ValuesToHexDigits(values.data(), digits.data(), kImageLength);
    std::memcpy(installerOut, digits.data() + kInstallerCodeLocation, kCodeLength);
    std::memcpy(downloadOut, digits.data() + kDownloadCodeLocation, kCodeLength);
}

}  // namespace corvane::plugin::m355
