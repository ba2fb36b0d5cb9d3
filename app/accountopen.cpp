/*
 * Gathers from the client database what an account needs when it is opened. The account row comes
 * first, since its panel key and firmware select the system template from which
 * MissingModelLocations extends the stored rows. The two block readers need just the connection
 * and the account's key: they load rows through handlers and leave the byte layout to the
 * builders. ReadAccessBlock can also write, because an account without cards gets its default ones
 * stored on the way.
 */
#include "app/accountopen.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "app/accountbuffers.h"
#include "app/accountwriter.h"
#include "common/security/basicencrypt.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/panelhandler.h"
#include "database/qfieldtext.h"
#include "database/skyra2remotehandler.h"
#include "database/sqlitestatement.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"

namespace corvane::app {

std::optional<Account> ReadChosenAccount(database::CAccountHandler& accounts, int64_t seq) {
    if (accounts.SelectBySeq(seq) < 1) {
        return std::nullopt;
    }
    // Unscrambling works on a copy, so the record left in the handler keeps its stored form.
    Account account = accounts.Records.front();
    security::UnscrambleAccount(account);
    return account;
}

std::vector<AccountConfig> MissingModelLocations(sqlite3* connection, const Account& account,
                                                 const std::vector<AccountConfig>& rows) {
    // Relies on `rows` being in address order, as the last one is taken for the highest. With no
    // rows, -1 lets address 0 count as missing too. Gaps below the highest address are not filled:
    // rows 0, 1 and 5 give 5, so the result starts at 6 or later.
    const int32_t highest = rows.empty() ? -1 : rows.back().EEPROM_Address;
    database::CPanelHandler panels(connection);
    if (panels.SelectBySeq(account.Panels_Seq) < 1) {
        return {};
    }
    const Panel& panel = panels.Records.front();
    database::CTemplateHandler templates(connection);
    const int64_t model =
        SystemTemplateSeq(templates, account.Panels_Seq, database::FieldQString(account.Firmware));
    if (model == 0) {
        return {};
    }
    // Most accounts are whole: their rows are not read twice to find it out.
    database::Statement last(connection,
                             "SELECT MAX(Number) FROM TemplateData WHERE Templates_Seq = ?");
    last.BindInt64(1, model);
    // MAX over no rows still returns one row, holding NULL, so a template without data ends here
    // as well.
    if (last.Step() != SQLITE_ROW || last.IsNull(0) || last.ColumnInt64(0) <= highest) {
        return {};
    }
    database::CTemplateDataHandler data(connection);
    data.SelectByTemplate(model);
    std::vector<TemplateData> beyond;
    std::copy_if(data.Records.begin(), data.Records.end(), std::back_inserter(beyond),
                 [highest](const TemplateData& row) { return row.Number > highest; });
    // Sorted here so that the result continues `rows` in address order, whatever order the handler
    // read the template in.
    std::sort(beyond.begin(), beyond.end(),
              [](const TemplateData& a, const TemplateData& b) { return a.Number < b.Number; });
    // The length is bounded by the array, since a name that fills it may have no terminator.
    const char type =
        LocationTypeFor(std::string(panel.Name, strnlen(panel.Name, sizeof panel.Name)));
    std::vector<AccountConfig> missing;
    missing.reserve(beyond.size());
    for (const TemplateData& source : beyond) {
        // Zeroed, so Seq stays 0, which SaveLocations takes as the sign to insert the row instead
        // of updating it.
        AccountConfig row{};
        row.Accounts_Seq = account.Seq;
        row.EEPROM_Address = source.Number;
        std::memcpy(row.Data, source.Data, sizeof row.Data);
        row.Type[0] = type;
        missing.push_back(row);
    }
    return missing;
}

std::vector<uint8_t> ReadAccessBlock(sqlite3* connection, int64_t accountSeq) {
    database::CDorvoDoorHandler doors(connection);
    database::CDorvoCardHandler cards(connection);
    database::CDorvoLevelHandler levels(connection);
    doors.SelectByAccount(accountSeq);
    if (cards.SelectByAccount(accountSeq) < 1) {
        cards.CreateDefaultCards(accountSeq);
        // Read again so that the block is built from the cards as stored, with their keys.
        cards.SelectByAccount(accountSeq);
    }
    // The account's levels once, instead of one lookup per card.
    levels.SelectByAccount(accountSeq);
    return BuildAccessBlock(cards.Records, CardDoorSets(cards.Records, levels.Records),
                            doors.Records);
}

std::vector<uint8_t> ReadRemoteBlock(sqlite3* connection, int64_t accountSeq) {
    database::CSkyra2RemoteHandler remotes(connection);
    // No defaults are made here, unlike for cards: an account without remotes passes an empty list
    // on, and SaveRemotes adds the default rows later.
    remotes.SelectByAccount(accountSeq);
    return BuildRemoteBlock(remotes.Records);
}

}  // namespace corvane::app
