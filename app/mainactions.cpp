#include "app/mainactions.h"

namespace corvane::app {
namespace {

constexpr ActionDefinition kActions[] = {
    {"AccNewAction", "Account", "New", true},
    {"AccOpenAction", "Account", "Open", true},
    {"AccEditAction", "Account", "Edit", true},
    {"AccSaveAction", "Account", "Save", true},
    {"AccCloseAction", "Account", "Close", true},
    {"AccExportAction", "Account", "Export Clients", true},
    {"AccImportAction", "Account", "Import Clients", true},
    {"TemplateSaveAction", "Template", "Save as Template", true},
    {"TemplateMaintAction", "Template", "Templates", true},
    {"PnlConnectAction", "Panel", "Connect", true},
    {"PnlDisconnectAction", "Panel", "Disconnect", false},
    {"PnlReceiveAction", "Panel", "Receive", true},
    {"PnlSendAction", "Panel", "Send", true},
    {"PnlReceiveFullAction", "Panel", "Receive Full", true},
    {"PnlReceivePartialAction", "Panel", "Receive Partial", true},
    {"PnlSendFullAction", "Panel", "Send Full", true},
    {"PnlSendPartialAction", "Panel", "Send Partial", true},
    {"PnlEventLogAction", "Panel", "Event Log", true},
    {"PnlStatusAction", "Panel", "Panel Status", true},
    {"PnlFirmwareUpgradeAction", "Panel", "Upgrade Firmware", true},
    {"PnlCheckPartialAreasAction", "Panel", "Check All Partial Areas", true},
    {"PnlUncheckAllPartialAreasAction", "Panel", "Uncheck All Partial Areas", true},
    {"PnlSetDateTimeAction", "Panel", "Set Date/Time", true},
    {"PnlSendDorvoCardsAction", "Panel", "Send dOrvo Cards", false},
    {"PnlReceiveDorvoCardsAction", "Panel", "Receive dOrvo Cards", false},
    {"PnlSendBiDiAction", "Panel", "Send Skyra2 Details", false},
    {"PnlReceiveBiDiAction", "Panel", "Receive Skyra 2 Settings", false},
    {"Action1", "Panel", "Action1", true},
    {"TolAuditLogViewerAction", "Tools", "Audit Log Viewer", true},
    {"TolThemeAction", "Tools", "Theme", true},
    {"TolBackupDBAction", "Tools", "Backup Database", true},
    {"TolRestoreDBAction", "Tools", "Restore Database", true},
    {"UsrManagementAction", "User", "User Management", true},
    {"UsrLogOffAction", "User", "Log Off User", true},
    {"AboutAction", "", "About", true},
    {"ExitAction", "", "Exit", true},
    {"ActionDebugRunCurrentTest", "_DEBUG", "Run Test", true},
    {"ActionVerifyDorvoCards", "_DEBUG", "Verify dOrvo Uploaded Cards ", true},
    {"actDumpEEPROM", "_DEBUG", "Dump the EPROM to file", true},
};

constexpr MenuEntry kSeparator{nullptr, nullptr, nullptr};

constexpr MenuEntry kFile[] = {{"mnuFileExit", "ExitAction", ""}};
constexpr MenuEntry kUsers[] = {
    {"mnuUsersUserManagement", "UsrManagementAction", "User Management..."},
    {"mnuUsersLogOffUser", "UsrLogOffAction", ""},
};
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
constexpr MenuEntry kTools[] = {
    {"mnuToolsAuditLogViewer", "TolAuditLogViewerAction", ""},
    {"mnuTheme", "TolThemeAction", "Theme..."},
    kSeparator,
    {"mnuToolsBackupDatabase", "TolBackupDBAction", "Backup Database..."},
    {"mnuToolsRestoreDatabase", "TolRestoreDBAction", "Restore Database..."},
};
constexpr MenuEntry kHelp[] = {{"mnuHelpAbout", "AboutAction", ""}};
constexpr MenuEntry kDebug[] = {
    {"mnuDebugFillZeroes", nullptr, "Fill Data Array with Zeroes", true},
    {"mnuDebugFillRandom", nullptr, "Fill Data Array with Random Data", true},
    {"mnuDebugTestFunctionPointers", nullptr, "Test GUIDLL Function Pointers", true},
    {"mnuDebugTestUploadPartial", nullptr, "Test Upload (Partial)", true},
    {"mnuDebugTestUploadFull", nullptr, "Test Upload (Full)", true},
    {"mnuDebugTestSelectedFunction", nullptr, "Test Selected Function", true},
    {"mnuTestS3DBMigration", nullptr, "Test S3DB Install Migration", true},
    {"mnuTestDBMigration", nullptr, "Test DB Install Migration", true},
    {"RunCurrentTest1", "ActionDebugRunCurrentTest", ""},
    {"mnuDebugVerifyDorvoCards", "ActionVerifyDorvoCards", ""},
    {"mnuDebugDumpEEPROM", "actDumpEEPROM", ""},
};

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

constexpr MenuEntry kReceive[] = {
    {"mnuReceiveFull", "PnlReceiveFullAction", ""},
    {"mnuReceivePartial", "PnlReceivePartialAction", ""},
};
constexpr MenuEntry kSend[] = {
    {"mnuSendFull", "PnlSendFullAction", ""},
    {"mnuSendPartial", "PnlSendPartialAction", ""},
};
constexpr MenuDefinition kPopups[] = {
    {"mnuReceive", "", kReceive},
    {"mnuSend", "", kSend},
};

}  // namespace

std::span<const ActionDefinition> MainActions() {
    return kActions;
}
std::span<const MenuDefinition> MainMenus() {
    return kMenus;
}
std::span<const MenuDefinition> PopupMenus() {
    return kPopups;
}

}  // namespace corvane::app
