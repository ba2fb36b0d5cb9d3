/*
 * Carries out the status window's commands on two records: the current one, which commands edit,
 * and the opening one, which Restore sends back. A command changes the record in memory, sends the
 * arm part or the zone part, then reads both parts back so the record follows the panel's answer.
 * Failures go to the error sink and do not stop the sequence. The sink is called without a check,
 * so it must not be empty.
 */
#include "plugin/m355/m355statuscommands.h"

#include <cstring>
#include <stdexcept>

namespace corvane::plugin::m355 {

namespace {

constexpr char kUpdateFailed[] =
    "An error occurred and the panel status could not be updated, please try again.";
constexpr char kStatusReadFailed[] =
    "An error occurred and the panel status could not be retrieved, please try again.";
constexpr char kZoneReadFailed[] =
    "An error occurred and the zone status could not be retrieved, please try again.";
constexpr char kIdentityReadFailed[] =
    "An error occurred and the panel version data could not be retrieved, please try again.";

// The protocol calls take plain character buffers, so the record's own memory is passed and
// replies are written straight into it. Its layout must therefore match what those calls expect.
char* Bytes(PanelStatusM355& status) {
    return reinterpret_cast<char*>(&status);
}

const char* Bytes(const PanelStatusM355& status) {
    return reinterpret_cast<const char*>(&status);
}

void CheckZone(int zone) {
    if (zone < 1 || zone > kZones) {
        throw std::out_of_range("The M355 has zones 1 to 8.");
    }
}

}  // namespace

PanelStatusM355 FreshStatus() {
    PanelStatusM355 status{};
    // Value initialisation leaves NUL bytes, but the zone map holds digit characters, so it is
    // filled with '0' separately.
    std::memset(status.zones, '0', sizeof(status.zones));
    return status;
}

char& ZoneCharacter(PanelStatusM355& status, int zone) {
    CheckZone(zone);
    // The map runs backwards: zone 1 is at index 7 and zone 8 at index 0. The check above keeps
    // zone 0 or 9 from reaching outside it.
    return status.zones[kZones - zone];
}

char ZoneCharacter(const PanelStatusM355& status, int zone) {
    CheckZone(zone);
    return status.zones[kZones - zone];
}

bool IsBypassed(const PanelStatusM355& status, int zone) {
    const char c = ZoneCharacter(status, zone);
    return c >= '1' && c <= '9';
}

QString ShownVersion(const QString& reported) {
    return reported == QLatin1String("0.10") ? QStringLiteral("1.00") : reported;
}

M355StatusCommands::M355StatusCommands(QORWrapper::IProtocolLayer* protocol, ErrorSink errors)
    : protocol_(protocol),
      errors_(std::move(errors)),
      current_(FreshStatus()),
      opening_(FreshStatus()) {}

// Stops at the first failure, so the zone read is skipped when the status read fails. The record
// may then be only partly updated, and a caller should use it only on true.
bool M355StatusCommands::ReadQuietly(PanelStatusM355& status) {
    return protocol_ != nullptr && protocol_->GetPanelStatus(Bytes(status)) != 0 &&
           protocol_->GetZoneStatus(Bytes(status)) != 0;
}

// Unlike ReadQuietly, this tries the zone read even after a failed status read, so one failure
// does not cost the other part. With no protocol layer both errors are reported.
void M355StatusCommands::ReadBack(PanelStatusM355& status) {
    if (protocol_ == nullptr || protocol_->GetPanelStatus(Bytes(status)) == 0) {
        errors_(QString::fromLatin1(kStatusReadFailed));
    }
    if (protocol_ == nullptr || protocol_->GetZoneStatus(Bytes(status)) == 0) {
        errors_(QString::fromLatin1(kZoneReadFailed));
    }
}

PanelStatusM355 M355StatusCommands::ReadFresh() {
    PanelStatusM355 status = FreshStatus();
    ReadBack(status);
    return status;
}

void M355StatusCommands::SendArmState(const PanelStatusM355& status) {
    if (protocol_ == nullptr || protocol_->SetPanelStatus(Bytes(status)) == 0) {
        errors_(QString::fromLatin1(kUpdateFailed));
    }
}

void M355StatusCommands::SendZones(const PanelStatusM355& status) {
    if (protocol_ == nullptr || protocol_->SetZoneStatus(Bytes(status)) == 0) {
        errors_(QString::fromLatin1(kUpdateFailed));
    }
}

void M355StatusCommands::ToggleZone(int zone) {
    // Any digit from '1' to '9' counts as bypassed, so '3' becomes '0' and '0' becomes '1'. A zone
    // out of range throws before anything is sent.
    ZoneCharacter(current_, zone) = IsBypassed(current_, zone) ? '0' : '1';
    SendZones(current_);
    ReadBack(current_);
}

void M355StatusCommands::SetAllZones(bool bypassed) {
    std::memset(current_.zones, bypassed ? '1' : '0', sizeof(current_.zones));
    SendZones(current_);
    ReadBack(current_);
}

void M355StatusCommands::Disarm() {
    current_.awayArmed = 0;
    current_.stayArmed = 0;
    SendArmState(current_);
    ReadBack(current_);
}

void M355StatusCommands::Arm(bool away) {
    if (current_.awayArmed != 0 || current_.stayArmed != 0) {
        // Going from away to stay sends two states: both flags 0, then stay 1. Disarm also reads
        // the panel back, so both flags are set afresh below whatever that read returned.
        Disarm();
    }
    current_.awayArmed = away ? 1 : 0;
    current_.stayArmed = away ? 0 : 1;
    SendArmState(current_);
    ReadBack(current_);
}

// The panel is first brought to a known state, disarmed with no bypasses, and the opening state is
// sent on top. The current record ends with the read-back from before the opening state was sent,
// so a caller that goes on showing the panel should take the opening record.
void M355StatusCommands::Restore() {
    Disarm();
    SetAllZones(false);
    SendArmState(opening_);
    if (opening_.awayArmed == 0 && opening_.stayArmed == 0) {
        SendZones(opening_);
    }
    ReadBack(opening_);
}

bool M355StatusCommands::ReadIdentity(PanelIdentity& identity) {
    // Cleared first, so no bytes of an earlier identity remain in the caller's record.
    identity = PanelIdentity{};
    if (protocol_ == nullptr || protocol_->GetPanelID(identity.text) == 0) {
        errors_(QString::fromLatin1(kIdentityReadFailed));
        return false;
    }
    return true;
}

}  // namespace corvane::plugin::m355
