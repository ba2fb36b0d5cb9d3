// The main window: owner of the database connection and its table handlers, the logged-in user,
// the open account and its plug-in. It keeps the state word and the busy flag from which every
// command is shown or enabled, writes the audit trail, admits users and runs the tools.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abi/accountblocks.h"
#include "abi/records.h"
#include "app/accountcommands.h"
#include "app/actionrules.h"
#include "app/clientsession.h"
#include "app/commandwindow.h"
#include "app/devicewatchdog.h"
#include "app/environment.h"
#include "app/exchangecommands.h"
#include "app/openaccountstate.h"
#include "app/panelcommands.h"
#include "app/permissionrefusal.h"
#include "app/themes.h"
#include "binding/guilayer.h"
#include "common/core/formatsettings.h"
#include "common/gui/languagebinder.h"
#include "common/gui/languageselector.h"
#include "common/gui/listview.h"

namespace corvane::app {

// Texts of the start, the stop and the tools.
inline constexpr char kDatabaseErrorPrefix[] = "SQLite3 Error: ";
inline constexpr char kCorruptDatabaseText[] =
    "The database is corrupt and missing important system tables.";
inline constexpr char kPragmaWarningText[] =
    "The database could not be optimized for asynchronous use.";
inline constexpr char kBusyExitText[] =
    "Corvane is currently processing. Exit once the processing has complete";
inline constexpr char kExitWithAccountText[] =
    "If you are connected to the panel you will be disconnected. All changes will be lost. Are "
    "you sure you want to exit?";
inline constexpr char kExitText[] = "Are you sure you want to exit?";
inline constexpr int32_t kDorvoDataLength = kAccessBlockLength;

class TfrmMain : public QMainWindow, public IAccountWindow {
    Q_OBJECT
public:
    // Builds the window, applies the theme, opens the database (writing "Start-up") and installs
    // the language hooks. When the database cannot be opened its message has been shown and
    // DatabaseIsOpen() answers false: the program must end.
    explicit TfrmMain(const AppEnvironment& environment);
    // Writes "Shutdown" when the database is open, then frees the plug-in and the handlers.
    ~TfrmMain() override;

    bool DatabaseIsOpen() const { return session_ != nullptr; }
    // True when the program must end (a failed login, a lost database); the message loop, when
    // running, has been told to quit.
    bool Terminated() const { return terminated_; }

    // Opens the database and creates the handlers; false after the "SQLite3 Error: " message.
    bool OpenDatabase();
    // Deletes the handlers and closes the connection.
    void FreeHandlers();
    // Hides the window and admits a user with up to three attempts. False when the program must
    // end (no Users table, Cancel, three failures).
    bool LoginUser() override;

    void SetBusy(bool busy, bool showHourglass) override;
    bool IsBusy() const override { return Busy; }
    // Runs `work` with the window busy and the actions updated before and after; the busy state
    // ends also when `work` throws, and the exception passes on.
    void RunWhileBusy(bool showHourglass, const std::function<void()>& work) override;
    void UpdateActions() override { MainActionListUpdate(); }
    void MainActionListUpdate();
    // Writes one audit line with the logged-in user and today's date.
    void LogAction(int32_t type, const QString& text) override;
    // The "Start-up" line of an opened database, written once the first window (the login) has
    // painted, since the write waits for the disk, and in any case before any other line and
    // before the database closes.
    void WritePendingStartupLine();

    // Builds the table report of `list` and shows its preview.
    void PrintListView(const QString& title, const QString& subTitle, QTreeWidget& list) override;

    // The action, menu item or control of that objectName.
    QAction* Action(const char* name) const override;
    SkinManager& Skins() { return skins_; }
    ClientSession* Session() override { return session_.get(); }
    const AppEnvironment& Environment() const override { return environment_; }
    QWidget* DialogOwner() override { return this; }
    GUIWrapper::IGUILayer* Plugin() override { return GuiWrapper.get(); }
    DeviceWatchdog& LinkWatchdog() override { return *Watchdog; }
    common::FormatSettings& Formats() override { return FormatSettings; }
    const User& LoggedInUser() const override { return CurrentUser; }
    std::unique_ptr<GUIWrapper::IGUILayer>& PluginSlot() override { return GuiWrapper; }
    std::unique_ptr<GUIWrapper::IGUILayer> MakePlugin(const std::string& tag) override;
    QWidget* HostPanel() override { return pnlMain_; }
    void BindLanguage() override;
    std::optional<int64_t> ChooseAccount() override;
    std::optional<std::vector<AccountConfig>> TakeListedLocations() override;
    void SetCaption(const char* label, const QString& text) override;

