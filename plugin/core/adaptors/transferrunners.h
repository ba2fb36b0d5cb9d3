// The runners of the GUI thread: each starts a worker on a thread of its own and keeps processing
// the application's events until the worker has ended, so the windows repaint, the worker's
// queued progress shows and Cancel works. One worker at a time.
#pragma once

#include "plugin/core/adaptors/imainform.h"
#include "plugin/core/adaptors/transferparams.h"
#include "plugin/core/addressrange.h"

namespace corvane::plugin {

// Runs the worker and answers params.result. A thread that cannot be started answers false; an
// error raised by the worker passes out here, after the thread has ended.
bool RunWorkerThread(TransferParams& params, TransferWorker worker);

// Shows the status of the first block (no Cancel, time left) and runs the worker over every block
// on one thread, which posts each later block's status (ReportBlockStart) without waiting for the
// GUI thread, stopping at the first block that fails. Cancelled when the user cancelled (the flag
// is cleared again); throws TransferFailed(errorText) when a block failed otherwise. No block:
// done, nothing run.
TransferOutcome RunBlockTransfer(FormAdaptors::IMainForm& form, const AddressBlockList& blocks,
                                 TransferParams& params, TransferWorker worker, const char* caption,
                                 const char* errorText);

// One run over 128 records with Cancel and time left (cards), or with neither (hub remotes).
TransferOutcome RunTransfer(FormAdaptors::IMainForm& form, TransferParams& params,
                            TransferWorker worker, const char* caption, const char* errorText);
TransferOutcome RunHubTransfer(FormAdaptors::IMainForm& form, TransferParams& params,
                               TransferWorker worker, const char* caption, const char* errorText);

}  // namespace corvane::plugin
