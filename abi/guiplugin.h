// The interface of the GUI plug-in modules (GUIV90280, GUIM360..., the forwarding plug-ins) as a
// host binds them: the record handed over at initialisation, the event-log window's arguments,
// the result codes and one function type per export. Exports are looked up by the names in the
// comments ("InitialiseGUI" ...), so the types are pointer types; a module defines each export
// with exactly that type.
//
// Common rules of every export:
// - it is extern "C" and noexcept; no C++ exception leaves it;
// - flags and one-byte "bool" results are uint8_t, 1 for true;
// - it runs on the caller's thread: the host's GUI thread, or the new-account wizard's worker for
//   the capability queries and the panel identification; a plug-in keeps the calls of one
//   thread at a time;
// - it clears the calling thread's last-error text when it starts; where an error passes out of
//   it, it answers its failure value (0, false or nothing) and keeps the error's text for
//   GetLastErrorText. The host's proxy raises that text again as an exception, so a failure value
//   with an empty text is a plain "no";
// - the host owns every record, buffer and text it passes; the plug-in keeps a pointer only where
//   the export says so.
//
// Every GUI plug-in exports ModuleAttach and ModuleDetach (abi/moduleexport.h) and
// GetLastErrorText; a module without GetLastErrorText is refused by the host. Every other export
// is optional: the host's proxy raises "Function pointer to <name> in GUI.DLL does not exist"
// when a missing one is called, and takes the eight capability exports from the override module
// "Ovrbase" when the plug-in lacks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "abi/protocol.h"
#include "abi/records.h"

// The host's objects that travel by pointer. All modules are built from one tree by one
// toolchain, so a plug-in may use them through their own headers.
class QApplication;
class QObject;
class QScreen;
class QTreeWidget;
class QWidget;
struct sqlite3;

namespace corvane::common {
struct FormatSettings;
}

namespace corvane::database {
class CAccountHandler;
class CDorvoCardHandler;
class CDorvoDoorHandler;
class CDorvoLevelHandler;
}  // namespace corvane::database

// ---- Records ------------------------------------------------------------------------------------

#define GUI_INIT_RECORD_VERSION 1

// What a plug-in needs to show an account's pages. The host allocates it zeroed, fills it when it
// opens an account (size, version, and firmware100Mode 0) and keeps it, with everything it points
// to, until the account is closed. The plug-in reads it during InitialiseGUI only and keeps the
// pointers it carries, never a pointer to the record itself.
struct GUIInitRecord {
    uint32_t size;              // sizeof(GUIInitRecord)
    uint32_t version;           // GUI_INIT_RECORD_VERSION
    QApplication* application;  // owner of the bootloader and event-log windows
    QScreen* screen;            // not read by the plug-ins
    QObject* owner;             // owner of the plug-in's main window; destroys it with its pages
    QWidget* parent;            // the host panel the main window is shown in
    uint8_t* image;             // EEPROM image by address, imageLength + 1 bytes
    uint8_t* dorvoBlock;        // access-control block, dorvoBlockLength + 1 bytes
    uint8_t* skyra2Block;       // wireless-remote block, skyra2BlockLength + 1 bytes
    int32_t imageLength;
    int32_t dorvoBlockLength;                         // 5352
    int32_t skyra2BlockLength;                        // 2113
    const std::vector<PanelConfig>* panelConfigRows;  // layout of the account's panel and firmware
    corvane::database::CAccountHandler* accountHandler;
    corvane::database::CDorvoLevelHandler* dorvoLevelHandler;
    // Set only when the plug-in answers SupportsDorvoControl with true; null otherwise.
    corvane::database::CDorvoCardHandler* dorvoCardHandler;
    corvane::database::CDorvoDoorHandler* dorvoDoorHandler;
    Account* account;  // the open account
    // The page-permission keys granted to the logged-in user: pageKeyCount NUL-terminated UTF-16
    // texts ("AM_SYSSET" ...).
    const char16_t* const* pageKeys;
    int32_t pageKeyCount;
    const char16_t* panelName;  // NUL-terminated UTF-16: the panel row's name ("V90", "V40" ...)
    // 0 from the host; set to 1 only by the forwarding plug-in of the M355 firmware 1.00 build.
    uint8_t firmware100Mode;
    const corvane::common::FormatSettings* formatSettings;  // the host's fixed formats
    uint8_t reservedFlag;  // 0 from the host; handed to the event-log window, which ignores it
};

