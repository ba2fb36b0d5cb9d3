/*
 * Turns a standard exception of the worker run into false, and clears the form's cancel once it is
 * read, so that it does not reach a later read.
 */
#include "plugin/core/adaptors/eventlogreadsteps.h"

#include <exception>

#include "plugin/core/adaptors/transferrunners.h"

namespace corvane::plugin {

bool RunLogRead(TransferParams& params, TransferWorker worker) {
    try {
        return RunWorkerThread(params, worker);
    } catch (const std::exception&) {
        return false;
    }
}

bool TakeCancel(FormAdaptors::IMainForm& form) {
    if (!form.IsCancelled()) {
        return false;
    }
    form.SetCancelled(false);
    return true;
}

}  // namespace corvane::plugin
