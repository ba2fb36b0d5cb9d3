/*
 * Reads logs into buffers that the event-log form hands out and then has the window load them.
 * Both reads take the same path: check the context, start the timer, fill a TransferParams, show
 * the status panel and run the worker. The buffers are loaded only after a read that succeeded;
 * otherwise Conclude decides between a cancel and a failure.
 */
#include "plugin/core/adaptors/eventlogreceive.h"

#include <array>

#include "plugin/core/adaptors/eventlogreadsteps.h"
#include "plugin/core/adaptors/transferworkers.h"

namespace corvane::plugin {

namespace {

constexpr int32_t kEventLogRetries = 6;
constexpr int32_t kDoorLogRetries = 3;

bool Ready(const TransferContext& c, const IEventLogForm* eventLog) {
    return c.form != nullptr && c.protocol != nullptr && c.profile != nullptr &&
           eventLog != nullptr;
}

// Runs the read and ends the status display.
bool RunRead(const TransferContext& c, TransferParams& params, TransferWorker worker,
             platform::Clock& clock) {
    // RunLogRead turns standard exceptions into false, so the pause and EndTransfer also run after
    // a failed read and the status display does not stay up.
    const bool result = RunLogRead(params, worker);
    clock.Pause(kLogReadClosePause);
    c.form->EndTransfer();
    return result;
}

// A failed read shows the window again; a cancelled one counts as done.
bool Conclude(const TransferContext& c, IEventLogForm* eventLog) {
    const bool cancelled = TakeCancel(*c.form);
    eventLog->Show(true);
    return cancelled;
}

}  // namespace

bool ReceivePanelEventLog(const TransferContext& c, IEventLogForm* eventLog, bool extended,
                          platform::Clock& clock) {
    if (!Ready(c, eventLog)) {
        return false;
    }
    // Both returns below show the window again, the failed one through Conclude.
    eventLog->Hide();
    c.form->StartTimer();
    TransferParams params;
    params.buffer = eventLog->PanelLogBuffer();
    params.last = kPanelLogBufferRecords;
    params.retries = kEventLogRetries;
    params.recordSize = eventLog->PanelRecordSize();
    params.protocol = c.protocol;
    params.progress = c.progress;
    // The progress range counts bytes, not records: the record size times the records the buffer
    // holds, starting at 0.
    c.form->ShowTransferStatus(
        extended ? "Reading Extended Event Log Data..." : "Reading Event Log Data...", 0,
        params.recordSize * kPanelLogBufferRecords, true, true);
    if (RunRead(c, params, extended ? RawEventLogExtendedReadWorker : RawEventLogReadWorker,
                clock)) {
        eventLog->LoadPanelLog(params.buffer, kPanelLogBufferRecords);
        eventLog->Show(true);
        return true;
    }
    return Conclude(c, eventLog);
}

int32_t ReceiveNoDoorLog() {
    return -1;
}

bool ReceiveDorvoLog(const TransferContext& c, IEventLogForm* eventLog, platform::Clock& clock) {
    if (!Ready(c, eventLog)) {
        return false;
    }
    c.form->StartTimer();
    TransferParams params;
    params.retries = kDoorLogRetries;
    params.protocol = c.protocol;
    params.progress = c.progress;
    params.doorLogRule = c.profile->rules.doorLogRule;
    // Doors count from 1 and the arrays from 0, so door 1 goes to slot 0. A door that is not
    // ticked gets its buffer too; only doorRequested tells them apart.
    for (int32_t door = 1; door <= kDoorLogDoors; ++door) {
        params.doorRequested[door - 1] = eventLog->IsDoorChecked(door);
        params.doorBuffers[door - 1] = eventLog->DoorBuffer(door);
    }
    c.form->ShowTransferStatus("Reading dOrvo Log Data...", 0,
                               eventLog->AccessRecordSize() * c.profile->rules.doorLogRecordCount,
                               true, false);
    if (RunRead(c, params, DorvoLogSectionReader, clock)) {
        // Each door is given the full buffer count, also one that was not ticked, so the count
        // does not tell how many records were read.
        std::array<int32_t, kDoorLogDoors> records;
        records.fill(kDoorLogBufferRecords);
        eventLog->LoadDorvoLogs(params.doorBuffers.data(), records.data());
        eventLog->Show(true);
        return true;
    }
    return Conclude(c, eventLog);
}

}  // namespace corvane::plugin
