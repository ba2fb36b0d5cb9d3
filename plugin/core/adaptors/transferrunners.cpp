#include "plugin/core/adaptors/transferrunners.h"

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <system_error>
#include <thread>

namespace corvane::plugin {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr int32_t kRecordRangeLast = 128;

// Ends the transfer's status display and judges the outcome.
TransferOutcome Finish(FormAdaptors::IMainForm& form, bool result, const char* errorText) {
    form.EndTransfer();
    if (form.IsCancelled()) {
        form.SetCancelled(false);
        return TransferOutcome::Cancelled;
    }
    if (!result) {
        throw TransferFailed(errorText);
    }
    return TransferOutcome::Done;
}

template <typename Body>
TransferOutcome Guarded(FormAdaptors::IMainForm& form, Body&& body, const char* errorText) {
    bool result = false;
    try {
        result = body();
    } catch (...) {
        form.EndTransfer();
        form.SetCancelled(false);
        throw;
    }
    return Finish(form, result, errorText);
}

TransferOutcome RunRecordTransfer(FormAdaptors::IMainForm& form, TransferParams& params,
                                  TransferWorker worker, const char* caption, const char* errorText,
                                  bool withCancelAndTimeLeft) {
    form.StartTimer();
    form.ShowTransferStatus(caption, 1, kRecordRangeLast, withCancelAndTimeLeft,
                            withCancelAndTimeLeft);
    params.first = 0;
    return Guarded(
        form, [&] { return RunWorkerThread(params, worker); }, errorText);
}

}  // namespace

bool RunWorkerThread(TransferParams& params, TransferWorker worker) {
    std::packaged_task<void()> task([&params, worker] { worker(params); });
    std::future<void> ended = task.get_future();
    std::thread thread;
    try {
        thread = std::thread(std::move(task));
    } catch (const std::system_error&) {
        params.result = false;
        return false;
    }
    while (ended.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents();
        ended.wait_for(kPoll);
    }
    thread.join();
    ended.get();  // an error of the worker passes out here
    return params.result;
}

TransferOutcome RunBlockTransfer(FormAdaptors::IMainForm& form, const AddressBlockList& blocks,
                                 TransferParams& params, TransferWorker worker, const char* caption,
                                 const char* errorText) {
    form.StartTimer();
    return Guarded(
        form,
        [&] {
            // Only a block that runs can fail: an empty list ends as done.
            bool result = true;
            for (const AddressRange& block : blocks) {
                params.first = block.first;
                params.last = block.last;
                form.ShowTransferStatus(caption, block.first, block.last, false, true);
                result = RunWorkerThread(params, worker);
                if (!result) {
                    break;
                }
            }
            return result;
        },
        errorText);
}

TransferOutcome RunTransfer(FormAdaptors::IMainForm& form, TransferParams& params,
                            TransferWorker worker, const char* caption, const char* errorText) {
    return RunRecordTransfer(form, params, worker, caption, errorText, true);
}

TransferOutcome RunHubTransfer(FormAdaptors::IMainForm& form, TransferParams& params,
                               TransferWorker worker, const char* caption, const char* errorText) {
    return RunRecordTransfer(form, params, worker, caption, errorText, false);
}

}  // namespace corvane::plugin
