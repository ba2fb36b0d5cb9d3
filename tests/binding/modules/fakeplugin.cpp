// A fake GUI plug-in: every export records its call and answers the set value, so the tests see
// what reaches a plug-in through the proxies. The version script of each build decides which
// exports it offers.
#include "abi/guiplugin.h"
#include "abi/moduleexport.h"
#include "tests/binding/modules/fakemodule.h"

using fakes::Record;

// Passes each operation to Record under its export name, with the arguments in their declared
// order. Pointers are logged as addresses and not followed, so tests may pass null or dummy
// pointers, and output buffers keep what they held. An error queued through FakeFailNextCall
// becomes the last error when the next operation runs, and this export then reads it. Reading is
// not logged and does not clear the error; the next operation does.
CORVANE_EXPORT int32_t GetLastErrorText(char* buffer, int32_t size) noexcept {
    return fakes::CopyOut(fakes::State().lastError, buffer, size);
}

// The answer is cut to eight bits: a set value of 257 comes back as 1, and 256 as 0.
CORVANE_EXPORT uint8_t InitialiseGUI(GUIInitRecord* record) noexcept {
    return Record<uint8_t>("InitialiseGUI", record);
}

// A void operation cannot report failure by its result, but it still uses up a queued error and
// keeps it as the last error.
CORVANE_EXPORT void SetPartialCheckBoxes(uint8_t checked) noexcept {
    Record<void>("SetPartialCheckBoxes", checked);
}

// With no arguments the log entry is "AreCodesSelected();".
CORVANE_EXPORT uint8_t AreCodesSelected() noexcept {
    return Record<uint8_t>("AreCodesSelected");
}

CORVANE_EXPORT uint8_t isDorvoCardsSelected() noexcept {
    return Record<uint8_t>("isDorvoCardsSelected");
}

CORVANE_EXPORT uint8_t isSkyraRemotesSelected() noexcept {
    return Record<uint8_t>("isSkyraRemotesSelected");
}

// Both flags have the same type, so only the log shows a swap: partial 1 and extended 0 give
// "WriteEEPROMData(1,0);".
CORVANE_EXPORT uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Record<uint8_t>("WriteEEPROMData", partial, extended);
}

CORVANE_EXPORT uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) noexcept {
    return Record<uint8_t>("ReadEEPROMData", partial, extended);
}

CORVANE_EXPORT uint8_t WriteDorvoCardData(uint8_t flag) noexcept {
    return Record<uint8_t>("WriteDorvoCardData", flag);
}

CORVANE_EXPORT uint8_t ReadDorvoCardData(uint8_t flag) noexcept {
    return Record<uint8_t>("ReadDorvoCardData", flag);
}

// The flag is logged as hex, not reduced to true or false: 255 appears as ff.
CORVANE_EXPORT uint8_t BiDiWriteData(uint8_t flag) noexcept {
    return Record<uint8_t>("BiDiWriteData", flag);
}

CORVANE_EXPORT uint8_t BiDiReadData(uint8_t flag) noexcept {
    return Record<uint8_t>("BiDiReadData", flag);
}

// The 32-bit result carries a set value of -1 through unchanged, while a queued failure answers 0.
CORVANE_EXPORT int32_t ConnectPanel(PanelConnectionParams* params) noexcept {
    return Record<int32_t>("ConnectPanel", params);
}

// Takes the connection parameters, whereas the protocol library's export of the same name takes an
// integer.
CORVANE_EXPORT uint8_t IsNuboExtended(PanelConnectionParams* params) noexcept {
    return Record<uint8_t>("IsNuboExtended", params);
}

CORVANE_EXPORT void ConnectedToPanel(uint8_t extended) noexcept {
    Record<void>("ConnectedToPanel", extended);
}

CORVANE_EXPORT uint8_t DisconnectPanel() noexcept {
    return Record<uint8_t>("DisconnectPanel");
}

// No handle is stored through keepAlive, even when the answer is nonzero, so the caller must
// initialise its own pointer.
CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return Record<int32_t>("Authenticate", downloadCode, installerCode, keepAlive);
}

// The length is logged but no bytes are written. A negative length shows as its 32-bit pattern, so
// -1 becomes ffffffff.
CORVANE_EXPORT void GetCurrentData(uint8_t* buffer, int32_t length) noexcept {
    Record<void>("GetCurrentData", buffer, length);
}

CORVANE_EXPORT void GetCurrentDorvoData(uint8_t* buffer) noexcept {
    Record<void>("GetCurrentDorvoData", buffer);
}

CORVANE_EXPORT void GetCurrentSkyra2Data(uint8_t* buffer) noexcept {
    Record<void>("GetCurrentSkyra2Data", buffer);
}