    // Command handlers.
    void TolAuditLogViewerActionExecute();
    void TolThemeActionExecute();
    void TolBackupDBActionExecute();
    void TolRestoreDBActionExecute();
    void AboutActionExecute();
    void ExitActionExecute() { close(); }
    void UsrLogOffActionExecute() { accounts_.LogOff(); }
    void ActionDebugRunTestExecute() {}
    void mnuTestS3DBMigrationClick();
    void mnuTestDBMigrationClick();
    // The hidden debug item: whether the plug-in has the security-codes section ticked.
    void mnuDebugTestCodesSelectedClick() { panel_.ShowCodesSelected(); }
    void LanguageItemClick(QAction* item);

    // The open account: the window owns it and hands it to the windows that work on it.
    OpenAccountState& AccountState() { return account_; }
    const OpenAccountState& AccountState() const { return account_; }

    // Returns the window to a closed account: a connected panel is disconnected first, the
    // plug-in is shut down before the buffers it points to are freed.
    void CloseClientAccount() { accounts_.CloseClientAccount(); }

    // Account actions. Open, Close and Log Off ask before they discard an open account and stop
    // when the disconnection was refused.
    void AccOpenActionExecute() { accounts_.Open(); }
    void AccSaveActionExecute() { accounts_.Save(); }
    void AccCloseActionExecute() { accounts_.Close(); }
    void AccNewActionExecute();
    void AccEditActionExecute();
    void UsrManagementActionExecute();
    // Client exchange files.
    void AccExportActionExecute() { exchange_.Export(); }
    void AccImportActionExecute() { exchange_.Import(); }
    // The client list, the template windows and user management (formmainclients.cpp).
    std::optional<int64_t> RunClientList();
    void TemplateSaveActionExecute();
    void TemplateMaintActionExecute();
    void ShowUserManagement(bool groupsOnly);
    // The user picks an account; its rows become the panel image and the location list. False
    // when cancelled, refused or when the stored locations are incomplete (after the message).
    bool SelectClientAccount() { return accounts_.SelectClientAccount(); }
    void LoadAccessControlData() { accounts_.LoadAccessControlData(); }
    void BuildRemoteImage() { accounts_.BuildRemoteImage(); }
    // Binds and shows the plug-in of the account's panel model and firmware.
    void LoadPanelGUI(const Panel& panel, const QString& name, const QString& code,
                      int32_t imageLength, const std::string& firmware, const QString& version,
                      int64_t accountSeq) {
        accounts_.LoadPanelGUI(panel, name, code, imageLength, firmware, version, accountSeq);
    }

    // The account the client chooser picked (its Seq), or none when cancelled; the client list
    // unless a test replaces it.
    std::function<std::optional<int64_t>(TfrmMain&)> ChooseClientAccount;
    // Creates the plug-in proxy for a module tag; the real binding unless a test replaces it.
    std::function<std::unique_ptr<GUIWrapper::IGUILayer>(const std::string&)> CreatePlugin;
    // Windows of other parts of the program, run modally by the New, Edit and User Management
    // actions once they exist. Edit answers true when the account record was changed.
    std::function<void(TfrmMain&)> RunNewAccount;
    std::function<bool(TfrmMain&, Account&)> RunEditAccount;
    std::function<void(TfrmMain&)> RunUserManagement;
    std::function<void(TfrmMain&)> RunUserGroupManagement;

    // Opens a link to the open account's panel through the connection dialog; ends connected
    // (SessionState 2) or where it started, after telling the user why. `directOnly` offers only
    // the direct link and skips authentication, identification and the watchdog (firmware
    // upgrade). Exceptions pass on after the link, if opened, has been closed again.
    void ConnectToPanel(bool directOnly) { panel_.ConnectToPanel(directOnly); }
    // The account's IMEI is 15 decimal digits.
    bool IsValidImei() const { return panel_.IsValidImei(); }
    // Ends the connection: stops the watchdog, closes the link, writes the audit line;
    // `unexpected` > 0 also tells the user the link was lost. Always ends disconnected: a plug-in
    // that fails to close the link leaves a second audit line with its reason. A call made while
    // one runs (from the events it processes) does nothing.
    void DisconnectFromPanel(int32_t unexpected) { panel_.DisconnectFromPanel(unexpected); }
    // A lost-link report of the watchdog, on the GUI thread: disconnects with the message unless
    // the report is stale; waits while the window is busy.
    void HandleLostLink(uint64_t watch) { panel_.HandleLostLink(watch); }

