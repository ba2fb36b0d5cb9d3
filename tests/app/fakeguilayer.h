// A plug-in as the main window sees it, for host tests: every operation answers a harmless
// default and is counted by name; any answer can be set, one operation can be made to throw, and
// what the window hands over is kept. The log is a shared record, so a test still reads it after
// the window deleted the plug-in.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/guilayer.h"

namespace corvane::app::testing {

struct FakePlugInLog {
    bool canBootload = false;
    // Whether the plug-in exports both card transfers (asked without a call of its own).
    bool cardTransfers = true;
    // The exports the plug-in lacks: HasExport answers false, and a call throws.
    std::set<std::string, std::less<>> missing;
    std::map<std::string, int> calls;
    // Operations in call order.
    std::vector<std::string> sequence;
    // Answers that replace the defaults, by operation.
    std::map<std::string, int> answers;
    // The operation that throws instead of answering.
    std::string throwing;
    // The status lines the host wrote through the connection record's callback.
    std::vector<std::string> statusLines;
    PanelConnectionParams params{};
    std::string port;
    std::string imei;
    KeepAliveHandle* keepAlive = nullptr;
    PanelIdentity identity{};
    std::vector<PanelDateTime> clocks;
    EventLogWindowArgs eventLog{};
    std::vector<std::string> eventLogTexts;
    // The data transfers and GetCurrentData with their arguments, in call order:
    // "ReadEEPROMData(1,0)", "GetCurrentData(11)" ...
    std::vector<std::string> transferCalls;
    // The digits GetPanelCodes writes, without a terminator as the plug-in does.
    std::string installerCode;
    std::string downloadCode;
    // The two code texts ScanForPanel was given.
    std::vector<std::string> scanCodes;
    // What GetCurrentData hands back when not empty; the record InitialiseGUI was given.
    std::vector<uint8_t> currentImage;
    GUIInitRecord initRecord{};
    // The last size SetGUISize handed over.
    std::pair<int32_t, int32_t> guiSize{-1, -1};
    // Runs inside CloseGUI, while the host still has to keep what the plug-in points to.
    std::function<void()> onCloseGUI;
    // Runs inside DisconnectPanel, as the events the plug-in processes there would.
    std::function<void()> onDisconnectPanel;
    // Runs when the host deletes the plug-in (its module goes, and its windows with it).
    std::function<void()> onDeleted;
    // Runs inside GetCurrentDorvoData: the access-control pages store themselves, into the image
    // too.
    std::function<void()> onGetCurrentDorvoData;

    int Calls(const std::string& name) const {
        const auto found = calls.find(name);
        return found == calls.end() ? 0 : found->second;
    }
};

class FakeGUILayer final : public GUIWrapper::IGUILayer {
public:
    explicit FakeGUILayer(std::shared_ptr<FakePlugInLog> log) : log_(std::move(log)) {}
    ~FakeGUILayer() override {
        if (log_->onDeleted) {
            log_->onDeleted();
        }
    }
    FakeGUILayer(const FakeGUILayer&) = delete;
    FakeGUILayer& operator=(const FakeGUILayer&) = delete;

