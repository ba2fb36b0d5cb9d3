#include "plugin/core/adaptors/formeventlogadaptor.h"

#include "plugin/eventlog/eventtableselection.h"

namespace FormAdaptors {

FormEventLogAdaptor::FormEventLogAdaptor(
    std::unique_ptr<corvane::eventlog::TfrmEventLogVela> viewer, int32_t panelRecordSize,
    int32_t accessRecordSize, Readers readers)
    : EventLogWindowAdaptor(std::move(viewer),
                            std::size_t(panelRecordSize) * kPanelLogBufferRecords, panelRecordSize,
                            accessRecordSize),
      readers_(std::move(readers)) {
    window_->SetPanelRecordSize(panelRecordSize);
    window_->SetAccessRecordSize(accessRecordSize);
    for (auto& door : doorLogs_) {
        door = ZeroedBuffer(std::size_t(accessRecordSize) * kDoorLogBufferRecords);
    }
    window_->SetReaders(
        [this](bool extended) { return readers_.panel && readers_.panel(this, extended); },
        [this] { return readers_.doors && readers_.doors(this); });
}

// The viewer goes before the readers it calls.
FormEventLogAdaptor::~FormEventLogAdaptor() {
    window_.reset();
}

bool FormEventLogAdaptor::IsDoorChecked(int32_t door) const {
    return window_->IsDoorChecked(door);
}

uint8_t* FormEventLogAdaptor::DoorBuffer(int32_t door) {
    if (door < 1 || door > int32_t(doorLogs_.size()) || doorLogs_[std::size_t(door - 1)].empty()) {
        return nullptr;
    }
    return doorLogs_[std::size_t(door - 1)].data();
}

void FormEventLogAdaptor::LoadDorvoLogs(uint8_t* const* buffers, const int32_t* records) {
    // A door read may announce more records than its buffer holds; never read past it.
    std::array<int32_t, 8> bounded{};
    for (std::size_t i = 0; i < bounded.size(); ++i) {
        const int32_t fit = accessRecordSize_ > 0 && buffers[i] == doorLogs_[i].data()
                                ? int32_t(doorLogs_[i].size() / std::size_t(accessRecordSize_))
                                : records[i];
        bounded[i] = std::min(records[i], fit);
    }
    window_->LoadDorvoLogs(buffers, bounded.data());
}

void FormEventLogAdaptor::SetConnected(bool connected, bool extended) {
    window_->SetConnected(connected, extended);
}

void FormEventLogAdaptor::SelectEventTables(std::span<const corvane::plugin::EventLayer> layers,
                                            int32_t panelRecordSize) {
    if (layers.empty()) {
        return;
    }
    corvane::eventlog::SelectEventTables(window_->Tables(), layers);
    window_->SetPanelRecordSize(panelRecordSize);
}

}  // namespace FormAdaptors
