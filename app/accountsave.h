// Writes an open account back to the client database in one transaction: the account row, its
// locations from the panel image, and (when the plug-in supports them) its doors, access levels,
// cards and wireless remotes. Every write is checked; the first failure rolls everything back and
// is thrown as AccountSaveError, so the stored account stays as it was. A save never writes over
// what another instance of the program stored meanwhile unless asked to, and tells a database
// file replaced under it (restored from a backup) from other failures.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "abi/records.h"
#include "app/accountstamp.h"
#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"

namespace corvane::app {

class AccountSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The account's row is gone (deleted by another program on the same database): nothing was
// written.
class AccountGoneError : public AccountSaveError {
public:
    using AccountSaveError::AccountSaveError;
};

// The stored account changed since this window read it (another instance of the program saved or
// edited it): nothing was written.
class AccountChangedError : public AccountSaveError {
public:
    using AccountSaveError::AccountSaveError;
};

// The database file was replaced since the connection opened it (a restore from a backup): the
// connection still reads the old file and cannot write. Nothing was written.
class DatabaseReplacedError : public AccountSaveError {
public:
    using AccountSaveError::AccountSaveError;
};

struct AccountSaveInput {
    const Account* storedAccount = nullptr;  // the account row as it is written (scrambled)
    std::vector<AccountConfig>* locations = nullptr;
    const std::vector<uint8_t>* image = nullptr;        // null: no locations or doors written
    const std::vector<uint8_t>* accessBlock = nullptr;  // null: cards as the handler holds them
    const std::vector<uint8_t>* remoteBlock = nullptr;
    bool accessControl = false;
    bool wirelessRemotes = false;
    // The stored rows as this window last read or wrote them: checked before anything is written,
    // then renewed to what the save stored. Null: not checked; empty: only renewed.
    AccountStamp* stamp = nullptr;
    // Writes over what changed since, once the user has chosen to.
    bool overwriteChanges = false;
};

struct AccountSaveHandlers {
    sqlite3* connection = nullptr;
    database::CAccountHandler* accounts = nullptr;
    database::CAccountConfigHandler* locations = nullptr;
    database::CDorvoDoorHandler* doors = nullptr;
    database::CDorvoLevelHandler* levels = nullptr;
    database::CDorvoCardHandler* cards = nullptr;
};

// The parts written, in order, for the audit.
enum class SavedPart { kPanelConfig, kDoors, kCards, kRemotes };

// Throws AccountGoneError when the account's row no longer exists, AccountChangedError when the
// stored rows differ from `input.stamp` (unless overwriteChanges), DatabaseReplacedError when the
// database file was replaced, AccountSaveError on any other failure.
std::vector<SavedPart> SaveAccount(const AccountSaveInput& input,
                                   const AccountSaveHandlers& handlers);

// True when the file the connection opened is no longer the one at the database's path.
bool DatabaseFileReplaced(sqlite3* connection);

}  // namespace corvane::app
