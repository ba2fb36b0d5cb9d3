// The interface of the panel protocol libraries QORV90, QORM360, QORM350 and QORM355 as their
// callers bind it: the records that cross the boundary, the callback types and one function type
// per export. The libraries are loaded by name and their exports looked up by the names below, so
// the types are given as pointer types; a library defines each export with exactly that type.
//
// Common rules of every export:
// - it is extern "C" and noexcept; no C++ exception leaves it;
// - flags and one-byte "bool" results are uint8_t, 1 for true;
// - it blocks the calling thread for as long as the exchange with the panel takes (seconds; a
//   whole EEPROM transfer for minutes). Callers run one export at a time; the library's own
//   keep-alive thread is the only other thread that talks to the panel;
// - where a transport or conversion error passes out of an export, the export answers its failure
//   value and keeps the error's text for QorGetLastErrorText; every export clears that text when
//   it starts, so a failure value with an empty text is a plain "no".
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "abi/panelauth.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Callbacks ---------------------------------------------------------------------------------

// Connect progress: receives the texts shown while a modem dials. Called on the connecting thread.
typedef void (*ConnectProgressCallback)(const char* text);

// Progress of a long operation: `text` is the progress or retry text, `position` the address,
// location or record the operation stands at. Answers 1 to cancel the operation, 0 to go on.
// Called on the thread that runs the export; may be null.
typedef uint8_t (*ProgressCallback)(const char* text, int32_t position);

// Firmware upload progress: `block` is the 0-based index of the block just accepted, `blockCount`
// the number of blocks. Answers 1 to cancel the upload. May be null.
typedef uint8_t (*UploadProgressCallback)(int32_t block, int32_t blockCount);

// ---- Records ----------------------------------------------------------------------------------

#define PANEL_TELEPHONE_CAPACITY 32

// How a connection is opened. Filled zeroed by the host, handed on unchanged by the plug-in except
// for `progress`; the library reads it only during ConnectPanel and keeps no pointer into it.
typedef struct PanelConnectionParams {
    uint8_t directLink;  // 1 for a direct serial or cloud link, 0 for a modem link
    uint8_t slowLink;    // 1 for a cloud link: the longer waits of a slow link
    uint8_t reserved;    // always 0; read by no library
    const char* port;    // serial device path ("/dev/ttyUSB0"), NUL-terminated, owned by the host
    int32_t baudRate;    // 19200 on a direct link, 1200 on a modem link
    char telephone[PANEL_TELEPHONE_CAPACITY];  // the panel's telephone number, NUL-terminated
    int32_t telephoneLength;                   // characters in `telephone`
    int32_t doubleDialRings;  // ring count of the double-dial option, 0 when not chosen
    uint8_t directOnly;       // 1 when connecting for a firmware upgrade; read by no library
    ConnectProgressCallback progress;  // may be null
} PanelConnectionParams;

// The panel clock, four-digit year.
typedef struct PanelDateTime {
    int32_t hour;
    int32_t minute;
    int32_t day;
    int32_t month;
    int32_t year;
} PanelDateTime;

// The panel's identity as GetPanelID fills it: a caller-owned, zero-filled character record.
// Positions 0-3 model number, 6-9 and 12-23 further identity, 25-28 the firmware version ("2.80"),
// 31 one more character. QORM350 writes positions 0-1, 5-7 and 10-12 only.
#define PANEL_IDENTITY_LENGTH 32
#define PANEL_IDENTITY_VERSION_OFFSET 25
typedef struct PanelIdentity {
    char text[PANEL_IDENTITY_LENGTH];
} PanelIdentity;

// Panel status: positions 0-7 away-armed flags of partitions 1-8, 10-17 stay-armed flags, each
// '1' or '0'. Zone status: positions 20-83 bypassed, 90-153 violated, 160-223 tampered flags of
// zones 1-64. Caller-owned character records of at least these lengths.
#define PANEL_STATUS_RECORD_LENGTH 18
#define ZONE_STATUS_RECORD_LENGTH 230

// The keep-alive thread of the open connection as the host's watchdog sees it. The library owns
// the record for as long as it is loaded; Authenticate hands out its address. `ended` becomes 1
// when the thread of connection number `connection` has ended (the thread's exit code is always
// 0). Read both only through the two functions below: the library writes them from its thread.
typedef struct KeepAliveHandle {
    int32_t ended;
    uint32_t connection;
} KeepAliveHandle;