static_assert(std::is_standard_layout_v<GUIInitRecord> &&
              std::is_trivially_copyable_v<GUIInitRecord>);
static_assert(offsetof(GUIInitRecord, size) == 0);
static_assert(offsetof(GUIInitRecord, version) == 4);
static_assert(offsetof(GUIInitRecord, application) == 8);
static_assert(offsetof(GUIInitRecord, imageLength) == 8 + 7 * sizeof(void*));
static_assert(offsetof(GUIInitRecord, panelConfigRows) == 8 + 7 * sizeof(void*) + 16);

// Host callbacks of the event-log window, called on the GUI thread while the window is open.
// Store the panel events of the handler's list as the account's stored panel events.
typedef void (*StoreEventsCallback)(void);
// Store the door events the window appended to the list and load instead the stored door events
// of the ticked door interfaces 1 to 8 (flags 1 or 0).
typedef void (*LoadDoorEventsCallback)(uint8_t door1, uint8_t door2, uint8_t door3, uint8_t door4,
                                       uint8_t door5, uint8_t door6, uint8_t door7, uint8_t door8);
// Print a list view as a report under a title and a subtitle (NUL-terminated UTF-8).
typedef void (*PrintListCallback)(const char* title, const char* subtitle, QTreeWidget* list);

#define EVENT_LOG_WINDOW_ARGS_VERSION 1

// The arguments of ShowEventLogWindow. The plug-in copies the texts and keeps `events`, the
// account's Seq and the callbacks while its event-log window is open; the host keeps them valid
// that long.
struct EventLogWindowArgs {
    uint32_t size;                  // sizeof(EventLogWindowArgs)
    uint32_t version;               // EVENT_LOG_WINDOW_ARGS_VERSION
    sqlite3* database;              // not used by the plug-ins
    std::vector<EventLog>* events;  // the host's event-log handler's record list
    int64_t accountSeq;             // the open account
    uint8_t connected;              // 1 while a panel is connected
    const char* clientName;         // the six texts: NUL-terminated UTF-8
    const char* panelName;
    const char* firmwareVersion;
    const char* panelVersion;
    const char* userName;
    const char* accountCode;
    StoreEventsCallback storeEvents;
    LoadDoorEventsCallback loadDoorEvents;
    PrintListCallback printList;
};

static_assert(std::is_standard_layout_v<EventLogWindowArgs> &&
              std::is_trivially_copyable_v<EventLogWindowArgs>);
static_assert(offsetof(EventLogWindowArgs, size) == 0);
static_assert(offsetof(EventLogWindowArgs, version) == 4);
static_assert(offsetof(EventLogWindowArgs, database) == 8);

// ---- Results ------------------------------------------------------------------------------------

// InitialiseGUI
#define GUI_INIT_DONE 1
#define GUI_INIT_FAILED 0  // the text is kept for GetLastErrorText

// ConnectPanel answers the protocol library's PANEL_CONNECT_* code, or this one when the user
// cancelled the connect; before InitialiseGUI it answers PANEL_CONNECT_PORT_FAILED.
#define GUI_CONNECT_CANCELLED (-1)

// The data transfers (image, cards, hub remotes): done, nothing run (no section selected), or
// cancelled by the user; a failure answers GUI_TRANSFER_NOT_RUN with its text kept.
#define GUI_TRANSFER_DONE 1
#define GUI_TRANSFER_NOT_RUN 0
#define GUI_TRANSFER_CANCELLED 2

// Authenticate answers the PANEL_AUTH_* codes of abi/protocol.h; before InitialiseGUI
// PANEL_AUTH_NO_REPLY.

// ---- Exports ------------------------------------------------------------------------------------

