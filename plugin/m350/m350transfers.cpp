/*
 * Moves the image between the form and the panel in either direction and copies two codes out of
 * an image. Both transfers follow the same path: check readiness, choose the blocks, build the
 * parameters, run. Writing first collects the pages into the image, while reading fills a separate
 * buffer and refreshes the pages last.
 */
#include "plugin/m350/m350transfers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::m350 {

namespace {

// The blocks to move; false, after telling the user, when the selection fails.
bool BlocksOf(const M350TransferContext& c, bool partial, const char* caption,
              AddressBlockList& blocks) {
    return SelectMSeriesBlocks(
        [&](AddressBlockList& selected) {
            mseries::M35xTransferRanges(*c.form, selected, kBlockSize, partial);
        },
        caption, blocks);
}

}  // namespace

uint8_t WriteImage(const M350TransferContext& c, bool partial) {
    if (!MSeriesTransferReady(c)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    // Must run before the blocks go out, so that they carry what the pages show. The image keeps
    // these values even if the selection then fails.
    c.form->StoreAllPages();
    AddressBlockList blocks;
    if (!BlocksOf(c, partial, kMSeriesWriteCaption, blocks)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    TransferParams params = MSeriesTransferParams(c, c.form->GetImage());
    return MSeriesTransferResult(RunMSeriesWrite(c, blocks, params));
}

uint8_t ReadImage(const M350TransferContext& c, bool partial) {
    if (!MSeriesTransferReady(c)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    AddressBlockList blocks;
    if (!BlocksOf(c, partial, kMSeriesReadCaption, blocks)) {
        return GUI_TRANSFER_NOT_RUN;
    }
    // The blocks land in a copy: a cancelled or failed read leaves the working image whole.
    const int32_t length = c.form->GetImageLength();
    uint8_t* image = c.form->GetImage();
    // One byte more than the length, so that index `length` itself is included; the image buffer
    // must be that large.
    std::vector<uint8_t> received(image, image + length + 1);
    TransferParams params = MSeriesTransferParams(c, received.data());
    if (RunMSeriesRead(c, blocks, params) != TransferOutcome::Done) {
        return GUI_TRANSFER_CANCELLED;
    }
    // `image` was fetched before the transfer, so the form must keep the same buffer while it
    // runs. The pages are reloaded only after this copy, or they would show the old bytes.
    std::copy(received.begin(), received.end(), image);
    c.form->LoadAllPages();
    return GUI_TRANSFER_DONE;
}

// Each output needs room for kCodeLength bytes, and the image must reach past the end of the
// download code.
void GetPanelCodes(char* installerOut, char* downloadOut, const uint8_t* image) {
    std::memcpy(installerOut, image + kInstallerCodeLocation, kCodeLength);
    std::memcpy(downloadOut, image + kDownloadCodeLocation, kCodeLength);
}

}  // namespace corvane::plugin::m350
