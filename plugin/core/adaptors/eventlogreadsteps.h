// The steps every event-log reader takes alike: the worker run that turns an error into a failed
// read, the pause before the status panel closes and telling a cancel from a failure.
#pragma once

#include <chrono>

#include "plugin/core/adaptors/imainform.h"
#include "plugin/core/adaptors/transferparams.h"

namespace corvane::plugin {

// How long the status panel stays after a log read.
inline constexpr auto kLogReadClosePause = std::chrono::milliseconds(1000);

// Runs a log read on a transfer worker; an error of the worker counts as a failed read.
bool RunLogRead(TransferParams& params, TransferWorker worker);

// After a failed read: true when the user cancelled it, the form's cancel then cleared.
bool TakeCancel(FormAdaptors::IMainForm& form);

}  // namespace corvane::plugin
