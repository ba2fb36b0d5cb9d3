/*
 * Opens a client database and builds the session's table handlers on its single connection.
 */
#include "app/clientsession.h"

namespace corvane::app {

TableHandlers::TableHandlers(sqlite3* connection)
    : actionLog(connection),
      panelConfig(connection),
      accountConfig(connection),
      panels(connection),
      templates(connection),
      templateData(connection),
      users(connection),
      userGroupsUGPs(connection),
      userGroupPermissions(connection),
      eventLog(connection),
      accounts(connection),
      dorvoCards(connection),
      dorvoDoors(connection),
      dorvoLevels(connection),
      skyra2Remotes(connection) {}

// Members initialise in declaration order, so database_ must stay declared before handlers_, which
// needs its connection.
ClientSession::ClientSession(const std::filesystem::path& path)
    : path_(path),
      database_(database::ClientDatabase::Open(path)),
      handlers_(std::make_unique<TableHandlers>(database_.Handle())) {}

ClientSession::~ClientSession() {
    // The handlers go first, while the connection still exists; database_ is destroyed after this
    // body.
    handlers_.reset();
}

}  // namespace corvane::app