CORVANE_EXPORT uint8_t DisplayGUI() noexcept {
    return Record<uint8_t>("DisplayGUI");
}

// A width of 800 and a height of 600 are logged as "SetGUISize(320,258);".
CORVANE_EXPORT void SetGUISize(int32_t width, int32_t height) noexcept {
    Record<void>("SetGUISize", width, height);
}

CORVANE_EXPORT void CloseGUI() noexcept {
    Record<void>("CloseGUI");
}

// The log holds the address of the text, so a proxy that passed on a copy would give a different
// entry.
CORVANE_EXPORT void UpdateStatus(const char* text) noexcept {
    Record<void>("UpdateStatus", text);
}

CORVANE_EXPORT int32_t DisplayPanelStatus() noexcept {
    return Record<int32_t>("DisplayPanelStatus");
}

CORVANE_EXPORT void BootloadPanel() noexcept {
    Record<void>("BootloadPanel");
}

CORVANE_EXPORT void ShowEventLogWindow(const EventLogWindowArgs* args) noexcept {
    Record<void>("ShowEventLogWindow", args);
}

// A nonzero answer does not mean the identity was filled; it still holds the caller's values.
CORVANE_EXPORT uint8_t GetPanelID(PanelIdentity* identity) noexcept {
    return Record<uint8_t>("GetPanelID", identity);
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* clock) noexcept {
    return Record<uint8_t>("SetPanelDateTime", clock);
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* clock) noexcept {
    return Record<uint8_t>("GetPanelDateTime", clock);
}

// The two code buffers have the same type, so a test needs distinct addresses to notice an
// exchange.
CORVANE_EXPORT int32_t ScanForPanel(PanelConnectionParams* params, char* codeA,
                                    char* codeB) noexcept {
    return Record<int32_t>("ScanForPanel", params, codeA, codeB);
}

CORVANE_EXPORT int32_t DirectDisconnect() noexcept {
    return Record<int32_t>("DirectDisconnect");
}

// Support queries such as this one answer 1 until the test sets another value, because the state
// starts with that answer.
CORVANE_EXPORT uint8_t SupportsDirectConnection() noexcept {
    return Record<uint8_t>("SupportsDirectConnection");
}

CORVANE_EXPORT uint8_t SupportsModemConnection() noexcept {
    return Record<uint8_t>("SupportsModemConnection");
}

CORVANE_EXPORT uint8_t SupportsNUBOConnection() noexcept {
    return Record<uint8_t>("SupportsNUBOConnection");
}

CORVANE_EXPORT uint8_t SupportsNUBODirectConnection() noexcept {
    return Record<uint8_t>("SupportsNUBODirectConnection");
}

// Answers 32 bits here but only 8 in the protocol library: a set value of 256 is returned whole
// here and as 0 there.
CORVANE_EXPORT int32_t SetupNUBODestination(const char* imei) noexcept {
    return Record<int32_t>("SetupNUBODestination", imei);
}

CORVANE_EXPORT uint8_t RequiresIdentification() noexcept {
    return Record<uint8_t>("RequiresIdentification");
}

CORVANE_EXPORT uint8_t SupportsDateTimeUpdate() noexcept {
    return Record<uint8_t>("SupportsDateTimeUpdate");
}

// Either pointer may be null, which is logged as 0.
CORVANE_EXPORT uint8_t ValidatePanel(const PanelIdentity* identity,
                                     const corvane::common::FormatSettings* formats) noexcept {
    return Record<uint8_t>("ValidatePanel", identity, formats);
}

CORVANE_EXPORT void HideConnectStatus() noexcept {
    Record<void>("HideConnectStatus");
}

// The installer code comes first here, the reverse of Authenticate, so expected calls must follow
// each export's own order.
CORVANE_EXPORT void GetPanelCodes(char* installerCode, char* downloadCode,
                                  const uint8_t* image) noexcept {
    Record<void>("GetPanelCodes", installerCode, downloadCode, image);
}

CORVANE_EXPORT uint8_t SupportsDorvoControl() noexcept {
    return Record<uint8_t>("SupportsDorvoControl");
}

// Limits are 32 bits wide, so a test can set one above 255 without it being cut.
CORVANE_EXPORT int32_t MaxDorvoDoor() noexcept {
    return Record<int32_t>("MaxDorvoDoor");
}

CORVANE_EXPORT int32_t MaxDorvoCards() noexcept {
    return Record<int32_t>("MaxDorvoCards");
}

CORVANE_EXPORT uint8_t SupportsSkyra2Control() noexcept {
    return Record<uint8_t>("SupportsSkyra2Control");
}