    void InitialiseGUI(GUIInitRecord* record) override {
        log_->initRecord = *record;
        Count("InitialiseGUI");
    }
    void SetPartialCheckBoxes(uint8_t) override { Count("SetPartialCheckBoxes"); }
    uint8_t AreCodesSelected() override { return Count("AreCodesSelected"); }
    uint8_t isDorvoCardsSelected() override { return Count("isDorvoCardsSelected"); }
    uint8_t isSkyraRemotesSelected() override { return Count("isSkyraRemotesSelected"); }
    uint8_t WriteEEPROMData(uint8_t partial, uint8_t extended) override {
        return Transfer("WriteEEPROMData", {partial, extended});
    }
    uint8_t ReadEEPROMData(uint8_t partial, uint8_t extended) override {
        return Transfer("ReadEEPROMData", {partial, extended});
    }
    uint8_t WriteDorvoCardData(uint8_t flag) override {
        return Transfer("WriteDorvoCardData", {flag});
    }
    uint8_t ReadDorvoCardData(uint8_t flag) override {
        return Transfer("ReadDorvoCardData", {flag});
    }
    uint8_t BiDiWriteData(uint8_t flag) override { return Transfer("BiDiWriteData", {flag}); }
    uint8_t BiDiReadData(uint8_t flag) override { return Transfer("BiDiReadData", {flag}); }
    int32_t ConnectPanel(PanelConnectionParams* params) override {
        statusLog_ = log_.get();
        params->progress = &FakeGUILayer::Progress;
        log_->params = *params;
        log_->port = params->port != nullptr ? params->port : "";
        return Count("ConnectPanel");
    }
    uint8_t IsNuboExtended(PanelConnectionParams*) override { return Count("IsNuboExtended"); }
    void ConnectedToPanel(uint8_t) override { Count("ConnectedToPanel"); }
    uint8_t DisconnectPanel() override {
        const uint8_t answer = uint8_t(Count("DisconnectPanel", 1));
        if (log_->onDisconnectPanel) {
            log_->onDisconnectPanel();
        }
        return answer;
    }
    int32_t Authenticate(const char*, const char*, KeepAliveHandle** keepAlive) override {
        const int32_t answer = Count("Authenticate");
        if (answer == 0) {
            *keepAlive = log_->keepAlive;
        }
        return answer;
    }
    void GetCurrentData(uint8_t* buffer, int32_t length) override {
        Note("GetCurrentData", {length});
        std::copy_n(log_->currentImage.begin(),
                    std::min<std::size_t>(log_->currentImage.size(), std::size_t(length)), buffer);
        Count("GetCurrentData");
    }
    void GetCurrentDorvoData(uint8_t*) override {
        if (log_->onGetCurrentDorvoData) {
            log_->onGetCurrentDorvoData();
        }
        Count("GetCurrentDorvoData");
    }
    void GetCurrentSkyra2Data(uint8_t*) override { Count("GetCurrentSkyra2Data"); }
    uint8_t DisplayGUI() override { return Count("DisplayGUI", 1); }
    void SetGUISize(int32_t width, int32_t height) override {
        Count("SetGUISize");
        log_->guiSize = {width, height};
    }
    void CloseGUI() override {
        if (log_->onCloseGUI) {
            log_->onCloseGUI();
        }
        Count("CloseGUI");
    }
    void UpdateStatus(const char*) override { Count("UpdateStatus"); }
    int32_t DisplayPanelStatus() override { return Count("DisplayPanelStatus"); }
    void BootloadPanel() override { Count("BootloadPanel"); }
    void ShowEventLogWindow(const EventLogWindowArgs* args) override {
        log_->eventLog = *args;
        log_->eventLogTexts = {args->clientName,   args->panelName, args->firmwareVersion,
                               args->panelVersion, args->userName,  args->accountCode};
        Count("ShowEventLogWindow");
    }
    uint8_t GetPanelID(PanelIdentity* identity) override {
        *identity = log_->identity;
        return Count("GetPanelID", 1);
    }
    bool CanBootloadPanel() override {
        return Count("CanBootloadPanel", log_->canBootload ? 1 : 0) != 0;
    }
    uint8_t SetPanelDateTime(const PanelDateTime* clock) override {
        log_->clocks.push_back(*clock);
        return Count("SetPanelDateTime", 1);
    }
    uint8_t GetPanelDateTime(PanelDateTime*) override { return Count("GetPanelDateTime"); }
    int32_t ScanForPanel(PanelConnectionParams*, char* codeA, char* codeB) override {
        log_->scanCodes = {codeA, codeB};
        return Count("ScanForPanel");
    }
    int32_t DirectDisconnect() override { return Count("DirectDisconnect"); }
    uint8_t SupportsDirectConnection() override { return Count("SupportsDirectConnection", 1); }
    uint8_t SupportsModemConnection() override { return Count("SupportsModemConnection"); }
    uint8_t SupportsNUBOConnection() override { return Count("SupportsNUBOConnection"); }
    uint8_t SupportsNUBODirectConnection() override {
        return Count("SupportsNUBODirectConnection");
    }
    int32_t SetupNUBODestination(const char* imei) override {
        log_->imei = imei;
        return Count("SetupNUBODestination", 1);
    }
    uint8_t RequiresIdentification() override { return Count("RequiresIdentification"); }
    uint8_t SupportsDateTimeUpdate() override { return Count("SupportsDateTimeUpdate"); }
    uint8_t ValidatePanel(const PanelIdentity*, const corvane::common::FormatSettings*) override {
        return Count("ValidatePanel", 1);
    }
    void HideConnectStatus() override { Count("HideConnectStatus"); }
    void GetPanelCodes(char* installerCode, char* downloadCode, const uint8_t*) override {
        Count("GetPanelCodes");
        std::copy(log_->installerCode.begin(), log_->installerCode.end(), installerCode);
        std::copy(log_->downloadCode.begin(), log_->downloadCode.end(), downloadCode);
    }
    uint8_t SupportsDorvoControl() override { return Count("SupportsDorvoControl"); }
    int32_t MaxDorvoDoor() override { return Count("MaxDorvoDoor"); }
    int32_t MaxDorvoCards() override { return Count("MaxDorvoCards"); }
    uint8_t SupportsSkyra2Control() override { return Count("SupportsSkyra2Control"); }
    bool OffersDorvoCardTransfers() override { return log_->cardTransfers; }
    bool HasExport(std::string_view name) override { return !log_->missing.contains(name); }

private:
    static void Progress(const char* text) { statusLog_->statusLines.emplace_back(text); }

    void Note(const char* name, std::initializer_list<int32_t> arguments) {
        std::string call = std::string(name) + "(";
        for (const int32_t argument : arguments) {
            call += (call.back() == '(' ? "" : ",") + std::to_string(argument);
        }
        log_->transferCalls.push_back(call + ")");
    }
    uint8_t Transfer(const char* name, std::initializer_list<int32_t> arguments) {
        Note(name, arguments);
        return uint8_t(Count(name, 1));
    }

    int32_t Count(const std::string& name, int32_t answer = 0) {
        // As the module proxy does: a missing export calls nothing.
        if (log_->missing.contains(name)) {
            throw std::runtime_error("Function pointer to " + name + " in GUI.DLL does not exist");
        }
        ++log_->calls[name];
        log_->sequence.push_back(name);
        if (log_->throwing == name) {
            throw std::runtime_error("fault in " + name);
        }
        const auto set = log_->answers.find(name);
        return set == log_->answers.end() ? answer : set->second;
    }

    static inline FakePlugInLog* statusLog_ = nullptr;

    std::shared_ptr<FakePlugInLog> log_;
};

}  // namespace corvane::app::testing
