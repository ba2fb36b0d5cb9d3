// What the M350 status window does with the panel, without its widgets: the record shown, which
// every command changes, sends and reads back into, the state read when the window was opened
// (what Restore Panel sends back), and the error text of each refused command. A failed read
// leaves the record as it was. GUI thread; every call blocks.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "plugin/core/protocollayer.h"
#include "plugin/m350/m350statusrecord.h"

namespace corvane::plugin::m350 {

inline constexpr int32_t kIdentitySize = 15;
using M350Identity = std::array<char, kIdentitySize>;

class M350StatusCommands {
public:
    using ErrorSink = std::function<void(const QString& text)>;

    explicit M350StatusCommands(ErrorSink errors);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) { protocol_ = protocol; }
    // Every command does nothing without a layer.
    bool Connected() const { return protocol_ != nullptr; }

    // Both status reads into `record`; false when either failed or there is no layer.
    bool Read(M350StatusRecord& record);
    // The bytes a read fills, from `read` into the current record.
    void Take(const M350StatusRecord& read) { CopyReadBytes(read, record_); }
    void RememberRestoreState(const M350StatusRecord& record) { restore_ = RestoreStateOf(record); }
    const M350StatusRecord& Record() const { return record_; }

    // Reads the panel into the current record; false, the record as it was, when a read failed.
    bool Refresh();
    // The current record's command text to the panel; a refusal is reported.
    void Send();

    // Each changes the current record, sends it and refreshes; answers the refresh.
    bool ToggleZone(int32_t zone);
    bool SetAllZones(bool bypassed);
    bool Disarm();
    bool AwayArm();
    bool Restore();

    // The panel's identity, or the failure reported and false.
    bool ReadIdentity(M350Identity& identity);

private:
    template <typename Change>
    bool Command(Change&& change);

    ErrorSink errors_;
    QORWrapper::IProtocolLayer* protocol_ = nullptr;
    M350StatusRecord record_{};
    RestoreState restore_{};
};

}  // namespace corvane::plugin::m350
