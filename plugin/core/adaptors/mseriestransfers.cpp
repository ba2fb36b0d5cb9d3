/*
 * Provides the steps of an image transfer in the order a caller needs them: check the context,
 * select the blocks, build the parameters, run a worker and turn the outcome into a result code.
 * The two runs differ only in worker, caption and failure text.
 */
#include "plugin/core/adaptors/mseriestransfers.h"

#include <QString>
#include <exception>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/adaptors/transferrunners.h"
#include "plugin/core/adaptors/transferworkers.h"

namespace corvane::plugin {

namespace {

constexpr int32_t kRetries = 3;
constexpr char kWriteFailed[] =
    "An error occurred and the data could not be sent to the panel, please check the connection "
    "and try again.";
constexpr char kReadFailed[] =
    "An error occurred and the data could not be retrieved from the panel, please check the "
    "connection and try again.";

}  // namespace

bool MSeriesTransferReady(const MSeriesTransferContext& context) {
    return context.form != nullptr && context.protocol != nullptr;
}

bool SelectMSeriesBlocks(const std::function<void(AddressBlockList&)>& select, const char* caption,
                         AddressBlockList& blocks) {
    // The selector reports a refusal by throwing, and its message is shown to the user. Returning
    // true does not promise that any block was appended.
    try {
        select(blocks);
        return true;
    } catch (const std::exception& error) {
        gui::MessageBoxSingleton::Instance().Show(QString::fromUtf8(error.what()),
                                                  QString::fromLatin1(caption), MB_OK);
        // The selector may have appended some blocks before it threw; clearing keeps a partial
        // selection from being transferred.
        blocks.clear();
        return false;
    }
}

// No range is set here, because the runs take theirs from the block list.
TransferParams MSeriesTransferParams(const MSeriesTransferContext& context, uint8_t* buffer) {
    TransferParams params;
    params.buffer = buffer;
    params.retries = kRetries;
    params.protocol = context.protocol;
    params.progress = context.progress;
    return params;
}

// The form is dereferenced without a test, so MSeriesTransferReady must have answered true first.
TransferOutcome RunMSeriesWrite(const MSeriesTransferContext& context,
                                const AddressBlockList& blocks, TransferParams& params) {
    return RunBlockTransfer(*context.form, blocks, params, RawEEPROMWriteWorker,
                            "Writing EEPROM Data", kWriteFailed);
}

TransferOutcome RunMSeriesRead(const MSeriesTransferContext& context,
                               const AddressBlockList& blocks, TransferParams& params) {
    return RunBlockTransfer(*context.form, blocks, params, RawEEPROMReadWorker,
                            "Reading EEPROM Data", kReadFailed);
}

uint8_t MSeriesTransferResult(TransferOutcome outcome) {
    // Any outcome other than Done reads as cancelled; a failed block leaves the run as an
    // exception instead.
    return outcome == TransferOutcome::Done ? GUI_TRANSFER_DONE : GUI_TRANSFER_CANCELLED;
}

}  // namespace corvane::plugin
