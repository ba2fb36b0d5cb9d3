/*
 * Runs each command as one cycle: change the record in memory, send its first 16 characters, read
 * the panel back. The read-back makes the record follow the panel, not the request.
 * RememberRestoreState has to come before Restore, as the restore state is zero bytes until then.
 */
#include "plugin/m350/m350statuscommands.h"

#include <algorithm>
#include <utility>

namespace corvane::plugin::m350 {

namespace {

constexpr char kM350UpdateFailed[] =
    "An error occurred and the panel status could not be updated, please try again.";
constexpr char kM350IdentityFailed[] =
    "An error occurred and the panel version data could not be retrieved, please try again.";

}  // namespace

M350StatusCommands::M350StatusCommands(ErrorSink errors) : errors_(std::move(errors)) {}

// The zone read runs only after the panel read succeeded; both fill the same buffer.
bool M350StatusCommands::Read(M350StatusRecord& record) {
    return protocol_ != nullptr && protocol_->GetPanelStatus(record.Data()) != 0 &&
           protocol_->GetZoneStatus(record.Data()) != 0;
}

bool M350StatusCommands::Refresh() {
    // Read into a local record, so a failure between the two reads cannot leave record_ half
    // updated.
    M350StatusRecord read{};
    if (!Read(read)) {
        return false;
    }
    Take(read);
    return true;
}

void M350StatusCommands::Send() {
    if (protocol_ == nullptr) {
        return;
    }
    // The command text is bytes 0-15 and a zero byte.
    std::array<char, 17> command{};
    std::copy_n(record_.bytes.begin(), 16, command.begin());
    if (protocol_->SetPanelStatus(command.data()) == 0) {
        errors_(QString::fromLatin1(kM350UpdateFailed));
    }
}

template <typename Change>
bool M350StatusCommands::Command(Change&& change) {
    if (protocol_ == nullptr) {
        return false;
    }
    change();
    Send();
    return Refresh();
}

bool M350StatusCommands::ToggleZone(int32_t zone) {
    // The direction follows the state last read, whatever the window's caption says.
    return Command([&] { SetZoneBypassed(record_, zone, !IsZoneBypassed(record_, zone)); });
}

bool M350StatusCommands::SetAllZones(bool bypassed) {
    return Command([&] { SetAllBypassed(record_, bypassed); });
}

bool M350StatusCommands::Disarm() {
    return Command([&] { SetDisarmed(record_); });
}

bool M350StatusCommands::AwayArm() {
    return Command([&] { SetAwayArmed(record_); });
}

bool M350StatusCommands::Restore() {
    return Command([&] { ApplyRestoreState(record_, restore_); });
}

bool M350StatusCommands::ReadIdentity(M350Identity& identity) {
    // Cleared first, so without a layer the caller gets zero bytes, not an earlier identity.
    identity = M350Identity{};
    if (protocol_ == nullptr) {
        return false;
    }
    if (protocol_->GetPanelID(identity.data()) == 0) {
        errors_(QString::fromLatin1(kM350IdentityFailed));
        return false;
    }
    return true;
}

}  // namespace corvane::plugin::m350
