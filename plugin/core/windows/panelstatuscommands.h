// What the V-family panel-status window does with the panel, without its widgets: the status
// shown, the status the window was opened on (what Restore Panel returns to), the zone set shown,
// and every exchange with its retries. The window is reached through hooks: its status line, a
// pass of its event loop between the steps, a redraw after each read, the hourglass, and the
// question whether a refused change is tried again. GUI thread; every call blocks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>

#include "abi/protocol.h"
#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/panelstatusvalidator.h"
#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/panelstatusview.h"

namespace corvane::plugin {

// A change the panel did not take: the partitions whose flags did not change, or, for a bypass
// of every zone, the zones.
struct RefusedStatusChange {
    bool zones = false;
    std::set<int32_t> partitions;  // 0-based
};

struct PanelStatusHooks {
    std::function<void(StatusStep step)> statusLine;
    // Lets the window repaint between the steps.
    std::function<void()> pump;
    // The current status read or changed: the window shows it.
    std::function<void()> redraw;
    // true: the hourglass; false: the cursor the operator had.
    std::function<void(bool wait)> hourglass;
    // Whether to send the change once more.
    std::function<bool(const RefusedStatusChange& refused)> retry;
};

class PanelStatusCommands {
public:
    explicit PanelStatusCommands(PanelStatusHooks hooks);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) { protocol_ = protocol; }
    QORWrapper::IProtocolLayer* Protocol() const { return protocol_; }

    const PanelStatusRecord& Current() const { return current_; }
    void Take(const PanelStatusRecord& record) { current_ = record; }
    // The state Restore returns to.
    void SetInitial(const PanelStatusRecord& record);

    // The zone set shown, 1 to 8, and the number of the last zone it shows.
    void SelectZoneSet(int32_t set) { zoneSetEnd_ = kZonesPerSet * set; }
    int32_t ZoneSetEnd() const { return zoneSetEnd_; }

    // Reads partition and zone status into the current status (what does not come stays marked
    // not read) and redraws.
    void Refresh();
    // The hourglass, `body`, then Refresh, also when `body` throws.
    template <typename Body>
    void RefreshingAfter(Body&& body) {
        hooks_.hourglass(true);
        try {
            body();
        } catch (...) {
            Refresh();
            throw;
        }
        Refresh();
    }

    // Arms or disarms partitions first .. last - 1 (0-based) until the panel takes it or the
    // operator gives up.
    void SetPartitionStates(int32_t state, int32_t first, int32_t last);
    // Bypasses (or un-bypasses) zone `k` of the set shown.
    void SetShownZoneBypassed(int32_t k, bool bypassed);
    // Every zone, until the panel takes it or the operator gives up.
    void SetAllZonesBypassed(bool bypassed);
    // Sends back what was read of the initial state; nothing before SetInitial.
    void Restore();

    // False, the identity left empty, when it could not be read.
    bool ReadIdentity(PanelIdentity& identity);

private:
    void ReadPart(uint8_t (QORWrapper::IProtocolLayer::*read)(char*),
                  void (*markNotRead)(PanelStatusRecord&));
    void SendPanelStatus(const PanelStatusRecord& record);
    void SendZoneStatus(const PanelStatusRecord& record);
    bool RetryPartitions();
    bool RetryZones();

    PanelStatusHooks hooks_;
    QORWrapper::IProtocolLayer* protocol_ = nullptr;
    PanelStatusRecord current_{};
    PanelStatusRecord initial_{};
    bool hasInitial_ = false;
    int32_t zoneSetEnd_ = kZonesPerSet;
    bool sendResult_ = false;
    std::array<char, kStatusZones> requestedBypass_{};
    PanelStatusValidator validator_;
};

}  // namespace corvane::plugin
