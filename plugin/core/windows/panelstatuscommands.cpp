/*
 * Runs the exchanges with the panel and keeps the status they work on. A command changes current_,
 * sends it and reads the panel again, so current_ then shows what the panel reports rather than
 * what was asked for. The retry checks therefore compare it with something saved before the send.
 * The hooks are called without a check for empty ones, so all of them must be set.
 */
#include "plugin/core/windows/panelstatuscommands.h"

#include <algorithm>
#include <utility>

namespace corvane::plugin {

PanelStatusCommands::PanelStatusCommands(PanelStatusHooks hooks)
    : hooks_(std::move(hooks)), validator_(10, 10, &current_) {
    ClearStatusCommand(&current_);
    ClearStatusCommand(&initial_);
}

void PanelStatusCommands::SetInitial(const PanelStatusRecord& record) {
    initial_ = record;
    hasInitial_ = true;
}

void PanelStatusCommands::ReadPart(uint8_t (QORWrapper::IProtocolLayer::*read)(char*),
                                   void (*markNotRead)(PanelStatusRecord&)) {
    hooks_.statusLine(StatusStep::Retrieving);
    hooks_.pump();
    // Without a protocol nothing is marked, and the current status stays as it was.
    if (protocol_ != nullptr) {
        markNotRead(current_);
        (protocol_->*read)(current_.Bytes());
    }
    hooks_.statusLine(StatusStep::Ready);
    hooks_.pump();
}

void PanelStatusCommands::Refresh() {
    hooks_.hourglass(true);
    try {
        ReadPart(&QORWrapper::IProtocolLayer::GetPanelStatus, &MarkPartitionsNotRead);
        // Read whatever the partition read returned; a failure shows only in the flags still
        // marked.
        ReadPart(&QORWrapper::IProtocolLayer::GetZoneStatus, &MarkZonesNotRead);
    } catch (...) {
        hooks_.redraw();
        hooks_.hourglass(false);
        throw;
    }
    hooks_.redraw();
    hooks_.hourglass(false);
}

void PanelStatusCommands::SendPanelStatus(const PanelStatusRecord& record) {
    hooks_.hourglass(true);
    hooks_.statusLine(StatusStep::Sending);
    try {
        hooks_.pump();
        // Must precede Refresh, which overwrites current_; RetryPartitions needs the state as
        // sent.
        validator_.TakeSnapshot();
        sendResult_ =
            protocol_ != nullptr && (protocol_->SetPanelStatus(record.Bytes()) & 0xFF) != 0;
        // Also lowers the hourglass, so a retry question comes up with the normal cursor.
        Refresh();
        hooks_.pump();
    } catch (...) {
        Refresh();
        hooks_.pump();
        throw;
    }
}

void PanelStatusCommands::SendZoneStatus(const PanelStatusRecord& record) {
    hooks_.hourglass(true);
    hooks_.statusLine(StatusStep::Sending);
    try {
        validator_.TakeSnapshot();
        hooks_.pump();
        sendResult_ =
            protocol_ != nullptr && (protocol_->SetZoneStatus(record.Bytes()) & 0xFF) != 0;
        Refresh();
        hooks_.statusLine(StatusStep::Ready);
        hooks_.pump();
    } catch (...) {
        Refresh();
        hooks_.statusLine(StatusStep::Ready);
        hooks_.pump();
        throw;
    }
}

bool PanelStatusCommands::RetryPartitions() {
    if (sendResult_) {
        return false;
    }
    RefusedStatusChange refused;
    // Both calls fill one set, so a partition differing in both flags is listed once. A failed
    // send whose flags nevertheless match counts as taken.
    validator_.CollectAwayDifferences(refused.partitions);
    validator_.CollectStayDifferences(refused.partitions);
    if (validator_.AwayFlagsMatch() && validator_.StayFlagsMatch()) {
        return false;
    }
    return hooks_.retry(refused);
}

// A bypass-all command changes no partition, so its failure shows in the bypass flags read back.
bool PanelStatusCommands::RetryZones() {
    // A bypass flag left unread also differs from the requested one and leads to the question.
    if (sendResult_ ||
        std::equal(requestedBypass_.begin(), requestedBypass_.end(), current_.bypass)) {
        return false;
    }
    RefusedStatusChange refused;
    refused.zones = true;
    return hooks_.retry(refused);
}

// A retry applies the state to the whole range again: the partitions that took the change keep
// it, and those that did not get it once more.
void PanelStatusCommands::SetPartitionStates(int32_t state, int32_t first, int32_t last) {
    do {
        // Refresh has replaced current_ with the panel's state, so the change must be applied
        // again before each send.
        SetPartitionArmState(&current_, state, first, last);
        SendPanelStatus(current_);
    } while (RetryPartitions());
}

void PanelStatusCommands::SetShownZoneBypassed(int32_t k, bool bypassed) {
    RefreshingAfter([&] {
        // `k` counts from 1: in set 3, which ends at zone 24, k = 2 is zone 18, index 17.
        const int32_t zone = zoneSetEnd_ - kZonesPerSet + k;
        SetStatusDigit(&current_, bypassed ? 1 : 0, zone - 1);
        SendZoneStatus(current_);
    });
}

void PanelStatusCommands::SetAllZonesBypassed(bool bypassed) {
    RefreshingAfter([&] {
        do {
            if (bypassed) {
                BypassAllZones(&current_);
            } else {
                UnbypassAllZones(&current_);
            }
            // Saved before sending, as the refresh inside SendZoneStatus overwrites
            // current_.bypass.
            std::copy_n(current_.bypass, kStatusZones, requestedBypass_.begin());
            SendZoneStatus(current_);
        } while (RetryZones());
    });
}

void PanelStatusCommands::Restore() {
    // Leaves without even a refresh.
    if (!hasInitial_) {
        return;
    }
    // The two parts are judged separately, so one can go back without the other. Refreshing writes
    // only current_, which leaves initial_ intact for another restore.
    RefreshingAfter([&] {
        // Only what was read from the panel goes back: a part never read would clear the panel.
        if (HoldsPartitionFlags(initial_)) {
            SendPanelStatus(initial_);
        }
        if (HoldsBypassFlags(initial_)) {
            SendZoneStatus(initial_);
        }
    });
}

bool PanelStatusCommands::ReadIdentity(PanelIdentity& identity) {
    // Cleared first, so that without a protocol the caller does not keep an earlier identity.
    identity = PanelIdentity{};
    return protocol_ != nullptr && (protocol_->GetPanelID(identity.text) & 0xFF) != 0;
}

}  // namespace corvane::plugin
