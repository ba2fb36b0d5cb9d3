// What the M355 panel-status window does with the panel, without its widgets: the current
// record that every zone and arm command changes, sends and reads back into, the record read when
// the window was opened (the restore target), and the error text of every library call that
// fails (the sequence then goes on with its next step). GUI thread; every call blocks.
#pragma once

#include <QString>
#include <functional>

#include "abi/protocol.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin::m355 {

inline constexpr int kZones = 8;

// Arm flags 0, every zone character '0', the carried bytes 0.
PanelStatusM355 FreshStatus();
// Zone k (1 to 8) is character 8 - k of the zone map.
char& ZoneCharacter(PanelStatusM355& status, int zone);
char ZoneCharacter(const PanelStatusM355& status, int zone);
// Whether the zone's character reads as a non-zero digit.
bool IsBypassed(const PanelStatusM355& status, int zone);
// The version the window shows: a firmware 1.00 panel reports "0.10".
QString ShownVersion(const QString& reported);

class M355StatusCommands {
public:
    using ErrorSink = std::function<void(const QString& text)>;

    M355StatusCommands(QORWrapper::IProtocolLayer* protocol, ErrorSink errors);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) { protocol_ = protocol; }

    // The record shown now becomes the current one, arm flags included, so the arm commands act
    // on the state the window shows.
    void TakeShown(const PanelStatusM355& status) { current_ = status; }
    void SetOpening(const PanelStatusM355& status) { opening_ = status; }
    const PanelStatusM355& Current() const { return current_; }
    const PanelStatusM355& Opening() const { return opening_; }

    // Both status reads into `status` without telling the user; false when either failed.
    bool ReadQuietly(PanelStatusM355& status);
    // Reads both parts into a fresh record, reporting failures, and answers it.
    PanelStatusM355 ReadFresh();

    // Each changes the current record, sends it and reads the panel back into it.
    void ToggleZone(int zone);
    void SetAllZones(bool bypassed);
    void Disarm();
    // Disarms first when the current record is armed.
    void Arm(bool away);
    // Disarm, un-bypass every zone, then send the opening arm state and, when the panel was
    // disarmed at opening, its opening bypass map; reads the panel back into the opening record.
    void Restore();

    // The panel's identity, or the failure reported and false.
    bool ReadIdentity(PanelIdentity& identity);

private:
    void ReadBack(PanelStatusM355& status);
    void SendArmState(const PanelStatusM355& status);
    void SendZones(const PanelStatusM355& status);

    QORWrapper::IProtocolLayer* protocol_;
    ErrorSink errors_;
    PanelStatusM355 current_;
    PanelStatusM355 opening_;
};

}  // namespace corvane::plugin::m355
