/*
 * Carries out the log reads of two panel models in the same order: check the context, hide the
 * window, run the worker behind the status panel, close that panel, then join and load the data.
 * Both share the parameter builder and the guard that shows the window again. They differ in
 * range, retries, joining and the way they report the result.
 */
#include "plugin/core/adaptors/m35xeventlogreceive.h"

#include <span>

#include "plugin/core/adaptors/eventlogreadsteps.h"
#include "plugin/core/adaptors/transferworkers.h"
#include "plugin/eventlog/m35xlogbytes.h"

namespace corvane::plugin {

namespace {

// The end is exclusive: 255 - 65 gives 190 blocks, so the log's 760 characters come to four per
// block.
constexpr int32_t kM350FirstBlock = 65;
constexpr int32_t kM350EventLogEnd = 255;
constexpr int32_t kM350Retries = 6;
constexpr int32_t kM355Retries = 3;
constexpr char kReading[] = "Reading Event Log Data...";

// Shows the window again on every way out of a read.
class ShowAgain {
public:
    explicit ShowAgain(FormAdaptors::M35xEventLogAdaptor& eventLog) : eventLog_(eventLog) {}
    ~ShowAgain() { eventLog_.Show(true); }
    ShowAgain(const ShowAgain&) = delete;
    ShowAgain& operator=(const ShowAgain&) = delete;

private:
    FormAdaptors::M35xEventLogAdaptor& eventLog_;
};

// A missing progress callback does not stop a read; only the three pointers tested here are
// required.
bool Ready(const M35xLogReadContext& c, const FormAdaptors::M35xEventLogAdaptor* eventLog) {
    return c.form != nullptr && c.protocol != nullptr && eventLog != nullptr;
}

// The worker fills the adaptor's own panel-log buffer, so the adaptor must stay alive until the
// run is over.
TransferParams ReadParams(const M35xLogReadContext& c, FormAdaptors::M35xEventLogAdaptor& log,
                          int32_t first, int32_t last, int32_t retries) {
    TransferParams params;
    params.buffer = log.PanelLogBuffer();
    params.first = first;
    params.last = last;
    params.retries = retries;
    params.protocol = c.protocol;
    params.progress = c.progress;
    return params;
}

}  // namespace

bool ReadEventLogM350(const M35xLogReadContext& c, FormAdaptors::M35xEventLogAdaptor* eventLog,
                      eventlog::DateTime downloadTime) {
    if (!Ready(c, eventLog)) {
        return false;
    }
    // The guard is created before Hide and after the check, so each later return shows the window
    // and an unready call leaves it alone.
    ShowAgain show(*eventLog);
    eventLog->Hide();
    c.form->StartTimer();
    TransferParams params =
        ReadParams(c, *eventLog, kM350FirstBlock, kM350EventLogEnd, kM350Retries);
    c.form->ShowTransferStatus(kReading, kM350FirstBlock, kM350EventLogEnd, true, true);
    const bool read = RunLogRead(params, RawEEPROMReadWorker);
    // The status panel is closed before the result is tested, so a failed or cancelled read closes
    // it too.
    c.form->EndTransfer();
    if (!read) {
        // TakeCancel tells a cancelled read, which counts as success, from a failed one.
        return TakeCancel(*c.form);
    }
    // Only the characters the panel wrote: the buffer's unwritten tail is no record.
    const std::vector<uint8_t> log = eventlog::JoinM350LogCharacters(
        std::span<const uint8_t>(eventLog->PanelLogBuffer(), eventlog::kM350LogCharacters));
    // The time must be set before the load, since the load rebuilds the events from it.
    eventLog->SetDownloadTime(downloadTime);
    eventLog->LoadPanelLog(log.data(), int32_t(log.size()));
    return true;
}

int32_t ReceivePanelEventLogM355(const M35xLogReadContext& c,
                                 FormAdaptors::M35xEventLogAdaptor* eventLog,
                                 eventlog::DateTime referenceTime,
                                 const std::function<bool()>& refuseIfArmed,
                                 platform::Clock& clock) {
    if (!Ready(c, eventLog)) {
        return eventlog::kLogReadFailed;
    }
    // The question comes before the window is hidden, so a refusal changes nothing on screen. An
    // empty function skips it.
    if (refuseIfArmed && refuseIfArmed()) {
        return eventlog::kLogReadRefused;
    }
    ShowAgain show(*eventLog);
    eventLog->Hide();
    c.form->StartTimer();
    TransferParams params = ReadParams(c, *eventLog, eventlog::kM355LogFirstByte,
                                       eventlog::kM355LogEndByte, kM355Retries);
    // The library refuses a range the buffer cannot hold.
    params.reserved = int32_t(eventLog->PanelLogBufferSize());
    c.form->ShowTransferStatus(kReading, eventlog::kM355LogFirstByte, eventlog::kM355LogEndByte,
                               true, true);
    const bool read = RunLogRead(params, RawEEPROMReadWorker);
    // The pause also follows a failed or cancelled read, because the result is tested only
    // afterwards.
    clock.Pause(kLogReadClosePause);
    c.form->EndTransfer();
    if (!read) {
        return TakeCancel(*c.form) ? eventlog::kLogReadDone : eventlog::kLogReadFailed;
    }
    // Each log byte arrives as two nibbles in separate buffer entries, so 382 log bytes take 764
    // entries.
    const std::vector<uint8_t> log = eventlog::JoinM355LogNibbles(std::span<const uint8_t>(
        eventLog->PanelLogBuffer() + eventlog::kM355LogFirstEntry, 2 * eventlog::kM355LogBytes));
    eventLog->SetDownloadTime(referenceTime);
    eventLog->LoadPanelLog(log.data(), int32_t(log.size()));
    return eventlog::kLogReadDone;
}

eventlog::DateTime AuthenticationDateTime(std::chrono::system_clock::time_point moment) {
    // A default time point means no authentication. Without this test it would be converted as the
    // clock's epoch in 1970.
    return moment == std::chrono::system_clock::time_point{} ? 0 : eventlog::LocalDateTime(moment);
}

}  // namespace corvane::plugin
