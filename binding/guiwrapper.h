// The host-side proxy of one GUI plug-in module. The constructor loads the plug-in named by its
// module tag ("V90280" loads GUIV90280), then the default override module "Ovrbase", and binds the
// plug-in's exports by name; the eight capability exports that the plug-in lacks are taken from
// the override module. Every operation calls the bound export with the caller's arguments and
// returns its result (guilayer.h).
//
// Used by the host for an open account and by the wizard's short-lived queries, and by each
// forwarding plug-in over its target build. One thread uses one proxy at a time; construction and
// destruction may run on a worker thread.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "binding/guilayer.h"
#include "common/platform/moduleloader.h"

namespace GUIWrapper {

// A module that cannot be bound: what() is the text the user is shown; Reason() says why, for the
// log (missing file, refused attach, missing required export, bad tag).
using LoadFailure = corvane::platform::ModuleBindFailure;

class CGUIWrapper final : public IGUILayer {
public:
    // Loads "GUI" + moduleTag and "Ovrbase". The tag comes from database text, so "GUI" + tag must
    // be 1 to 24 capital letters and digits. Throws LoadFailure with "Failed to load the panel
    // module [GUI<tag>.so]." when the tag is refused or the plug-in cannot be loaded or lacks
    // GetLastErrorText, and with "Failed to load the default override module [Ovrbase.so]." when
    // the override module cannot be loaded (the plug-in is then released again).
    //
    // freeModuleOnDelete: whether destroying the proxy releases the plug-in module. When false the
    // module keeps this proxy's reference for the life of the process, so windows it made may
    // outlive the proxy. The override module is always released.
    CGUIWrapper(std::string_view moduleTag, bool freeModuleOnDelete);
    ~CGUIWrapper() override;
    CGUIWrapper(const CGUIWrapper&) = delete;
    CGUIWrapper& operator=(const CGUIWrapper&) = delete;

    void InitialiseGUI(GUIInitRecord* record) override;
    void SetPartialCheckBoxes(uint8_t checked) override;
    uint8_t AreCodesSelected() override;
    uint8_t isDorvoCardsSelected() override;
    uint8_t isSkyraRemotesSelected() override;
    uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) override;
    uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) override;
    uint8_t WriteDorvoCardData(uint8_t flag) override;
    uint8_t ReadDorvoCardData(uint8_t flag) override;
    uint8_t BiDiWriteData(uint8_t flag) override;
    uint8_t BiDiReadData(uint8_t flag) override;
    int32_t ConnectPanel(PanelConnectionParams* params) override;
    uint8_t IsNuboExtended(PanelConnectionParams* params) override;
    void ConnectedToPanel(uint8_t extended) override;
    uint8_t DisconnectPanel() override;
    int32_t Authenticate(const char* downloadCode, const char* installerCode,
                         KeepAliveHandle** keepAlive) override;
    void GetCurrentData(uint8_t* buffer, int32_t length) override;
    void GetCurrentDorvoData(uint8_t* buffer) override;
    void GetCurrentSkyra2Data(uint8_t* buffer) override;
    uint8_t DisplayGUI() override;
    void SetGUISize(int32_t width, int32_t height) override;
    void CloseGUI() override;
    void UpdateStatus(const char* text) override;
    int32_t DisplayPanelStatus() override;
    void BootloadPanel() override;
    void ShowEventLogWindow(const EventLogWindowArgs* args) override;
    uint8_t GetPanelID(PanelIdentity* identity) override;
    bool CanBootloadPanel() override;
    uint8_t SetPanelDateTime(const PanelDateTime* clock) override;
    uint8_t GetPanelDateTime(PanelDateTime* clock) override;
    int32_t ScanForPanel(PanelConnectionParams* params, char* codeA, char* codeB) override;
    int32_t DirectDisconnect() override;
    uint8_t SupportsDirectConnection() override;
    uint8_t SupportsModemConnection() override;
    uint8_t SupportsNUBOConnection() override;
    uint8_t SupportsNUBODirectConnection() override;
    int32_t SetupNUBODestination(const char* imei) override;
    uint8_t RequiresIdentification() override;
    uint8_t SupportsDateTimeUpdate() override;
    uint8_t ValidatePanel(const PanelIdentity* identity,
                          const corvane::common::FormatSettings* formats) override;
    void HideConnectStatus() override;
    void GetPanelCodes(char* installerCode, char* downloadCode, const uint8_t* image) override;
    uint8_t SupportsDorvoControl() override;
    int32_t MaxDorvoDoor() override;
    int32_t MaxDorvoCards() override;
    uint8_t SupportsSkyra2Control() override;
    bool OffersDorvoCardTransfers() override;
    bool HasExport(std::string_view name) override;

private:
    // One bound function per export the proxy calls (the slots are listed in the source).
    static constexpr std::size_t kExportCount = 45;

    template <class Fn, class... Args>
    auto Call(std::size_t which, Args... args);
    // Throws the text of an error that passed out of the plug-in's last call, if any.
    void RaisePassedError(std::size_t which) const;

    bool freeModuleOnDelete_;
    std::unique_ptr<corvane::platform::LoadedModule> module_;
    std::unique_ptr<corvane::platform::LoadedModule> override_;
    GuiGetLastErrorTextFn lastErrorText_ = nullptr;
    std::array<void*, kExportCount> functions_{};
    std::array<bool, kExportCount> fromOverride_{};
};

}  // namespace GUIWrapper
