#include "plugin/core/adaptors/transferrunners.h"

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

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

// Runs `body` on a thread of its own while the GUI thread keeps processing events, until it has
// ended. False when no thread could be started; an error raised by `body` passes out here, after
// the thread has ended.
template <typename Body>
bool RunOnWorker(Body&& body) {
    std::packaged_task<void()> task(std::forward<Body>(body));
    std::future<void> ended = task.get_future();
    std::thread thread;
    try {
        thread = std::thread(std::move(task));
    } catch (const std::system_error&) {
        return false;
    }
    while (ended.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents();
        ended.wait_for(kPoll);
    }
    thread.join();
    ended.get();
    return true;
}

}  // namespace

bool RunWorkerThread(TransferParams& params, TransferWorker worker) {
    if (!RunOnWorker([&params, worker] { worker(params); })) {
        params.result = false;
        return false;
    }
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
            if (blocks.empty()) {
                return true;
            }
            form.ShowTransferStatus(caption, blocks.front().first, blocks.front().last, false,
                                    true);
            // One worker moves every block, so the line never waits for the window between
            // them; each later block's status reaches the window through the queue.
            params.result = false;
            const bool ran = RunOnWorker([&] {
                for (auto block = blocks.begin(); block != blocks.end(); ++block) {
                    if (block != blocks.begin()) {
                        form.ReportBlockStart(caption, block->first, block->last);
                    }
                    params.first = block->first;
                    params.last = block->last;
                    worker(params);
                    if (!params.result) {
                        return;
                    }
                }
            });
            return ran && params.result;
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
