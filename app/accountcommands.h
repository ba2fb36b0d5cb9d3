// The open account's commands: open, save, close and log off, and the steps of an open (the
// chosen account's rows, the access-control and remote blocks, the plug-in of its panel).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abi/records.h"
#include "app/panelcommands.h"
#include "app/readtransaction.h"

namespace corvane::app {

inline constexpr char kDisconnectQuestion[] =
    "Are you sure you want to disconnect from the panel? Any unsaved changes will be lost.";
inline constexpr char kUnsavedQuestion[] =
    "Any unsaved changes will be lost. Do you want to continue?";
inline constexpr char kLogOffQuestion[] = "Are you sure you want to log off?";

// What the account commands need of the window besides the panel connection's services.
class IAccountWindow : public IPanelWindow {
public:
    // The window owns the open account's plug-in: an open binds it, a close frees it.
    virtual std::unique_ptr<GUIWrapper::IGUILayer>& PluginSlot() = 0;
    // The plug-in for a module tag.
    virtual std::unique_ptr<GUIWrapper::IGUILayer> MakePlugin(const std::string& tag) = 0;
    // The panel the plug-in's window lives in.
    virtual QWidget* HostPanel() = 0;
    // Hands the host panel's new children the program's language.
    virtual void BindLanguage() = 0;
    // The account the user picks (its Seq), or none when cancelled.
    virtual std::optional<int64_t> ChooseAccount() = 0;
    // The chosen account's locations as the chooser read them, if it did; taken once.
    virtual std::optional<std::vector<AccountConfig>> TakeListedLocations() = 0;
    virtual void SetCaption(const char* label, const QString& text) = 0;
    virtual QAction* Action(const char* name) const = 0;
    // Admits a user; false when the program must end.
    virtual bool LoginUser() = 0;

protected:
    ~IAccountWindow() = default;
};

class AccountCommands {
public:
    AccountCommands(IAccountWindow& window, OpenAccountState& account, PanelCommands& panel)
        : window_(window), account_(account), panel_(panel) {}

    // Returns the window to a closed account: a connected panel is disconnected first, the
    // plug-in is shut down before the buffers it points to are freed.
    void CloseClientAccount();
    // Open, Close and Log Off ask before they discard an open account and stop when the
    // disconnection was refused.
    void Open();
    void Save();
    void Close();
    void LogOff();
    // The user picks an account; its rows become the panel image and the location list. False
    // when cancelled, refused or when the stored locations are incomplete (after the message).
    bool SelectClientAccount();
    void LoadAccessControlData();
    void BuildRemoteImage();
    // Binds and shows the plug-in of the account's panel model and firmware.
    void LoadPanelGUI(const Panel& panel, const QString& name, const QString& code,
                      int32_t imageLength, const std::string& firmware, const QString& version,
                      int64_t accountSeq);

private:
    // Writes the open account and its audit lines; throws AccountSaveError (AccountChangedError
    // unless `overwriteChanges`).
    void SaveOpenAccount(bool overwriteChanges);
    // Notes the open account's stored rows as the open read them.
    void TakeStoredStamp();
    // Asks before an open account is discarded and disconnects a connected panel; false when the
    // user said No or the disconnection did not happen.
    bool ConfirmDiscardAccount();
    // True when the plug-in holds changes the database does not (asks it for its current data).
    bool AccountHasUnsavedChanges();
    void ShowPluginActions();
    void ClearHostPanel();

    IAccountWindow& window_;
    OpenAccountState& account_;
    PanelCommands& panel_;
    // The Open action's reads, from the chosen account to the plug-in's handlers, in one
    // transaction; ended before the plug-in builds its window.
    std::unique_ptr<ReadTransaction> openReads_;
};

}  // namespace corvane::app
