// What the M-series models' image transfers have in common: the context they run in, the texts
// of a failed transfer, the block selection that tells the user why nothing was selected, the
// transfer parameters and the runs of the write and read workers. GUI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "abi/guiplugin.h"
#include "plugin/core/adaptors/imainform.h"
#include "plugin/core/adaptors/transferparams.h"
#include "plugin/core/addressrange.h"

namespace corvane::plugin {

struct MSeriesTransferContext {
    FormAdaptors::IMainForm* form = nullptr;
    QORWrapper::CProtocolWrapper* protocol = nullptr;
    ProgressCallback progress = nullptr;
};

inline constexpr char kMSeriesWriteCaption[] = "Data Write Error.";
inline constexpr char kMSeriesReadCaption[] = "Data Read Error.";

// A form and a protocol to transfer with.
bool MSeriesTransferReady(const MSeriesTransferContext& context);

// The blocks `select` appends; false, the blocks cleared, after showing its error under
// `caption`.
bool SelectMSeriesBlocks(const std::function<void(AddressBlockList&)>& select, const char* caption,
                         AddressBlockList& blocks);

// Parameters over `buffer` with the M-series retries, protocol and progress.
TransferParams MSeriesTransferParams(const MSeriesTransferContext& context, uint8_t* buffer);

// The blocks through the write or read worker under its status caption; a failed block throws
// TransferFailed with the write's or read's text.
TransferOutcome RunMSeriesWrite(const MSeriesTransferContext& context,
                                const AddressBlockList& blocks, TransferParams& params);
TransferOutcome RunMSeriesRead(const MSeriesTransferContext& context,
                               const AddressBlockList& blocks, TransferParams& params);

// GUI_TRANSFER_DONE or GUI_TRANSFER_CANCELLED.
uint8_t MSeriesTransferResult(TransferOutcome outcome);

}  // namespace corvane::plugin