extern "C" {

// "GetLastErrorText": copies the calling thread's text of the last error that passed out of an
// export into `buffer` (NUL-terminated, cut to `size` - 1 characters) and answers the text's full
// length; 0 when the last export finished without an error. `buffer` may be null when `size` is 0.
typedef int32_t (*GuiGetLastErrorTextFn)(char* buffer, int32_t size);
#define GUI_GET_LAST_ERROR_TEXT_NAME "GetLastErrorText"

// Life cycle and window (GUI thread).
// "InitialiseGUI": builds the main window and pages from the record; GUI_INIT_* results.
typedef uint8_t (*GuiInitialiseGUIFn)(GUIInitRecord* record);
// "DisplayGUI": shows the main window; 0 before InitialiseGUI.
typedef uint8_t (*GuiDisplayGUIFn)(void);
// "SetGUISize": the host panel's width and height.
typedef void (*GuiSetGUISizeFn)(int32_t width, int32_t height);
// "CloseGUI": frees what InitialiseGUI built; the main window stays with the record's owner.
typedef void (*GuiCloseGUIFn)(void);
// "UpdateStatus": the status text of the connection-status window (UTF-8).
typedef void (*GuiUpdateStatusFn)(const char* text);
// "HideConnectStatus": closes the connection-status window.
typedef void (*GuiHideConnectStatusFn)(void);
// "BootloadPanel": shows the firmware upload window modally; returns when it is closed.
typedef void (*GuiBootloadPanelFn)(void);
// "ShowEventLogWindow": shows the event-log window modeless and returns at once.
typedef void (*GuiShowEventLogWindowFn)(const EventLogWindowArgs* args);
// "DisplayPanelStatus": reads the live status and shows it; 1 when shown.
typedef int32_t (*GuiDisplayPanelStatusFn)(void);

// Connection (blocking for the length of the exchange; the window stays responsive).
// "ConnectPanel": PANEL_CONNECT_* or GUI_CONNECT_CANCELLED; the plug-in sets params->progress.
typedef int32_t (*GuiConnectPanelFn)(PanelConnectionParams* params);
// "IsNuboExtended": whether the cloud link of the preceding ConnectPanel offers the extended
// transfers.
typedef uint8_t (*GuiIsNuboExtendedFn)(PanelConnectionParams* params);
// "ConnectedToPanel": records the extended answer and lets keep-alive run.
typedef void (*GuiConnectedToPanelFn)(uint8_t extended);
// "DisconnectPanel": takes the link down behind the status window.
typedef uint8_t (*GuiDisconnectPanelFn)(void);
// "DirectDisconnect": takes the link down without hang-up or status window.
typedef int32_t (*GuiDirectDisconnectFn)(void);
// "Authenticate": PANEL_AUTH_* results; on PANEL_AUTH_ACCEPTED the keep-alive handle is stored
// through keepAlive.
typedef int32_t (*GuiAuthenticateFn)(const char* downloadCode, const char* installerCode,
                                     KeepAliveHandle** keepAlive);
// "SetupNUBODestination": the account's IMEI as the cloud link's destination; non-zero on
// success.
typedef int32_t (*GuiSetupNUBODestinationFn)(const char* imei);
// "GetPanelID": fills the caller's zero-filled identity record; 1 when the panel answered.
typedef uint8_t (*GuiGetPanelIDFn)(PanelIdentity* identity);
// "ValidatePanel": checks the identity against the open account; on a refusal the plug-in has
// shown its message and answers 0.
typedef uint8_t (*GuiValidatePanelFn)(const PanelIdentity* identity,
                                      const corvane::common::FormatSettings* formats);
// "ScanForPanel": identifies a panel for the new-account wizard; the two code texts are the
// caller's buffers of at least 7 bytes. The protocol library's connect code.
typedef int32_t (*GuiScanForPanelFn)(PanelConnectionParams* params, char* codeA, char* codeB);
// "GetPanelDateTime" / "SetPanelDateTime": the panel clock; 1 on success.
typedef uint8_t (*GuiGetPanelDateTimeFn)(PanelDateTime* clock);
typedef uint8_t (*GuiSetPanelDateTimeFn)(const PanelDateTime* clock);

// Data (transfers block while a worker thread talks to the panel).
// "WriteEEPROMData" / "ReadEEPROMData": GUI_TRANSFER_* (0 also when nothing was selected).
typedef uint8_t (*GuiWriteEEPROMDataFn)(uint8_t partial, uint8_t extended);
typedef uint8_t (*GuiReadEEPROMDataFn)(uint8_t partial, uint8_t extended);
// "WriteDorvoCardData", "ReadDorvoCardData", "BiDiWriteData", "BiDiReadData": GUI_TRANSFER_*;
// the flag is the partial flag of the host's transfer.
typedef uint8_t (*GuiWriteDorvoCardDataFn)(uint8_t flag);
typedef uint8_t (*GuiReadDorvoCardDataFn)(uint8_t flag);
typedef uint8_t (*GuiBiDiWriteDataFn)(uint8_t flag);
typedef uint8_t (*GuiBiDiReadDataFn)(uint8_t flag);
// "GetPanelCodes": the installer and download codes of `image` as digit texts into the caller's
// zero-filled buffers of at least 7 bytes.
typedef void (*GuiGetPanelCodesFn)(char* installerCode, char* downloadCode, const uint8_t* image);
// "GetCurrentData": the first `length` bytes of the plug-in's image into `buffer`.
typedef void (*GuiGetCurrentDataFn)(uint8_t* buffer, int32_t length);
// "GetCurrentDorvoData" / "GetCurrentSkyra2Data": the 5352-byte access-control block and the
// 2113-byte wireless-remote block into `buffer`.
typedef void (*GuiGetCurrentDorvoDataFn)(uint8_t* buffer);
typedef void (*GuiGetCurrentSkyra2DataFn)(uint8_t* buffer);
// "SetPartialCheckBoxes": ticks (1) or clears (0) every partial-transfer check box.
typedef void (*GuiSetPartialCheckBoxesFn)(uint8_t checked);
// "AreCodesSelected", "isDorvoCardsSelected", "isSkyraRemotesSelected": whether that section's
// partial-transfer check box is ticked.
typedef uint8_t (*GuiAreCodesSelectedFn)(void);
typedef uint8_t (*GuiIsDorvoCardsSelectedFn)(void);
typedef uint8_t (*GuiIsSkyraRemotesSelectedFn)(void);

// Capabilities (constant answers of a build; any thread). The first eight here are the ones the
// host takes from the override module when the plug-in lacks them.
// "SupportsDateTimeUpdate", "SupportsNUBOConnection", "SupportsNUBODirectConnection",
// "SupportsDorvoControl", "SupportsSkyra2Control": 1 when offered.
typedef uint8_t (*GuiSupportsDateTimeUpdateFn)(void);
typedef uint8_t (*GuiSupportsNUBOConnectionFn)(void);
typedef uint8_t (*GuiSupportsNUBODirectConnectionFn)(void);
typedef uint8_t (*GuiSupportsDorvoControlFn)(void);
typedef uint8_t (*GuiSupportsSkyra2ControlFn)(void);
// "MaxDorvoDoor", "MaxDorvoCards": the counts of door interfaces and cards.
typedef int32_t (*GuiMaxDorvoDoorFn)(void);
typedef int32_t (*GuiMaxDorvoCardsFn)(void);
// "SupportsDirectConnection", "SupportsModemConnection", "RequiresIdentification": 1 when so.
// The V20 and V90 builds also export "SupportsNuboConnection" with the type of
// "SupportsNUBOConnection"; hosts bind the latter only.
typedef uint8_t (*GuiSupportsDirectConnectionFn)(void);
typedef uint8_t (*GuiSupportsModemConnectionFn)(void);
typedef uint8_t (*GuiRequiresIdentificationFn)(void);

}  // extern "C"

