/*
 * Describes the main window's commands as constant tables and hands them out as views, without
 * building any widget. The action table comes first; the entry tables refer to its rows by name,
 * and two lists gather the entries into the main menus and the popups. A menu entry and its action
 * are tied by the spelling of the name alone, so an action renamed in one table must be renamed in
 * the entries that use it too. A caller meets the rows in the order they have here.
 */
#include "app/mainactions.h"

namespace corvane::app {
namespace {

// A row that stops after the fourth value gets the null icon of the field's default, as
// AccExportAction does. An action need not stand in a menu: Action1 and PnlSendDorvoCardsAction,
// for example, are named by no entry below.
constexpr ActionDefinition kActions[] = {
    {"AccNewAction", "Account", "New", true, "document-new"},
    {"AccOpenAction", "Account", "Open", true, "document-open"},
    {"AccEditAction", "Account", "Edit", true, "document-properties"},
    {"AccSaveAction", "Account", "Save", true, "document-save"},
    {"AccCloseAction", "Account", "Close", true, "process-stop"},
    {"AccExportAction", "Account", "Export Clients", true},
    {"AccImportAction", "Account", "Import Clients", true},
    {"TemplateSaveAction", "Template", "Save as Template", true},
    {"TemplateMaintAction", "Template", "Templates", true},
    {"PnlConnectAction", "Panel", "Connect", true, "network-transmit-receive"},
    {"PnlDisconnectAction", "Panel", "Disconnect", false, "network-offline"},
    {"PnlReceiveAction", "Panel", "Receive", true, "go-down"},
    {"PnlSendAction", "Panel", "Send", true, "go-up"},
    {"PnlReceiveFullAction", "Panel", "Receive Full", true, "go-bottom"},
    {"PnlReceivePartialAction", "Panel", "Receive Partial", true, "go-down"},
    {"PnlSendFullAction", "Panel", "Send Full", true, "go-top"},
    {"PnlSendPartialAction", "Panel", "Send Partial", true, "go-up"},
    {"PnlEventLogAction", "Panel", "Event Log", true, "text-x-generic"},
    {"PnlStatusAction", "Panel", "Panel Status", true, "utilities-system-monitor"},
    {"PnlFirmwareUpgradeAction", "Panel", "Upgrade Firmware", true, "system-software-update"},
    {"PnlCheckPartialAreasAction", "Panel", "Check All Partial Areas", true, "edit-select-all"},
    {"PnlUncheckAllPartialAreasAction", "Panel", "Uncheck All Partial Areas", true, "edit-clear"},
    {"PnlSetDateTimeAction", "Panel", "Set Date/Time", true, "x-office-calendar"},
    {"PnlSendDorvoCardsAction", "Panel", "Send dOrvo Cards", false},
    {"PnlReceiveDorvoCardsAction", "Panel", "Receive dOrvo Cards", false},
    {"PnlSendBiDiAction", "Panel", "Send Skyra2 Details", false},
    {"PnlReceiveBiDiAction", "Panel", "Receive Skyra 2 Settings", false},
    {"Action1", "Panel", "Action1", true},
    {"TolAuditLogViewerAction", "Tools", "Audit Log Viewer", true, "edit-find"},
    {"TolThemeAction", "Tools", "Theme", true, "preferences-desktop-theme"},
    {"TolBackupDBAction", "Tools", "Backup Database", true, "document-save-as"},
    {"TolRestoreDBAction", "Tools", "Restore Database", true, "document-open"},
    {"UsrManagementAction", "User", "User Management", true, "system-users"},
    {"UsrLogOffAction", "User", "Log Off User", true, "system-log-out"},
    {"AboutAction", "", "About", true, "help-browser"},
    {"ExitAction", "", "Exit", true, "system-shutdown"},
    {"ActionDebugRunCurrentTest", "_DEBUG", "Run Test", true},
    {"ActionVerifyDorvoCards", "_DEBUG", "Verify dOrvo Uploaded Cards ", true},
    {"actDumpEEPROM", "_DEBUG", "Dump the EPROM to file", true},
};

// The null name marks the separator. Caption and action are null as well, so a reader must test
// the name before it uses either of them as text.
constexpr MenuEntry kSeparator{nullptr, nullptr, nullptr};

// With its caption empty this item reads "Exit", the caption of ExitAction.
constexpr MenuEntry kFile[] = {{"mnuFileExit", "ExitAction", ""}};
// The first item carries its own caption because the action's "User Management" has no dots; the
// second takes over "Log Off User".
constexpr MenuEntry kUsers[] = {
    {"mnuUsersUserManagement", "UsrManagementAction", "User Management..."},
    {"mnuUsersLogOffUser", "UsrLogOffAction", ""},
};
// An entry that wants the three dots must bring the whole caption: "Edit..." here stands against
// plain "Edit" in the action table, which a button of the same action would show.
constexpr MenuEntry kAccounts[] = {
    {"mnuClientAccountsOpenAccount", "AccOpenAction", ""},
    {"mnuClientAccountsEditAccount", "AccEditAction", "Edit..."},
    {"mnuClientAccountsNewAccount", "AccNewAction", "New..."},
    kSeparator,
    {"mnuClientAccountsSaveAsTemplate", "TemplateSaveAction", "Save as Template..."},
    kSeparator,
    {"mnuClientAccountsCloseAccount", "AccCloseAction", ""},
    {"mnuClientAccountsSaveAccount", "AccSaveAction", ""},
    kSeparator,
    {"mnuClientAccountsTemplates", "TemplateMaintAction", "Templates..."},
    kSeparator,
    {"mnuClientAccountsExportClients", "AccExportAction", "Export Clients..."},
    {"mnuClientAccountsImportClients", "AccImportAction", "Import Clients..."},
};
// The Dorvo log entry has no action to borrow a caption from, so its text must be given here. It
// is also hidden, and code that looks up the action of an entry has to accept the null.
constexpr MenuEntry kPanel[] = {
    {"mnuPanelActionsConnect", "PnlConnectAction", ""},
    {"mnuPanelActionsDisconnect", "PnlDisconnectAction", ""},
    kSeparator,
    {"mnuPanelActionsPanelStatus", "PnlStatusAction", ""},
    {"mnuPanelActionsSetPanelDateTime", "PnlSetDateTimeAction", "Set Date/Time..."},
    kSeparator,
    {"mnuPanelActionsCheckAll", "PnlCheckPartialAreasAction", ""},
    {"mnuPanelActionsUncheckAll", "PnlUncheckAllPartialAreasAction", ""},
    kSeparator,
    {"mnuPanelActionsSend", "PnlSendAction", ""},
    {"mnuPanelActionsReceive", "PnlReceiveAction", ""},
    kSeparator,
    {"mnuPanelActionsReceiveEventLog", "PnlEventLogAction", ""},
    {"mnuPanelActionsReceiveDorvoLog", nullptr, "Dorvo Transaction Log", true},
    kSeparator,
    {"mnuPanelActionsUpgradeFirmware", "PnlFirmwareUpgradeAction", ""},
};
// Item names follow no strict prefix: mnuTheme stands among mnuTools names, so look items up by
// the full name.
constexpr MenuEntry kTools[] = {
    {"mnuToolsAuditLogViewer", "TolAuditLogViewerAction", ""},
    {"mnuTheme", "TolThemeAction", "Theme..."},
    kSeparator,
    {"mnuToolsBackupDatabase", "TolBackupDBAction", "Backup Database..."},
    {"mnuToolsRestoreDatabase", "TolRestoreDBAction", "Restore Database..."},
};
constexpr MenuEntry kHelp[] = {{"mnuHelpAbout", "AboutAction", ""}};
// The first eight entries have no action and are hidden, so they can be reached by item name only.
// The last three go through actions of the category "_DEBUG" and take their captions from them.
constexpr MenuEntry kDebug[] = {
    {"mnuDebugZeroes", nullptr, "Fill Data Array with Zeroes", true},
    {"mnuDebugRandom", nullptr, "Fill Data Array with Random Data", true},
    {"mnuDebugGUIDllTest", nullptr, "Test GUIDLL Function Pointers", true},
    {"mnuDebugTestUploadPartial", nullptr, "Test Upload (Partial)", true},
    {"mnuDebugUploadFull", nullptr, "Test Upload (Full)", true},
    {"mnuDebugTestCodesSelected", nullptr, "Test Selected Function", true},
    {"mnuTestS3DBMigration", nullptr, "Test S3DB Install Migration", true},
    {"mnuTestDBMigration", nullptr, "Test DB Install Migration", true},
    {"RunCurrentTest1", "ActionDebugRunCurrentTest", ""},
    {"mnuDebugVerifyDorvoCards", "ActionVerifyDorvoCards", ""},
    {"mnuDebugDumpEEPROM", "actDumpEEPROM", ""},
};

// Each definition is a view of an array above, not a copy, and takes its length from the array: a
// row added there shows up here by itself. Language has a title and an empty span, so a walk over
// the menus must accept one without entries.
constexpr MenuDefinition kMenus[] = {
    {"mnuFile", "File", kFile},
    {"mnuUsers", "Users", kUsers},
    {"mnuClientAccounts", "Client Accounts", kAccounts},
    {"mnuPanelActions", "Panel Actions", kPanel},
    {"mnuTools", "Tools", kTools},
    {"mnuLanguage", "Language", {}},
    {"mnuHelp", "Help", kHelp},
    {"mnuDebug", "Debug", kDebug},
};

// Both captions are empty, so the items read "Receive Full" and "Receive Partial" from the action
// table.
constexpr MenuEntry kReceive[] = {
    {"mnuReceiveFull", "PnlReceiveFullAction", ""},
    {"mnuReceivePartial", "PnlReceivePartialAction", ""},
};
constexpr MenuEntry kSend[] = {
    {"mnuSendFull", "PnlSendFullAction", ""},
    {"mnuSendPartial", "PnlSendPartialAction", ""},
};
// The popups have empty titles and can be told apart by name only.
constexpr MenuDefinition kPopups[] = {
    {"mnuReceive", "", kReceive},
    {"mnuSend", "", kSend},
};

}  // namespace

// The span looks at static storage: it stays valid for the life of the process and may be kept
// without copying the rows.
std::span<const ActionDefinition> MainActions() {
    return kActions;
}
// The entries inside each definition are views as well, with the same lifetime as the outer one.
std::span<const MenuDefinition> MainMenus() {
    return kMenus;
}
// These two are not part of MainMenus(), so a search by item name has to look through both lists.
std::span<const MenuDefinition> PopupMenus() {
    return kPopups;
}

}  // namespace corvane::app
