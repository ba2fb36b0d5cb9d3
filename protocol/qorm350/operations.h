// The short M350 operations on an open connection: the four mode commands, identity, clock,
// cloud destination, panel and zone status. Each but the mode commands claims the wire and
// answers false when the claim fails; errors of the transport pass out as exceptions after the
// closing mode command and the release.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/qorm350/m350library.h"

namespace corvane::protocol::m350 {

// "G03" to "G06": true when the panel acknowledged. They do not claim the wire.
enum class PanelMode { EnableUploading, DisableUploading, EnableDownloading, DisableDownloading };
bool SendModeCommand(M350Library& library, PanelMode mode);

// Writes the 8 identity characters to positions 0-1, 5-7 and 10-12 of `identity`.
bool GetPanelID(M350Library& library, char* identity);

// Hour and minute only.
bool GetPanelDateTime(M350Library& library, PanelDateTime& clock);
bool SetPanelDateTime(M350Library& library, const PanelDateTime& clock);

// `imei`: 15 decimal digits.
bool SetupNUBODestination(M350Library& library, const char* imei);

// 16 bit characters into `bits` (no NUL).
bool GetPanelStatus(M350Library& library, char* bits);
// `bits`: exactly 16 bit characters.
bool SetPanelStatus(M350Library& library, const char* bits);
// 16 bit characters into positions 20-35 of `zoneStatus`.
bool GetZoneStatus(M350Library& library, char* zoneStatus);

// Sends the closing command of an opened mode when it goes out of scope, on every way out.
class ModeScope {
public:
    ModeScope(M350Library& library, PanelMode closing) : library_(library), closing_(closing) {}
    ~ModeScope();
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

private:
    M350Library& library_;
    PanelMode closing_;
};

// Sends `opening` up to `tries` times, pausing 1000 ms after each failed try.
bool OpenMode(M350Library& library, PanelMode opening, int tries);

}  // namespace corvane::protocol::m350
