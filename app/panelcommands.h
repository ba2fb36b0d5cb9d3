// The panel connection of the open account: connecting, disconnecting, the lost-link report of
// the watchdog, and the panel commands that need no transfer.
#pragma once

#include <cstdint>

#include "abi/records.h"
#include "app/commandwindow.h"
#include "app/devicewatchdog.h"
#include "app/openaccountstate.h"
#include "binding/guilayer.h"
#include "common/core/formatsettings.h"

namespace corvane::app {

struct ConnectFailure;

// What the connection needs of the window besides the common services.
class IPanelWindow : public ICommandWindow {
public:
    // The open account's plug-in; null while none is bound.
    virtual GUIWrapper::IGUILayer* Plugin() = 0;
    virtual DeviceWatchdog& LinkWatchdog() = 0;
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy, bool showHourglass) = 0;
    virtual common::FormatSettings& Formats() = 0;
    virtual const User& LoggedInUser() const = 0;

protected:
    ~IPanelWindow() = default;
};

class PanelCommands {
public:
    PanelCommands(IPanelWindow& window, OpenAccountState& account)
        : window_(window), account_(account) {}

    // Opens a link to the open account's panel through the connection dialog; ends connected
    // (SessionState 2) or where it started, after telling the user why. `directOnly` offers only
    // the direct link and skips authentication, identification and the watchdog (firmware
    // upgrade). Exceptions pass on after the link, if opened, has been closed again.
    void ConnectToPanel(bool directOnly);
    // The account's IMEI is 15 decimal digits.
    bool IsValidImei() const;
    // Ends the connection: stops the watchdog, closes the link, writes the audit line;
    // `unexpected` > 0 also tells the user the link was lost. Always ends disconnected: a plug-in
    // that fails to close the link leaves a second audit line with its reason. A call made while
    // one runs (from the events it processes) does nothing.
    void DisconnectFromPanel(int32_t unexpected);
    // A lost-link report of the watchdog, on the GUI thread: disconnects with the message unless
    // the report is stale; waits while the window is busy.
    void HandleLostLink(uint64_t watch);
    // Runs a lost-link report that waited for the busy flag to clear.
    void RunPendingLostLink();
    // The lost-link report that waited, if any, no longer waiting.
    uint64_t TakePendingLostLink();

    void Connect();
    void Disconnect();
    void ShowEventLog();
    void UpgradeFirmware();
    void ShowStatus();
    void CheckPartialAreas();
    void UncheckAllPartialAreas();
    void SetDateTime();
    // The hidden debug item: whether the plug-in has the security-codes section ticked.
    void ShowCodesSelected();

private:
    // The end of a connect attempt: always runs, also while an exception passes.
    void FinishConnectAttempt();
    // Steps of one connect attempt up to its clean-up; true when a refused authentication asks
    // for a new attempt. Each step below answers whether the attempt goes on; one that stops it
    // has told the user why and closed a link it found open.
    bool RunConnectAttempt(bool directOnly);
    struct ConnectAttempt;
    // Parameters: the connection dialog, the link kind, the account's IMEI and telephone checks.
    bool ChooseLinkParameters(ConnectAttempt& attempt);
    // Link: the plug-in opens it; a cloud link is then pointed at the account's cloud module.
    bool OpenLink(ConnectAttempt& attempt);
    bool SetUpCloudDestination(ConnectAttempt& attempt);
    // Authentication with the account's codes; false, with the link closed, when not accepted.
    bool AuthenticateLink(ConnectAttempt& attempt);
    // Identification and validation against the account, the keep-alive switched on.
    bool IdentifyAndValidatePanel(ConnectAttempt& attempt);
    // Watchdog: watches the keep-alive of an authenticated link.
    void StartLinkWatchdog(const ConnectAttempt& attempt);
    void ReportConnectFailure(const ConnectAttempt& attempt, const ConnectFailure& failure);
    void ProcessMessages();

    IPanelWindow& window_;
    OpenAccountState& account_;
    uint64_t pendingLostLink_ = 0;
    // True from a successful ConnectPanel until the link is closed again.
    bool linkOpen_ = false;
    // True while DisconnectFromPanel runs, its plug-in call and its box included.
    bool disconnecting_ = false;
    // True while the Disconnect action asks whether to set the panel's clock.
    bool askingBeforeDisconnect_ = false;
};

}  // namespace corvane::app