static inline int32_t KeepAliveHandleEnded(const KeepAliveHandle* handle) {
    return __atomic_load_n(&handle->ended, __ATOMIC_ACQUIRE);
}

static inline uint32_t KeepAliveHandleConnection(const KeepAliveHandle* handle) {
    return __atomic_load_n(&handle->connection, __ATOMIC_ACQUIRE);
}

// ---- Results ----------------------------------------------------------------------------------

// ConnectPanel
#define PANEL_CONNECT_OK 0
#define PANEL_CONNECT_PORT_FAILED 1
#define PANEL_CONNECT_MODEM_FAILED 3

// Authenticate (QORV90, QORM360)
#define PANEL_AUTH_ACCEPTED 0
#define PANEL_AUTH_REFUSED 1
#define PANEL_AUTH_NO_REPLY 2
#define PANEL_AUTH_LOCKED 3
#define PANEL_AUTH_INSTALLER_BUSY 4

// InitialiseBootloader: 0 ready, -1 to -3 the menu step that failed, -4 no claim or no answer.
#define BOOTLOADER_READY 0
#define BOOTLOADER_NO_ANSWER (-4)

// ---- Exports shared by every protocol library ------------------------------------------------

// Copies the text of the last error that passed out of an export into `buffer` (NUL-terminated,
// cut to `size` - 1 characters) and answers the text's full length; 0 when the last export
// finished without an error. `buffer` may be null when `size` is 0. Does not block.
typedef int32_t (*QorGetLastErrorTextFn)(char* buffer, int32_t size);
#define QOR_GET_LAST_ERROR_TEXT_NAME "QorGetLastErrorText"

// Cancels a ConnectPanel that is still opening or dialling, from any thread; the pending
// ConnectPanel ends with its failure value. Does nothing when no connect is pending.
typedef void (*AbortConnectFn)(void);

// ---- QORV90 and QORM360 -----------------------------------------------------------------------

// Check bytes of data[offset] .. data[offset + length - 1], stored through check1 and check2.
// 0 without touching anything when length <= 0, offset < 0, offset > length or a pointer is null.
typedef uint8_t (*GenerateCRCFn)(const uint8_t* data, int32_t offset, int32_t length,
                                 uint8_t* check1, uint8_t* check2);
// 1 when check[0] and check[1] are the check bytes of data[0] .. data[length - 1]; for
// length <= 0 the expected check bytes are 0 and 0.
typedef uint8_t (*CheckCRCFn)(const uint8_t* data, int32_t length, const uint8_t* check);

// Opens the port (and dials on a modem link). PANEL_CONNECT_* results.
typedef int32_t (*ConnectPanelFn)(const PanelConnectionParams* params);
// Proves the codes to the panel and starts the keep-alive thread. PANEL_AUTH_* results; on 0 the
// library's keep-alive handle is stored through keepAlive when it is not null.
typedef int32_t (*AuthenticateFn)(const char* downloadCode, const char* installerCode,
                                  KeepAliveHandle** keepAlive);
// Lets the keep-alive thread begin its cycles. The argument is ignored.
typedef void (*ConnectedToPanelFn)(int32_t ignored);
// Ends keep-alive, says goodbye and closes the port; hangUp also drops a modem line.
typedef uint8_t (*DisconnectPanelFn)(uint8_t hangUp);

typedef uint8_t (*GetPanelIDFn)(char* identity);
typedef uint8_t (*GetPanelDateTimeFn)(PanelDateTime* clock);
typedef uint8_t (*SetPanelDateTimeFn)(const PanelDateTime* clock);
// imei: 15 characters.
typedef uint8_t (*SetupNUBODestinationFn)(const char* imei);
typedef uint8_t (*GetPanelStatusFn)(char* status);
typedef uint8_t (*SetPanelStatusFn)(const char* status);
typedef uint8_t (*GetZoneStatusFn)(char* zones);
typedef uint8_t (*SetZoneStatusFn)(const char* zones);

typedef int32_t (*InitialiseBootloaderFn)(void);
typedef uint8_t (*UploadFirmwareFn)(const char* fileName, int32_t length,
                                    UploadProgressCallback progress);

// EEPROM image transfers of the range [start, end); `reserved` has no effect.
typedef uint8_t (*RawEEPROMReadFn)(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                   ProgressCallback progress, int32_t reserved);
typedef uint8_t (*RawEEPROMWriteFn)(const uint8_t* image, int32_t start, int32_t end,
                                    int32_t retries, ProgressCallback progress);

