/*
 * Forwards the link state and download time to a log window handed over at construction, with no
 * later making of one.
 */
#include "plugin/core/adaptors/m35xeventlogadaptor.h"

#include <algorithm>

namespace FormAdaptors {

// A negative record size counts as zero for the buffer, because the cast to size_t would make it
// huge.
M35xEventLogAdaptor::M35xEventLogAdaptor(
    std::unique_ptr<corvane::eventlog::M35xEventLogWindow> window, int32_t panelRecordSize,
    int32_t accessRecordSize)
    : EventLogWindowAdaptor(std::move(window),
                            std::size_t(std::max(panelRecordSize, 0)) * kPanelLogBufferRecords,
                            panelRecordSize, accessRecordSize) {}

M35xEventLogAdaptor::~M35xEventLogAdaptor() = default;

void M35xEventLogAdaptor::SetConnected(bool connected, bool /*extended*/) {
    window_->SetConnected(connected);
}

void M35xEventLogAdaptor::SetDownloadTime(corvane::eventlog::DateTime time) {
    window_->SetDownloadTime(time);
}

}  // namespace FormAdaptors
