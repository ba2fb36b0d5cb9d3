// The transfer workers: each runs one protocol operation on the worker thread with the arguments
// of its record and stores the answer in params.result. An error of the protocol layer (a missing
// function, a failed call) passes out to the runner, which carries it to the GUI thread.
#pragma once

#include "plugin/core/adaptors/transferparams.h"

namespace corvane::plugin {

void RawEEPROMWriteWorker(TransferParams& params);
void RawEEPROMExtendedWriteWorker(TransferParams& params);
void RawEEPROMReadWorker(TransferParams& params);
void RawEEPROMExtendedReadWorker(TransferParams& params);
void RawEventLogReadWorker(TransferParams& params);
void RawEventLogExtendedReadWorker(TransferParams& params);
void DorvoCardsWriteWorker(TransferParams& params);
void DorvoCardsReadWorker(TransferParams& params);
void BiDiWriteWorker(TransferParams& params);
void BiDiReadWorker(TransferParams& params);
// Reads the log of every ticked door in order, 1 to 8; judged by params.doorLogRule. No ticked
// door is a failure.
void DorvoLogSectionReader(TransferParams& params);

}  // namespace corvane::plugin
