// The M355 operations on the session, one per export. Argument faults the caller can see
// (a range outside the panel's memory, a buffer too small, an image value above 15) raise
// ProtocolError with a text for the export's last error; a panel that does not answer, or
// answers wrongly after every try, is a plain false.
#pragma once

#include <cstdint>

#include "abi/protocol.h"
#include "protocol/qorm355/m355session.h"

namespace corvane::protocol::m355 {

// Tries of the short exchanges (login, identity, status).
inline constexpr int kShortTries = 3;

// Opens the port of a direct link. PANEL_CONNECT_OK or PANEL_CONNECT_PORT_FAILED (a modem link,
// which the panel does not have, or a port that does not open; the latter raises with the
// transport's reason when it gives one).
int32_t ConnectPanel(M355Session& session, const PanelConnectionParams& params);

// Sends the two codes as given. PANEL_AUTH_* results: a code that cannot travel (see
// IsSendableCode) is a wrong code; no sound reply after kShortTries is PANEL_AUTH_NO_REPLY. On
// acceptance starts the keep-alive thread and stores its handle through `keepAlive` when that is
// not null.
int32_t Authenticate(M355Session& session, const char* code1, const char* code2,
                     KeepAliveHandle** keepAlive);

// Lets the keep-alive thread begin its cycles.
void ConnectedToPanel(M355Session& session);

// Ends the keep-alive, says goodbye and closes the port. False when the goodbye did not go out.
bool DisconnectPanel(M355Session& session);

// Fills the 32-byte identity: positions 0-23 the identity characters, 24 a NUL, the version text
// from 25 (at most 6 characters) and NULs to the end, so the version is always terminated
// within the record.
bool GetPanelID(M355Session& session, char* identity);

bool GetPanelStatus(M355Session& session, PanelStatusM355& status);
// Refuses (raises) a record whose arm flags are both set.
bool SetPanelStatus(M355Session& session, const PanelStatusM355& status);
bool GetZoneStatus(M355Session& session, PanelStatusM355& status);
// Refuses (raises) a zone character other than '0' or '1'.
bool SetZoneStatus(M355Session& session, const PanelStatusM355& status);

// Panel bytes [start, end) into buffer entries 2 * start to 2 * end - 1, in requests of
// kChunkBytes, each given max(retries, 1) tries. Before every try the progress callback hears the
// try's text and the address; an answer of 1 cancels (false, nothing further sent). A chunk is
// stored only once it arrived whole and sound. `bufferEntries` as RawEEPROMRead's last argument.
bool ReadNibbles(M355Session& session, uint8_t* buffer, int32_t start, int32_t end, int32_t retries,
                 ProgressCallback progress, int32_t bufferEntries);

// Buffer entries 2 * start to 2 * end - 1 into panel bytes [start, end), as ReadNibbles. Every
// entry of the range is checked to be 0-15 before anything is sent.
bool WriteNibbles(M355Session& session, const uint8_t* buffer, int32_t start, int32_t end,
                  int32_t retries, ProgressCallback progress);

}  // namespace corvane::protocol::m355