// The exports a forwarding plug-in and a full plug-in both define, as (function type, name). A
// module that defines them checks each definition's type against the host's with
// CORVANE_GUI_FORWARDED_EXPORTS(CORVANE_CHECK_GUI_EXPORT). UpdateStatus is a full plug-in's only.
#define CORVANE_GUI_FORWARDED_EXPORTS(X)                               \
    X(GuiGetLastErrorTextFn, GetLastErrorText)                         \
    X(GuiInitialiseGUIFn, InitialiseGUI)                               \
    X(GuiDisplayGUIFn, DisplayGUI)                                     \
    X(GuiSetGUISizeFn, SetGUISize)                                     \
    X(GuiCloseGUIFn, CloseGUI)                                         \
    X(GuiHideConnectStatusFn, HideConnectStatus)                       \
    X(GuiBootloadPanelFn, BootloadPanel)                               \
    X(GuiShowEventLogWindowFn, ShowEventLogWindow)                     \
    X(GuiDisplayPanelStatusFn, DisplayPanelStatus)                     \
    X(GuiConnectPanelFn, ConnectPanel)                                 \
    X(GuiIsNuboExtendedFn, IsNuboExtended)                             \
    X(GuiConnectedToPanelFn, ConnectedToPanel)                         \
    X(GuiDisconnectPanelFn, DisconnectPanel)                           \
    X(GuiDirectDisconnectFn, DirectDisconnect)                         \
    X(GuiAuthenticateFn, Authenticate)                                 \
    X(GuiSetupNUBODestinationFn, SetupNUBODestination)                 \
    X(GuiGetPanelIDFn, GetPanelID)                                     \
    X(GuiValidatePanelFn, ValidatePanel)                               \
    X(GuiScanForPanelFn, ScanForPanel)                                 \
    X(GuiGetPanelDateTimeFn, GetPanelDateTime)                         \
    X(GuiSetPanelDateTimeFn, SetPanelDateTime)                         \
    X(GuiWriteEEPROMDataFn, WriteEEPROMData)                           \
    X(GuiReadEEPROMDataFn, ReadEEPROMData)                             \
    X(GuiWriteDorvoCardDataFn, WriteDorvoCardData)                     \
    X(GuiReadDorvoCardDataFn, ReadDorvoCardData)                       \
    X(GuiBiDiWriteDataFn, BiDiWriteData)                               \
    X(GuiBiDiReadDataFn, BiDiReadData)                                 \
    X(GuiGetPanelCodesFn, GetPanelCodes)                               \
    X(GuiGetCurrentDataFn, GetCurrentData)                             \
    X(GuiGetCurrentDorvoDataFn, GetCurrentDorvoData)                   \
    X(GuiGetCurrentSkyra2DataFn, GetCurrentSkyra2Data)                 \
    X(GuiSetPartialCheckBoxesFn, SetPartialCheckBoxes)                 \
    X(GuiAreCodesSelectedFn, AreCodesSelected)                         \
    X(GuiIsDorvoCardsSelectedFn, isDorvoCardsSelected)                 \
    X(GuiIsSkyraRemotesSelectedFn, isSkyraRemotesSelected)             \
    X(GuiSupportsDirectConnectionFn, SupportsDirectConnection)         \
    X(GuiSupportsModemConnectionFn, SupportsModemConnection)           \
    X(GuiRequiresIdentificationFn, RequiresIdentification)             \
    X(GuiSupportsDateTimeUpdateFn, SupportsDateTimeUpdate)             \
    X(GuiSupportsNUBOConnectionFn, SupportsNUBOConnection)             \
    X(GuiSupportsNUBODirectConnectionFn, SupportsNUBODirectConnection) \
    X(GuiSupportsDorvoControlFn, SupportsDorvoControl)                 \
    X(GuiSupportsSkyra2ControlFn, SupportsSkyra2Control)               \
    X(GuiMaxDorvoDoorFn, MaxDorvoDoor)                                 \
    X(GuiMaxDorvoCardsFn, MaxDorvoCards)

// Fails to compile when `name` does not have the type the host binds it with.
#define CORVANE_CHECK_GUI_EXPORT(type, name) \
    [[maybe_unused]] constexpr type kExportTypeOf##name = &name;
