#include "app/accountopen.h"

#include "app/accountbuffers.h"
#include "common/security/basicencrypt.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/skyra2remotehandler.h"

namespace corvane::app {

std::optional<Account> ReadChosenAccount(database::CAccountHandler& accounts, int64_t seq) {
    if (accounts.SelectBySeq(seq) < 1) {
        return std::nullopt;
    }
    Account account = accounts.Records.front();
    security::UnscrambleAccount(account);
    return account;
}

std::vector<uint8_t> ReadAccessBlock(sqlite3* connection, int64_t accountSeq) {
    database::CDorvoDoorHandler doors(connection);
    database::CDorvoCardHandler cards(connection);
    database::CDorvoLevelHandler levels(connection);
    doors.SelectByAccount(accountSeq);
    if (cards.SelectByAccount(accountSeq) < 1) {
        cards.CreateDefaultCards(accountSeq);
        cards.SelectByAccount(accountSeq);
    }
    // The account's levels once, instead of one lookup per card.
    levels.SelectByAccount(accountSeq);
    return BuildAccessBlock(cards.Records, CardDoorSets(cards.Records, levels.Records),
                            doors.Records);
}

std::vector<uint8_t> ReadRemoteBlock(sqlite3* connection, int64_t accountSeq) {
    database::CSkyra2RemoteHandler remotes(connection);
    remotes.SelectByAccount(accountSeq);
    return BuildRemoteBlock(remotes.Records);
}

}  // namespace corvane::app
