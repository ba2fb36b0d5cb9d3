// Writes an open account back to the client database in one transaction: the account row, its
// locations from the panel image, and (when the plug-in supports them) its doors, access levels,
// cards and wireless remotes. Every write is checked; the first failure rolls everything back and
// is thrown as AccountSaveError, so the stored account stays as it was.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "abi/records.h"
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

struct AccountSaveInput {
    const Account* storedAccount = nullptr;  // the account row as it is written (scrambled)
    std::vector<AccountConfig>* locations = nullptr;
    const std::vector<uint8_t>* image = nullptr;        // null: no locations or doors written
    const std::vector<uint8_t>* accessBlock = nullptr;  // null: cards as the handler holds them
    const std::vector<uint8_t>* remoteBlock = nullptr;
    bool accessControl = false;
    bool wirelessRemotes = false;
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

// Throws AccountGoneError when the account's row no longer exists, AccountSaveError on any other
// failure.
std::vector<SavedPart> SaveAccount(const AccountSaveInput& input,
                                   const AccountSaveHandlers& handlers);

}  // namespace corvane::app
