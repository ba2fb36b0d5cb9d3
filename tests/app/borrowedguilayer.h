// A plug-in proxy lent to a window that frees its plug-in: every operation goes to a proxy that
// the test keeps, so the window's delete leaves the borrowed one alive.
#pragma once

#include "binding/guilayer.h"

namespace corvane::app::testing {

// Each override makes one call on the target with its arguments untouched and hands back that
// call's result, so a window sees the same return values and side effects as with the target
// itself. Nothing is cached or checked on the way. A virtual added to the interface needs a
// forward here too: if it has a default body, the class still compiles without one and that body
// runs in place of the target's.
class BorrowedGUILayer final : public GUIWrapper::IGUILayer {
public:
    // Takes a non-const lvalue, so a temporary cannot be passed. The caller keeps ownership and
    // must keep the target alive for as long as the window may call through this object.
    explicit BorrowedGUILayer(GUIWrapper::IGUILayer& target) : target_(target) {}

    void InitialiseGUI(GUIInitRecord* record) override { target_.InitialiseGUI(record); }
    void SetPartialCheckBoxes(uint8_t checked) override { target_.SetPartialCheckBoxes(checked); }
    uint8_t AreCodesSelected() override { return target_.AreCodesSelected(); }
    uint8_t isDorvoCardsSelected() override { return target_.isDorvoCardsSelected(); }
    uint8_t isSkyraRemotesSelected() override { return target_.isSkyraRemotesSelected(); }
    // Both arguments are uint8_t, so swapping them would still compile; keep the order partial,
    // extended, here and in the read below.
    uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) override {
        return target_.WriteEEPROMData(partial, extended);
    }
    uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) override {
        return target_.ReadEEPROMData(partial, extended);
    }
    uint8_t WriteDorvoCardData(uint8_t flag) override { return target_.WriteDorvoCardData(flag); }
    uint8_t ReadDorvoCardData(uint8_t flag) override { return target_.ReadDorvoCardData(flag); }
    uint8_t BiDiWriteData(uint8_t flag) override { return target_.BiDiWriteData(flag); }
    uint8_t BiDiReadData(uint8_t flag) override { return target_.BiDiReadData(flag); }
    int32_t ConnectPanel(PanelConnectionParams* params) override {
        return target_.ConnectPanel(params);
    }
    uint8_t IsNuboExtended(PanelConnectionParams* params) override {
        return target_.IsNuboExtended(params);
    }
    void ConnectedToPanel(uint8_t extended) override { target_.ConnectedToPanel(extended); }
    uint8_t DisconnectPanel() override { return target_.DisconnectPanel(); }
    // The address of the caller's handle pointer is passed on as it is. A handle the target stores
    // there reaches the caller directly, and this object neither keeps nor releases it.
    int32_t Authenticate(const char* downloadCode, const char* installerCode,
                         KeepAliveHandle** keepAlive) override {
        return target_.Authenticate(downloadCode, installerCode, keepAlive);
    }
    // The length goes through unchecked, so the buffer must be as large as the target expects.
    void GetCurrentData(uint8_t* buffer, int32_t length) override {
        target_.GetCurrentData(buffer, length);
    }
    void GetCurrentDorvoData(uint8_t* buffer) override { target_.GetCurrentDorvoData(buffer); }
    void GetCurrentSkyra2Data(uint8_t* buffer) override { target_.GetCurrentSkyra2Data(buffer); }
    uint8_t DisplayGUI() override { return target_.DisplayGUI(); }
    void SetGUISize(int32_t width, int32_t height) override { target_.SetGUISize(width, height); }
    // Closing does reach the target. That differs from deleting this object, which makes no call
    // on the target.
    void CloseGUI() override { target_.CloseGUI(); }
    void UpdateStatus(const char* text) override { target_.UpdateStatus(text); }
    int32_t DisplayPanelStatus() override { return target_.DisplayPanelStatus(); }
    void BootloadPanel() override { target_.BootloadPanel(); }
    void ShowEventLogWindow(const EventLogWindowArgs* args) override {
        target_.ShowEventLogWindow(args);
    }
    uint8_t GetPanelID(PanelIdentity* identity) override { return target_.GetPanelID(identity); }
    bool CanBootloadPanel() override { return target_.CanBootloadPanel(); }
    uint8_t SetPanelDateTime(const PanelDateTime* clock) override {
        return target_.SetPanelDateTime(clock);
    }
    uint8_t GetPanelDateTime(PanelDateTime* clock) override {
        return target_.GetPanelDateTime(clock);
    }
    int32_t ScanForPanel(PanelConnectionParams* params, char* codeA, char* codeB) override {
        return target_.ScanForPanel(params, codeA, codeB);
    }
    int32_t DirectDisconnect() override { return target_.DirectDisconnect(); }
    uint8_t SupportsDirectConnection() override { return target_.SupportsDirectConnection(); }
    uint8_t SupportsModemConnection() override { return target_.SupportsModemConnection(); }
    uint8_t SupportsNUBOConnection() override { return target_.SupportsNUBOConnection(); }
    uint8_t SupportsNUBODirectConnection() override {
        return target_.SupportsNUBODirectConnection();
    }
    int32_t SetupNUBODestination(const char* imei) override {
        return target_.SetupNUBODestination(imei);
    }
    uint8_t RequiresIdentification() override { return target_.RequiresIdentification(); }
    uint8_t SupportsDateTimeUpdate() override { return target_.SupportsDateTimeUpdate(); }
    uint8_t ValidatePanel(const PanelIdentity* identity,
                          const corvane::common::FormatSettings* formats) override {
        return target_.ValidatePanel(identity, formats);
    }
    void HideConnectStatus() override { target_.HideConnectStatus(); }
    // The installer code comes first here, while Authenticate takes the download code first. Both
    // are plain char pointers, so a mix-up would compile.
    void GetPanelCodes(char* installerCode, char* downloadCode, const uint8_t* image) override {
        target_.GetPanelCodes(installerCode, downloadCode, image);
    }
    uint8_t SupportsDorvoControl() override { return target_.SupportsDorvoControl(); }
    int32_t MaxDorvoDoor() override { return target_.MaxDorvoDoor(); }
    int32_t MaxDorvoCards() override { return target_.MaxDorvoCards(); }
    uint8_t SupportsSkyra2Control() override { return target_.SupportsSkyra2Control(); }
    bool OffersDorvoCardTransfers() override { return target_.OffersDorvoCardTransfers(); }
    // The answer is the target's, so an export that the target lacks is reported as missing to the
    // window as well.
    bool HasExport(std::string_view name) override { return target_.HasExport(name); }

private:
    // Being a reference, it cannot be null or be pointed at another target later, and it has no
    // part in the target's lifetime.
    GUIWrapper::IGUILayer& target_;
};

}  // namespace corvane::app::testing