    void PnlConnectActionExecute() { panel_.Connect(); }
    void PnlDisconnectActionExecute() { panel_.Disconnect(); }
    void PnlReceiveActionExecute() {}
    void PnlSendActionExecute() {}
    void PnlReceiveFullActionExecute();
    void PnlReceivePartialActionExecute();
    void PnlSendFullActionExecute();
    void PnlSendPartialActionExecute();
    // Copies the connected panel's programming into the plug-in: the image in full or by ticked
    // section, then the cards and the hub remotes where the plug-in handles them.
    void ReceiveFromPanel(bool partial, bool extended);
    // Writes the plug-in's programming to the connected panel after the overwrite question, reads
    // the panel codes back into the account when they were sent, then the hub remotes and cards.
    void SendToPanel(bool partial, bool extended);
    // Takes the plug-in's current image and access-control block into PanelData and DorvoData and
    // writes `account`'s row (protected fields scrambled); `account` is left in plain text.
    void StoreCurrentData(Account& account);
    void PnlSendDorvoCardsActionExecute();
    void PnlReceiveDorvoCardsActionExecute();
    void ActionVerifyDorvoCardsExecute() {}
    void PnlSendBiDiActionExecute();
    void PnlReceiveBiDiActionExecute();
    // Appends the plug-in's current image as one line to the byte-dump log, codes masked.
    void actDumpEEPROMExecute();
    void PnlEventLogActionExecute() { panel_.ShowEventLog(); }
    void PnlFirmwareUpgradeActionExecute() { panel_.UpgradeFirmware(); }
    void PnlStatusActionExecute() { panel_.ShowStatus(); }
    void PnlCheckPartialAreasActionExecute() { panel_.CheckPartialAreas(); }
    void PnlUncheckAllPartialAreasActionExecute() { panel_.UncheckAllPartialAreas(); }
    void PnlSetDateTimeActionExecute() { panel_.SetDateTime(); }

    // Members the account and panel operations share; the open account's are in AccountState().
    bool Busy = false;
    Qt::CursorShape SavedCursor = Qt::ArrowCursor;
    User CurrentUser{};
    std::unique_ptr<GUIWrapper::IGUILayer> GuiWrapper;
    common::FormatSettings FormatSettings;
    QString VersionText;
    QString BuildText;
    std::unique_ptr<DeviceWatchdog> Watchdog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Hands every new size of the host panel to the plug-in, also the first one it gets from the
    // layout when the surface is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    // Returns every tool-bar button to its resting look after the bar was hidden for a busy spell.
    void SettleToolButtons();
    void BuildWindowBars();
    void BuildSurface();
    void ConnectHandlers();
    void FormCreate();
    bool FormCloseQuery();
    bool HasPermission(const char* key) override;
    // Whether the user holds the key, or the database could not be read for another's lock.
    database::PermissionAnswer PermissionOf(const char* key);
    // Shows "Access denied." when the user lacks the key, and that the database is busy when the
    // key could not be read for another instance's lock.
    bool CheckPermission(const char* key) override;
    // Runs one card or hub transfer of the plug-in while busy and writes its audit line, which
    // begins with `audit`.
    void RunDeviceTransfer(const char* audit, uint8_t (GUIWrapper::IGUILayer::*transfer)(uint8_t));
    // Asks to close the open account before a database tool; false when the user said No.
    bool CloseAccountFor(const char* question);
    void Terminate();
    // The stored form of the admin's password; empty when there is no such user.
    std::string AdminPasswordForm() const;
    int32_t Show(const QString& text, const QString& caption, uint32_t flags) override;

    AppEnvironment environment_;
    SkinManager skins_;
    std::unique_ptr<ClientSession> session_;
    OpenAccountState account_;
    ExchangeCommands exchange_{*this, account_};
    PanelCommands panel_{*this, account_};
    AccountCommands accounts_{*this, account_, panel_};
    // The chosen account's locations as the client list read them for its Open.
    std::optional<std::vector<AccountConfig>> listLocations_;
    bool terminated_ = false;
    bool startupLinePending_ = false;
    std::shared_ptr<gui::ILanguageSelector> LanguageSelector;
    std::shared_ptr<gui::LanguageBinder> Binder;

    QToolBar* sToolBar1_ = nullptr;
    std::vector<QMenu*> barMenus_;  // the menu bar's menus, in their order
    QWidget* pnlSurface_ = nullptr;
    QWidget* pnlMain_ = nullptr;
    QMenu* mnuLanguage_ = nullptr;
};

// The main window's designed smallest size, and that size kept within the `available` room of a
// smaller screen.
inline constexpr int kMinimumWidth = 990;
inline constexpr int kMinimumHeight = 760;
QSize FittedMinimumSize(const QSize& wanted, const QSize& available);

// The application's error display: the text in an error box with the program's caption.
void ShowApplicationException(const QString& text);

}  // namespace corvane::app
