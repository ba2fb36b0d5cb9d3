// What the M360 status window does with the panel, without its widgets: the record shown, the
// record the window was opened on (what Restore Panel returns to) and every exchange. Each read
// and send tells its steps as they happen, so the window can update its status line and redraw
// between them. GUI thread; every call blocks.
#pragma once

#include <functional>

#include "abi/protocol.h"
#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/panelstatusview.h"
#include "plugin/m360/m360status.h"

namespace corvane::plugin::m360 {

class M360StatusCommands {
public:
    // Told each step; at Ready the current record holds what was just read.
    using StepSink = std::function<void(StatusStep step)>;

    explicit M360StatusCommands(StepSink steps);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) { protocol_ = protocol; }
    QORWrapper::IProtocolLayer* Protocol() const { return protocol_; }

    // The record becomes the current one and the state Restore returns to.
    void Open(const PanelStatusRecord& record);
    void Take(const PanelStatusRecord& record) { current_ = record; }
    const PanelStatusRecord& Current() const { return current_; }

    // Each reads one part into the current record (nothing without a layer).
    void ReadPanelStatus();
    void ReadZoneStatus();
    // Both parts.
    void Refresh();

    // Each changes the current record, sends it and reads the panel back.
    void Arm(ArmCommand command);
    // Zone 1 to 8, which goes the way the current record says; reads back twice over. Another
    // zone changes nothing.
    void ToggleZone(int32_t zone);
    void SetAllZones(bool bypassed);
    // Sends back the parts of the opening record that were read from the panel; nothing before
    // Open.
    void Restore();

    // False, the identity left empty, when it could not be read.
    bool ReadIdentity(PanelIdentity& identity);

private:
    void Read(uint8_t (QORWrapper::IProtocolLayer::*read)(char*));
    void Send(uint8_t (QORWrapper::IProtocolLayer::*send)(const char*));

    StepSink steps_;
    QORWrapper::IProtocolLayer* protocol_ = nullptr;
    PanelStatusRecord current_{};
    PanelStatusRecord initial_{};
    bool hasInitial_ = false;
};

}  // namespace corvane::plugin::m360
