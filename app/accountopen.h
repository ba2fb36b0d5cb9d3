// The reads of opening an account, apart from the main window: the chosen account by its key, the
// locations its stored rows lack, and the access-control and remote blocks from the account's rows.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "abi/records.h"
#include "database/accounthandler.h"

namespace corvane::app {

// The account with that key, unscrambled; nothing when there is none.
std::optional<Account> ReadChosenAccount(database::CAccountHandler& accounts, int64_t seq);

// The locations of the account's model image past its highest stored address (`rows`, in address
// order): the rows of the system template of its panel and firmware beyond that address, as rows
// of the account not yet stored (Seq 0) in the form the model's accounts keep. An account made
// from fewer rows (an imported one) then edits and saves its model's whole image, as the plug-in
// shows it. Empty when the rows reach the template's end or there is no system template.
std::vector<AccountConfig> MissingModelLocations(sqlite3* connection, const Account& account,
                                                 const std::vector<AccountConfig>& rows);

// The access-control block of the account from its doors and cards; an account without card rows
// gets the 128 default ones first.
std::vector<uint8_t> ReadAccessBlock(sqlite3* connection, int64_t accountSeq);

// The wireless-remote block of the account from its remote rows. Throws std::invalid_argument for
// a button text that is not a number from 0 to 255.
std::vector<uint8_t> ReadRemoteBlock(sqlite3* connection, int64_t accountSeq);

}  // namespace corvane::app
