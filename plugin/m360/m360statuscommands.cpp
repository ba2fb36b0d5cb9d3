/*
 * Runs the status window's exchanges with the panel around one current record. A command edits
 * that record, Send passes a copy to the protocol layer, and Refresh then reads panel status and
 * zone status back into it. The step sink is told before and after the reads, also when there is
 * no layer and the exchange itself is skipped. Restore depends on an earlier Open, which keeps the
 * record to go back to.
 */
#include "plugin/m360/m360statuscommands.h"

#include <utility>

namespace corvane::plugin::m360 {

M360StatusCommands::M360StatusCommands(StepSink steps) : steps_(std::move(steps)) {}

void M360StatusCommands::Open(const PanelStatusRecord& record) {
    current_ = record;
    initial_ = record;
    hasInitial_ = true;
}

// The member pointer picks the part to read, so panel and zone status share one sequence of steps.
void M360StatusCommands::Read(uint8_t (QORWrapper::IProtocolLayer::*read)(char*)) {
    steps_(StatusStep::Retrieving);
    if (protocol_ != nullptr) {
        (protocol_->*read)(current_.Bytes());
    }
    steps_(StatusStep::Ready);
}

void M360StatusCommands::ReadPanelStatus() {
    Read(&QORWrapper::IProtocolLayer::GetPanelStatus);
}

void M360StatusCommands::ReadZoneStatus() {
    Read(&QORWrapper::IProtocolLayer::GetZoneStatus);
}

void M360StatusCommands::Refresh() {
    ReadPanelStatus();
    ReadZoneStatus();
}

void M360StatusCommands::Send(uint8_t (QORWrapper::IProtocolLayer::*send)(const char*)) {
    steps_(StatusStep::Sending);
    // The panel is told what was asked, whatever the read-back then brings.
    const PanelStatusRecord requested = current_;
    if (protocol_ != nullptr) {
        (protocol_->*send)(requested.Bytes());
    }
    // Overwrites current_ with the panel's answer, so the change that was asked for stays in the
    // record only if the read-back confirms it.
    Refresh();
}

void M360StatusCommands::Arm(ArmCommand command) {
    ApplyArmCommand(current_, command);
    Send(&QORWrapper::IProtocolLayer::SetPanelStatus);
}

void M360StatusCommands::ToggleZone(int32_t zone) {
    // ToggleZoneBypass indexes with the zone unchecked, so the range is enforced here.
    if (zone < 1 || zone > kStatusZoneCount) {
        return;
    }
    ToggleZoneBypass(current_, zone);
    Send(&QORWrapper::IProtocolLayer::SetZoneStatus);
    // Send has already refreshed once; with this a toggle makes one send and four reads.
    Refresh();
}

void M360StatusCommands::SetAllZones(bool bypassed) {
    if (bypassed) {
        BypassAllZones(&current_);
    } else {
        UnbypassAllZones(&current_);
    }
    Send(&QORWrapper::IProtocolLayer::SetZoneStatus);
}

void M360StatusCommands::Restore() {
    if (!hasInitial_) {
        return;
    }
    // Only what was read from the panel goes back: a part never read would clear the panel.
    if (HoldsPartitionFlags(initial_)) {
        current_ = initial_;
        Send(&QORWrapper::IProtocolLayer::SetPanelStatus);
    }
    if (HoldsBypassFlags(initial_)) {
        // Has to be set again, because the read-back of the first Send has overwritten current_.
        current_ = initial_;
        Send(&QORWrapper::IProtocolLayer::SetZoneStatus);
    }
}

bool M360StatusCommands::ReadIdentity(PanelIdentity& identity) {
    // Cleared first, so a failed read leaves nothing of an earlier identity behind.
    identity = PanelIdentity{};
    // Success is judged by the low byte of the answer, where 0 means failure.
    return protocol_ != nullptr && (protocol_->GetPanelID(identity.text) & 0xFF) != 0;
}

}  // namespace corvane::plugin::m360
