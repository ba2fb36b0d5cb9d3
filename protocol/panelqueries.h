// The short questions and orders of an open connection: identity, clock, cloud destination,
// partition and zone status. Each claims the connection, exchanges its frames and releases it;
// each answers false when the claim, a send or a reply fails. The records are the caller's.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

// Fills positions 0-3, 6-9, 12-23, 25-28 (the version with its point) and 31 of a 32-character
// identity.
bool GetPanelID(LibraryState& library, char* identity);
// Hour and minute, then day, month and year; raises ProtocolError for a byte that is no BCD.
bool GetPanelDateTime(LibraryState& library, PanelDateTime* clock);
// Time, then date. False without sending for a value the panel cannot hold (an hour outside
// 0-23, a year outside 2000-2099 ...).
bool SetPanelDateTime(LibraryState& library, const PanelDateTime* clock);
// The first 15 characters of `imei`; a shorter text is padded with NUL.
bool SetupNUBODestination(LibraryState& library, const char* imei);

// Away flags to positions 0-7, stay flags to 10-17. True only when both reads succeeded.
bool GetPanelStatus(LibraryState& library, char* status);
// Disarms, stay-arms and away-arms to match the record; stops at the first refusal.
bool SetPanelStatus(LibraryState& library, const char* status);
// Bypassed, violated and tampered flags to positions 20, 90 and 160 on. True only when all three
// reads succeeded; each read that succeeded has written its block.
bool GetZoneStatus(LibraryState& library, char* zones);
// Sets the bypassed zones from positions 20-83.
bool SetZoneStatus(LibraryState& library, const char* zones);

// The partition mask of up to eight flag characters ('1' sets the bit) sent as one arming
// command with SendFrameAndWaitAck; true when accepted.
bool SendPanelStatusCommand(const char* begin, const char* end, ICommsLayer& comms, bool direct,
                            int32_t replyTimeout, uint8_t subCommand, platform::Clock& clock);

}  // namespace corvane::protocol
