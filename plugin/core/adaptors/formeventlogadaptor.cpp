/*
 * Stands between the plug-in core and the event-log viewer, and puts off making the viewer until a
 * call needs it. Loads, door queries and showing go through Made(), which makes the viewer once
 * and replays the record sizes, readers, event tables and link state into it. Hide, SetConnected
 * and SelectEventTables leave a missing viewer unmade. The door buffers exist from construction,
 * so a reader can fill them before there is a viewer.
 */
#include "plugin/core/adaptors/formeventlogadaptor.h"

#include "plugin/eventlog/eventtableselection.h"

namespace FormAdaptors {

// The finished viewer sits behind a shared_ptr because std::function needs a copyable callable and
// a unique_ptr is not one. The lambda can hand it over only once, which is enough because Made()
// stops calling it when window_ is set.
FormEventLogAdaptor::FormEventLogAdaptor(
    std::unique_ptr<corvane::eventlog::TfrmEventLogVela> viewer, int32_t panelRecordSize,
    int32_t accessRecordSize, Readers readers)
    : FormEventLogAdaptor(
          [made = std::make_shared<std::unique_ptr<corvane::eventlog::TfrmEventLogVela>>(
               std::move(viewer))] { return std::move(*made); },
          panelRecordSize, accessRecordSize, std::move(readers)) {
    Made();
}

FormEventLogAdaptor::FormEventLogAdaptor(MakeViewer makeViewer, int32_t panelRecordSize,
                                         int32_t accessRecordSize, Readers readers)
    : EventLogWindowAdaptor(nullptr, std::size_t(panelRecordSize) * kPanelLogBufferRecords,
                            panelRecordSize, accessRecordSize),
      readers_(std::move(readers)),
      makeViewer_(std::move(makeViewer)) {
    // Each of the eight buffers holds 23000 records, so 16-byte records would take 368000 bytes
    // per door.
    for (auto& door : doorLogs_) {
        door = ZeroedBuffer(std::size_t(accessRecordSize) * kDoorLogBufferRecords);
    }
}

corvane::eventlog::TfrmEventLogVela& FormEventLogAdaptor::Made() const {
    // Const queries such as IsDoorChecked may be the first to need the viewer, so the const is
    // cast away to store it.
    auto& self = const_cast<FormEventLogAdaptor&>(*this);
    if (window_ != nullptr) {
        return *window_;
    }
    self.window_ = self.makeViewer_();
    window_->SetPanelRecordSize(panelRecordSize_);
    window_->SetAccessRecordSize(accessRecordSize_);
    // The lambdas refer to this adaptor, so the viewer must not outlive it. A reader that was not
    // supplied answers false.
    window_->SetReaders(
        [&self](bool extended) {
            return self.readers_.panel && self.readers_.panel(&self, extended);
        },
        [&self] { return self.readers_.doors && self.readers_.doors(&self); });
    // This comes after the constructor's record size, because the size given with the tables
    // replaces it.
    if (!layers_.empty()) {
        corvane::eventlog::SelectEventTables(window_->Tables(), layers_);
        window_->SetPanelRecordSize(tablesRecordSize_);
    }
    if (link_) {
        window_->SetConnected(link_->first, link_->second);
    }
    return *window_;
}

// The viewer goes before the readers it calls.
FormEventLogAdaptor::~FormEventLogAdaptor() {
    // window_ belongs to the base class, so without this reset it would be destroyed after
    // readers_.
    window_.reset();
}

void FormEventLogAdaptor::Hide() {
    if (window_ != nullptr) {
        window_->hide();
    }
}

void FormEventLogAdaptor::Show(bool visible) {
    // Hiding a viewer that was never made does not make one.
    if (visible || window_ != nullptr) {
        Made().setVisible(visible);
    }
}

void FormEventLogAdaptor::LoadPanelLog(const uint8_t* buffer, int32_t count) {
    Made().LoadPanelLog(buffer, count);
}

void FormEventLogAdaptor::ShowEventLog(const EventLogWindowArgs& args) {
    Made().ShowEventLog(corvane::eventlog::HostFromArgs(args));
}

bool FormEventLogAdaptor::IsDoorChecked(int32_t door) const {
    return Made().IsDoorChecked(door);
}

uint8_t* FormEventLogAdaptor::DoorBuffer(int32_t door) {
    // Doors count from 1, so door 8 uses index 7. A zero record size leaves the buffers empty and
    // gives null.
    if (door < 1 || door > int32_t(doorLogs_.size()) || doorLogs_[std::size_t(door - 1)].empty()) {
        return nullptr;
    }
    return doorLogs_[std::size_t(door - 1)].data();
}

void FormEventLogAdaptor::LoadDorvoLogs(uint8_t* const* buffers, const int32_t* records) {
    // A door read may announce more records than its buffer holds; never read past it.
    std::array<int32_t, 8> bounded{};
    for (std::size_t i = 0; i < bounded.size(); ++i) {
        // Only the adaptor's own buffer has a known size: 24000 announced records become 23000.
        // Another buffer keeps its announced count.
        const int32_t fit = accessRecordSize_ > 0 && buffers[i] == doorLogs_[i].data()
                                ? int32_t(doorLogs_[i].size() / std::size_t(accessRecordSize_))
                                : records[i];
        bounded[i] = std::min(records[i], fit);
    }
    Made().LoadDorvoLogs(buffers, bounded.data());
}

void FormEventLogAdaptor::SetConnected(bool connected, bool extended) {
    link_ = std::make_pair(connected, extended);
    if (window_ != nullptr) {
        window_->SetConnected(connected, extended);
    }
}

void FormEventLogAdaptor::SelectEventTables(std::span<const corvane::plugin::EventLayer> layers,
                                            int32_t panelRecordSize) {
    if (layers.empty()) {
        return;
    }
    // The layers are copied because a span does not keep the caller's storage alive until Made()
    // needs them.
    layers_.assign(layers.begin(), layers.end());
    tablesRecordSize_ = panelRecordSize;
    if (window_ != nullptr) {
        corvane::eventlog::SelectEventTables(window_->Tables(), layers);
        window_->SetPanelRecordSize(panelRecordSize);
    }
}

}  // namespace FormAdaptors
