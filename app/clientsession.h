// The open client database and the long-lived table handlers of the main window. Opening writes
// nothing; the window writes "Start-up" once the action-log handler exists.
#pragma once

#include <filesystem>
#include <memory>

#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/actionloghandler.h"
#include "database/clientdatabase.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/eventloghandler.h"
#include "database/panelconfighandler.h"
#include "database/panelhandler.h"
#include "database/skyra2remotehandler.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"

namespace corvane::app {

// The main window's handlers. Their Records are state: panelConfig, accounts, dorvoCards,
// dorvoDoors and dorvoLevels are handed to the open account's plug-in, accountConfig and the
// access-control ones are what the save writes from, eventLog is the viewer's list. Another window
// never selects, inserts or deletes through them: it makes its own handlers on Connection(), so
// its rows cannot end up in the open account's.
struct TableHandlers {
    explicit TableHandlers(sqlite3* connection);

    // In creation order; they are destroyed in the reverse order, before the connection closes.
    database::CActionLogHandler actionLog;
    database::CPanelConfigHandler panelConfig;
    database::CAccountConfigHandler accountConfig;
    database::CPanelHandler panels;
    database::CTemplateHandler templates;
    database::CTemplateDataHandler templateData;
    database::CUserHandler users;
    database::CUserGroupsUGPsHandler userGroupsUGPs;
    database::CUserGroupPermissionHandler userGroupPermissions;
    database::CEventLogHandler eventLog;
    database::CAccountHandler accounts;
    database::CDorvoCardHandler dorvoCards;
    database::CDorvoDoorHandler dorvoDoors;
    database::CDorvoLevelHandler dorvoLevels;
    database::CSkyra2RemoteHandler skyra2Remotes;
};

class ClientSession {
public:
    // Throws database::DatabaseOpenError with the engine's text when the file cannot be opened.
    explicit ClientSession(const std::filesystem::path& path);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    sqlite3* Connection() const { return database_.Handle(); }
    TableHandlers& Handlers() { return *handlers_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    database::ClientDatabase database_;
    std::unique_ptr<TableHandlers> handlers_;
};

}  // namespace corvane::app
