// The M350's image transfers and its code hand-overs. GUI thread; a transfer runs its blocks on a
// worker while the GUI thread keeps processing events.
//
// A transfer answers GUI_TRANSFER_DONE, GUI_TRANSFER_CANCELLED, or GUI_TRANSFER_NOT_RUN when the
// selection was empty (shown to the user). A failed block throws TransferFailed with the
// operation's text. A read goes into a copy of the working image, which takes the panel's bytes
// and reloads the pages only when every block arrived.
#pragma once

#include <cstdint>

#include "abi/guiplugin.h"
#include "plugin/core/adaptors/mseriestransfers.h"
#include "plugin/core/pagekit/codeplacement.h"

namespace corvane::plugin::m350 {

// The image moves in blocks of four locations.
inline constexpr int32_t kBlockSize = 4;
inline constexpr int32_t kInstallerCodeLocation = pagekit::kMSeriesInstallerCodeBase;
inline constexpr int32_t kDownloadCodeLocation = pagekit::kMSeriesDownloadCodeBase;
inline constexpr int32_t kCodeLength = pagekit::kMSeriesCodeLength;

using M350TransferContext = MSeriesTransferContext;

uint8_t WriteImage(const M350TransferContext& context, bool partial);
uint8_t ReadImage(const M350TransferContext& context, bool partial);

// Locations 136-139 to `installerOut` and 256-259 to `downloadOut`, unchanged, no terminator.
void GetPanelCodes(char* installerOut, char* downloadOut, const uint8_t* image);

}  // namespace corvane::plugin::m350
