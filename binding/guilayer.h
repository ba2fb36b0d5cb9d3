// A GUI plug-in module as a host sees it: one operation per plug-in export, in a fixed slot
// order, plus CanBootloadPanel and HasExport. Arguments reach the plug-in unchanged and results
// come back unchanged; what they mean is the plug-in's (abi/guiplugin.h).
//
// An operation whose export is missing throws std::runtime_error("Function pointer to <name> in
// GUI.DLL does not exist") and calls nothing; only IsNuboExtended answers 0 instead. An error that
// passes out of the plug-in is thrown as std::runtime_error with the plug-in's text. Operations
// block for as long as the plug-in's call takes; one thread uses one proxy at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/guiplugin.h"

namespace GUIWrapper {

class IGUILayer {
public:
    virtual void InitialiseGUI(GUIInitRecord* record) = 0;
    virtual void SetPartialCheckBoxes(uint8_t checked) = 0;
    virtual uint8_t AreCodesSelected() = 0;
    virtual uint8_t isDorvoCardsSelected() = 0;
    virtual uint8_t isSkyraRemotesSelected() = 0;
    virtual uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) = 0;
    virtual uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) = 0;
    virtual uint8_t WriteDorvoCardData(uint8_t flag) = 0;
    virtual uint8_t ReadDorvoCardData(uint8_t flag) = 0;
    virtual uint8_t BiDiWriteData(uint8_t flag) = 0;
    virtual uint8_t BiDiReadData(uint8_t flag) = 0;
    virtual int32_t ConnectPanel(PanelConnectionParams* params) = 0;
    virtual uint8_t IsNuboExtended(PanelConnectionParams* params) = 0;
    virtual void ConnectedToPanel(uint8_t extended) = 0;
    virtual uint8_t DisconnectPanel() = 0;
    virtual int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                 KeepAliveHandle** keepAlive) = 0;
    virtual void GetCurrentData(uint8_t* buffer, int32_t length) = 0;
    virtual void GetCurrentDorvoData(uint8_t* buffer) = 0;
    virtual void GetCurrentSkyra2Data(uint8_t* buffer) = 0;
    virtual uint8_t DisplayGUI() = 0;
    virtual void SetGUISize(int32_t width, int32_t height) = 0;
    virtual void CloseGUI() = 0;
    virtual void UpdateStatus(const char* text) = 0;
    virtual int32_t DisplayPanelStatus() = 0;
    virtual void BootloadPanel() = 0;
    virtual void ShowEventLogWindow(const EventLogWindowArgs* args) = 0;
    virtual uint8_t GetPanelID(PanelIdentity* identity) = 0;
    // Whether the plug-in has a firmware upload; calls nothing.
    virtual bool CanBootloadPanel() = 0;
    virtual uint8_t SetPanelDateTime(const PanelDateTime* clock) = 0;
    virtual uint8_t GetPanelDateTime(PanelDateTime* clock) = 0;
    virtual int32_t ScanForPanel(PanelConnectionParams* params, char* codeA, char* codeB) = 0;
    virtual int32_t DirectDisconnect() = 0;
    virtual uint8_t SupportsDirectConnection() = 0;
    virtual uint8_t SupportsModemConnection() = 0;
    virtual uint8_t SupportsNUBOConnection() = 0;
    virtual uint8_t SupportsNUBODirectConnection() = 0;
    virtual int32_t SetupNUBODestination(const char* imei) = 0;
    virtual uint8_t RequiresIdentification() = 0;
    virtual uint8_t SupportsDateTimeUpdate() = 0;
    virtual uint8_t ValidatePanel(const PanelIdentity* identity,
                                  const corvane::common::FormatSettings* formats) = 0;
    virtual void HideConnectStatus() = 0;
    virtual void GetPanelCodes(char* installerCode, char* downloadCode, const uint8_t* image) = 0;
    virtual uint8_t SupportsDorvoControl() = 0;
    virtual int32_t MaxDorvoDoor() = 0;
    virtual int32_t MaxDorvoCards() = 0;
    virtual uint8_t SupportsSkyra2Control() = 0;
    // True when the plug-in exports both card transfers: a build may control access through its
    // pages and still have no card transfer to the panel.
    virtual bool OffersDorvoCardTransfers() = 0;
    // Whether the operation of the export `name` reaches the plug-in (a capability also through
    // the override module); calls nothing. A build may leave out any export but those every
    // build has. Throws std::invalid_argument for a name that is no operation's.
    virtual bool HasExport(std::string_view name) = 0;
    virtual ~IGUILayer() = default;
};

}  // namespace GUIWrapper
