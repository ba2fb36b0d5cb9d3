#include "plugin/core/adaptors/formeventlogadaptor.h"

#include "plugin/eventlog/eventtableselection.h"

namespace FormAdaptors {

FormEventLogAdaptor::FormEventLogAdaptor(
    std::unique_ptr<corvane::eventlog::TfrmEventLogVela> viewer, int32_t panelRecordSize,
    int32_t accessRecordSize, Readers readers)
    : viewer_(std::move(viewer)),
      panelRecordSize_(panelRecordSize),
      accessRecordSize_(accessRecordSize),
      readers_(std::move(readers)) {
    viewer_->SetPanelRecordSize(panelRecordSize);
    viewer_->SetAccessRecordSize(accessRecordSize);
    panelLog_.assign(std::size_t(panelRecordSize) * kPanelLogBufferRecords, 0);
    for (auto& door : doorLogs_) {
        door.assign(std::size_t(accessRecordSize) * kDoorLogBufferRecords, 0);
    }
    viewer_->SetReaders(
        [this](bool extended) { return readers_.panel && readers_.panel(this, extended); },
        [this] { return readers_.doors && readers_.doors(this); });
}

FormEventLogAdaptor::~FormEventLogAdaptor() {
    viewer_.reset();
}

void FormEventLogAdaptor::Hide() {
    viewer_->hide();
}

void FormEventLogAdaptor::Show(bool visible) {
    viewer_->setVisible(visible);
}

void FormEventLogAdaptor::LoadPanelLog(const uint8_t* buffer, int32_t records) {
    viewer_->LoadPanelLog(buffer, records);
}

bool FormEventLogAdaptor::IsDoorChecked(int32_t door) const {
    return viewer_->IsDoorChecked(door);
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
    viewer_->LoadDorvoLogs(buffers, bounded.data());
}

void FormEventLogAdaptor::SetConnected(bool connected, bool extended) {
    viewer_->SetConnected(connected, extended);
}

void FormEventLogAdaptor::SelectEventTables(std::string_view versionText) {
    if (const auto size = corvane::eventlog::SelectEventTables(viewer_->Tables(), versionText)) {
        viewer_->SetPanelRecordSize(*size);
    }
}

void FormEventLogAdaptor::ShowEventLog(const EventLogWindowArgs& args) {
    viewer_->ShowEventLog(corvane::eventlog::HostFromArgs(args));
}

}  // namespace FormAdaptors
