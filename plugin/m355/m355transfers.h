// The M355's image transfers, its arm check in front of them and its panel codes. GUI thread; a
// transfer runs its byte blocks on a worker while the GUI thread keeps processing events.
//
// A transfer answers GUI_TRANSFER_DONE, GUI_TRANSFER_CANCELLED, or GUI_TRANSFER_NOT_RUN when it
// was refused (armed panel, nothing ticked: shown to the user). A failed block throws
// TransferFailed with the operation's text. The working image holds digit characters; the
// transfer buffer holds their values, ImageLength + 1 entries, and the library moves panel bytes
// [first div 2, last div 2 + 1) of each location block. A read changes the working image only
// when every block arrived.
#pragma once

#include <cstdint>

#include "abi/guiplugin.h"
#include "plugin/core/adaptors/mseriestransfers.h"
#include "plugin/core/pagekit/codeplacement.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin::m355 {

// The M355 keeps its codes where every M-series panel does.
inline constexpr int32_t kInstallerCodeLocation = pagekit::kMSeriesInstallerCodeBase;
inline constexpr int32_t kDownloadCodeLocation = pagekit::kMSeriesDownloadCodeBase;
inline constexpr int32_t kCodeLength = pagekit::kMSeriesCodeLength;

struct M355TransferContext : MSeriesTransferContext {
    bool firmware100Mode = false;  // a write ends with the power-cycle notice
};

enum class ArmState { Disarmed, Armed, Unknown };

// The arm flags of a fresh status record after GetPanelStatus; Unknown when the read failed.
ArmState ReadArmState(QORWrapper::IProtocolLayer& protocol);

// Whether a transfer must not start, after telling the user: the panel is armed, or, before a
// write (`sending`), its state could not be read. A read from a panel whose state is unknown goes
// ahead.
bool RefuseIfPanelArmed(QORWrapper::IProtocolLayer& protocol, bool sending);

uint8_t WriteImage(const M355TransferContext& context, bool partial);
uint8_t ReadImage(const M355TransferContext& context, bool partial);

// The upper-case digits of locations 136-139 to `installerOut` and 256-259 to `downloadOut`, no
// terminator. `image` holds `imageLength` values; a location past them reads as 0.
void GetPanelCodes(char* installerOut, char* downloadOut, const uint8_t* image,
                   uint32_t imageLength);

}  // namespace corvane::plugin::m355