// Event-log reads; `start` has no effect, recordSize is 6 or 9.
typedef uint8_t (*RawEventLogReadFn)(uint8_t* buffer, int32_t start, int32_t count,
                                     int32_t recordSize, int32_t retries,
                                     ProgressCallback progress);

typedef uint8_t (*SetDoorInterfaceFn)(char* statusBits);
typedef uint8_t (*DorvoCardsReadFn)(int32_t door, uint8_t* cards, int32_t reserved, int32_t retries,
                                    ProgressCallback progress);
typedef uint8_t (*DorvoCardsWriteFn)(const uint8_t* accessBlock, int32_t reserved, int32_t retries,
                                     ProgressCallback progress);
typedef uint8_t (*DorvoTransactionReadFn)(int32_t door, uint8_t* log, int32_t reserved,
                                          int32_t retries, ProgressCallback progress);
typedef uint8_t (*BiDiReadFn)(int32_t reserved, uint8_t* remoteBlock, int32_t reserved2,
                              int32_t retries, ProgressCallback progress);
typedef uint8_t (*BiDiWriteFn)(const uint8_t* remoteBlock, int32_t reserved, int32_t reserved2,
                               ProgressCallback progress);

// ---- QORM350 only -------------------------------------------------------------------------------
// Its connection exports (ConnectPanel, ConnectedToPanel, Authenticate, DisconnectPanel), the
// clock, identity, cloud destination, GetPanelStatus, SetPanelStatus, GetZoneStatus and the two
// plain EEPROM transfers have the types above. These differ or exist there alone:

// Writes the two CRC characters of text[0 .. length - 1] and a NUL into out (3 bytes); answers out.
typedef char* (*M350GenerateCRCFn)(const char* text, int32_t length, char* out);
typedef uint8_t (*M350CheckCRCFn)(const char* text, int32_t length, const char* crc);
// Always 0.
typedef int32_t (*IsNuboExtendedFn)(int32_t ignored);
typedef uint8_t (*M350ModeCommandFn)(void);  // EnableUploading ... DisableDownloading
typedef void (*EncodePanelStatusFn)(const char* bits, int32_t length, char* out);
typedef void (*DecodePanelStatusFn)(char* digits, int32_t count, char* bits);

// ---- QORM355
// -------------------------------------------------------------------------------------
// ConnectPanel (direct link only), Authenticate, ConnectedToPanel, DisconnectPanel, GetPanelID,
// GetPanelStatus, SetPanelStatus, GetZoneStatus, SetZoneStatus and the two EEPROM transfers have
// the types above; the status exports take a PanelStatusM355 as their character record.
// GetPanelDateTime and SetPanelDateTime exist but always fail: the panel has no clock to offer.
//
// EEPROM transfers address panel bytes [start, end); the image buffer holds one value 0-15 per
// entry, panel byte b being entry 2b (low nibble) and entry 2b + 1 (high nibble), so a transfer
// touches entries 2 * start to 2 * end - 1 and no other. RawEEPROMRead's last argument, when
// positive, is the number of entries the buffer holds and a range that does not fit is refused;
// 0 means the caller vouches for 2 * end entries.

// The M355 status record. GetPanelStatus fills the arm flags, GetZoneStatus the zone characters;
// each leaves the rest of the record as it was.
typedef struct PanelStatusM355 {
    uint8_t awayArmed;   // non-zero: away armed
    uint8_t stayArmed;   // non-zero: stay armed
    char zones[8];       // '1' bypassed, '0' not; zone k (1 to 8) at zones[8 - k]
    uint8_t carried[2];  // never read or written by the library
} PanelStatusM355;

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(PanelDateTime) == 20, "PanelDateTime is five 32-bit integers");
static_assert(offsetof(PanelConnectionParams, directLink) == 0);
static_assert(offsetof(PanelConnectionParams, slowLink) == 1);
static_assert(offsetof(PanelConnectionParams, reserved) == 2);
static_assert(offsetof(PanelConnectionParams, port) == sizeof(void*));
static_assert(offsetof(PanelConnectionParams, telephone) == 2 * sizeof(void*) + 4);
static_assert(sizeof(PanelIdentity) == PANEL_IDENTITY_LENGTH);
static_assert(sizeof(KeepAliveHandle) == 8);
static_assert(sizeof(PanelStatusM355) == 12);
static_assert(offsetof(PanelStatusM355, zones) == 2);
#endif
