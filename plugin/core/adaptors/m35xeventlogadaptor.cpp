#include "plugin/core/adaptors/m35xeventlogadaptor.h"

#include "plugin/core/adaptors/formeventlogadaptor.h"

namespace FormAdaptors {

M35xEventLogAdaptor::M35xEventLogAdaptor(
    std::unique_ptr<corvane::eventlog::M35xEventLogWindow> window, int32_t panelRecordSize,
    int32_t accessRecordSize)
    : window_(std::move(window)),
      panelLog_(std::size_t(std::max(panelRecordSize, 0)) * kPanelLogBufferRecords, 0),
      panelRecordSize_(panelRecordSize),
      accessRecordSize_(accessRecordSize) {}

M35xEventLogAdaptor::~M35xEventLogAdaptor() = default;

void M35xEventLogAdaptor::Hide() {
    window_->hide();
}

void M35xEventLogAdaptor::Show(bool visible) {
    window_->setVisible(visible);
}

void M35xEventLogAdaptor::LoadPanelLog(const uint8_t* buffer, int32_t length) {
    window_->LoadPanelLog(buffer, length);
}

void M35xEventLogAdaptor::SetConnected(bool connected, bool /*extended*/) {
    window_->SetConnected(connected);
}

void M35xEventLogAdaptor::ShowEventLog(const EventLogWindowArgs& args) {
    window_->ShowEventLog(corvane::eventlog::HostFromArgs(args));
}

void M35xEventLogAdaptor::SetDownloadTime(corvane::eventlog::DateTime time) {
    window_->SetDownloadTime(time);
}

}  // namespace FormAdaptors
