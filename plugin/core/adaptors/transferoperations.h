// The bulk transfers behind the data exports: the EEPROM image in full or by section (plain or
// extended protocol operations), the access cards and the hub remotes, and the panel codes of an
// image. GUI thread; each runs its worker through a runner.
//
// Results: kTransferNotRun (no GUI manager, no handler, nothing selected or no block to
// transfer), kTransferDone or kTransferCancelled. A failed transfer throws TransferFailed with the
// operation's text, for the export to pass to the host; the pages are then not reloaded. The image
// and remote reads take what arrived only when the whole read ended: after a failure or a cancel
// the working image and remote block are as before.
#pragma once

#include <cstdint>

#include "abi/guiplugin.h"
#include "plugin/core/adaptors/imainform.h"
#include "plugin/core/adaptors/modelkit.h"
#include "plugin/core/buildprofile.h"
#include "plugin/core/eepromdatahandler.h"

namespace QORWrapper {
class CProtocolWrapper;
}

namespace corvane::plugin {

inline constexpr uint8_t kTransferNotRun = GUI_TRANSFER_NOT_RUN;
inline constexpr uint8_t kTransferDone = GUI_TRANSFER_DONE;
inline constexpr uint8_t kTransferCancelled = GUI_TRANSFER_CANCELLED;

// What the operations work with; any pointer may be null (the operation then does not run).
struct TransferContext {
    FormAdaptors::IMainForm* form = nullptr;
    const CEepromDataHandler* handler = nullptr;
    QORWrapper::CProtocolWrapper* protocol = nullptr;
    const BuildProfile* profile = nullptr;
    // The model's partial-transfer routine (it carries the build's section table); without one a
    // partial transfer knows no section.
    PartialRangesRoutine partialRanges = nullptr;
    ProgressCallback progress = nullptr;  // handed to the protocol library
};

uint8_t WriteEEPROMData(const TransferContext& context, bool partial, bool extended);
uint8_t ReadEEPROMData(const TransferContext& context, bool partial, bool extended);
uint8_t WriteDorvoCardData(const TransferContext& context);
uint8_t ReadDorvoCardData(const TransferContext& context);
uint8_t BiDiWriteData(const TransferContext& context);
uint8_t BiDiReadData(const TransferContext& context);

// The installer code (location 197) and download code (location 198) of `image` as digit texts:
// 4 characters each when location 23 holds 4, else 6. No terminator is written; the caller's
// buffers hold at least 7 bytes. `handler` covers the host's image length.
void GetPanelCodes(const CEepromDataHandler& handler, char* installerOut, char* downloadOut,
                   const uint8_t* image);
// The decimal texts of the location's first `length` 4-bit digits, joined; its first `length`
// characters go to `out`.
void GetCodeDigits(const CEepromDataHandler& handler, char* out, const uint8_t* image,
                   int32_t location, int32_t length);

}  // namespace corvane::plugin
