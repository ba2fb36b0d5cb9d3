#include "app/accountsave.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/accountbuffers.h"
#include "database/skyra2remotehandler.h"

namespace corvane::app {
namespace {

void Check(bool done, const std::string& what, const char* lastError) {
    if (!done) {
        throw AccountSaveError("The account could not be saved: " + what + " failed (" + lastError +
                               ").");
    }
}

void Exec(sqlite3* connection, const char* sql) {
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw AccountSaveError(std::string("The account could not be saved: ") +
                               sqlite3_errmsg(connection));
    }
}

// Notes in `inserted` each row it stores for the first time (it had no key), so that a rollback
// can take the keys back.
void SaveLocations(const AccountSaveInput& input, database::CAccountConfigHandler& handler,
                   std::vector<AccountConfig*>& inserted) {
    for (AccountConfig& row : *input.locations) {
        // Each row takes the byte of its own address, whatever its place in the list.
        const std::size_t address = std::size_t(row.EEPROM_Address);
        const std::string what = "location " + std::to_string(row.EEPROM_Address);
        Check(row.EEPROM_Address >= 0 && address < input.image->size(), what,
              "outside the panel data");
        SetLocationData(row, (*input.image)[address]);
        // A location of the model's image that the account did not hold yet.
        if (row.Seq == 0) {
            const int64_t seq = handler.Insert(row);
            Check(seq > 0, what, handler.LastError);
            row.Seq = seq;
            inserted.push_back(&row);
            continue;
        }
        Check(handler.Update(row), what, handler.LastError);
    }
}

void SaveDoors(const AccountSaveInput& input, database::CDorvoDoorHandler& handler,
               int64_t accountSeq) {
    for (int32_t d = 0; d < kDoorCount; ++d) {
        auto found = std::find_if(handler.Records.begin(), handler.Records.end(),
                                  [d](const DorvoDoor& door) { return door.DoorNo == d + 1; });
        if (found == handler.Records.end()) {
            DorvoDoor door{};
            door.AccountsSeq = accountSeq;
            ReadDoor(*input.accessBlock, *input.image, d, door);
            door.Seq = handler.Insert(door);
            Check(door.Seq > 0, "door " + std::to_string(d + 1), handler.LastError);
            handler.Records.push_back(door);
            continue;
        }
        ReadDoor(*input.accessBlock, *input.image, d, *found);
        Check(handler.Update(*found), "door " + std::to_string(d + 1), handler.LastError);
    }
}

void SaveLevels(database::CDorvoLevelHandler& handler) {
    // Levels with key -1 are the page's default levels: they live in memory only and are made
    // again from the cards, so they never become rows (a card using one keeps no level key).
    for (const DorvoLevel& level : handler.Records) {
        if (level.Seq != -1) {
            Check(handler.Update(level), "access level", handler.LastError);
        }
    }
}

void SaveCards(const AccountSaveInput& input, const AccountSaveHandlers& handlers,
               int64_t accountSeq) {
    database::CDorvoCardHandler& cards = *handlers.cards;
    if (input.accessBlock == nullptr) {
        for (const DorvoCard& card : cards.Records) {
            Check(cards.Update(card), "card " + std::to_string(card.CardNo), cards.LastError);
        }
        return;
    }
    cards.SelectByAccount(accountSeq);
    // Only the missing slots are added, so no slot exists twice.
    std::vector<DorvoCard> held = cards.Records;
    for (int64_t number = 1; number <= kCardCount; ++number) {
        if (std::none_of(held.begin(), held.end(),
                         [number](const DorvoCard& card) { return card.CardNo == number; })) {
            DorvoCard card{};
            card.AccountsSeq = accountSeq;
            card.CardNo = number;
            Check(cards.Insert(card) > 0, "card " + std::to_string(number), cards.LastError);
        }
    }
    cards.SelectByAccount(accountSeq);
    for (DorvoCard& card : cards.Records) {
        if (card.CardNo < 1 || card.CardNo > kCardCount) {
            continue;
        }
        const int32_t index = int32_t(card.CardNo - 1);
        ReadCard(*input.accessBlock, index, card);
        const int32_t level = handlers.levels->FindByDoorSeq(
            DoorSetText(CardDoorSet(*input.accessBlock, index)).c_str());
        card.DorvoSeq = level < 0 ? -1 : handlers.levels->Records[std::size_t(level)].Seq;
        Check(cards.Update(card), "card " + std::to_string(card.CardNo), cards.LastError);
    }
}

void SaveRemotes(const AccountSaveInput& input, sqlite3* connection, int64_t accountSeq) {
    database::CSkyra2RemoteHandler remotes(connection);
    if (remotes.SelectByAccount(accountSeq) < 1) {
        remotes.InsertDefaults(accountSeq);
        remotes.SelectByAccount(accountSeq);
    }
    for (int32_t slot = 0; slot < kRemoteSlotCount; ++slot) {
        const int32_t hub = slot / 16;
        const int32_t index = slot % 16;
        auto found = std::find_if(remotes.Records.begin(), remotes.Records.end(),
                                  [hub, index](const Skyra2Remote& remote) {
                                      return remote.Hub_No == hub && remote.Remote_Index == index;
                                  });
        Skyra2Remote remote{};
        if (found != remotes.Records.end()) {
            remote = *found;
        }
        remote.Accounts_Seq = accountSeq;
        ReadRemote(*input.remoteBlock, slot, remote);
        const std::string what = "remote " + std::to_string(hub) + "/" + std::to_string(index);
        if (found == remotes.Records.end()) {
            Check(remotes.Insert(remote) > 0, what, remotes.LastError);
        } else {
            Check(remotes.Update(remote), what, remotes.LastError);
        }
    }
}

constexpr char kReplacedText[] =
    "The client database file was replaced since it was opened; nothing was written.";

// The account row is compared three ways: a row that differs from the one read before but that
// the save writes unchanged holds nothing of another's (the send and the wizard of this window
// store the open account's own row).
void CheckStamp(const AccountSaveInput& input, sqlite3* connection, const QByteArray& rowBefore,
                int64_t accountSeq) {
    if (input.stamp == nullptr || input.stamp->Empty() || input.overwriteChanges) {
        return;
    }
    const bool rowChanged = rowBefore != input.stamp->accountRow &&
                            rowBefore != AccountRowDigest(connection, accountSeq);
    if (rowChanged || StoredLocationsDigest(connection, accountSeq) != input.stamp->locations ||
        OtherPageRowsDigest(connection, accountSeq) != input.stamp->otherPageRows) {
        throw AccountChangedError("The account was changed elsewhere since it was opened.");
    }
}

}  // namespace

bool DatabaseFileReplaced(sqlite3* connection) {
    int moved = 0;
    return sqlite3_file_control(connection, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

std::vector<SavedPart> SaveAccount(const AccountSaveInput& input,
                                   const AccountSaveHandlers& handlers) {
    const int64_t accountSeq = input.storedAccount->Seq;
    std::vector<SavedPart> parts;
    // The lists of levels, doors and cards are shared with the plug-in; they take the save's new
    // keys only when the save holds, so a rolled-back row is never taken as stored next time.
    const std::vector<DorvoLevel> levelsBefore = handlers.levels->Records;
    const std::vector<DorvoDoor> doorsBefore = handlers.doors->Records;
    const std::vector<DorvoCard> cardsBefore = handlers.cards->Records;
    std::vector<AccountConfig*> insertedLocations;
    if (DatabaseFileReplaced(handlers.connection)) {
        throw DatabaseReplacedError(kReplacedText);
    }
    // The write lock from the start: no other instance writes between the check and the writes.
    Exec(handlers.connection, "BEGIN IMMEDIATE TRANSACTION;");
    AccountStamp stored;
    try {
        const QByteArray rowBefore = input.stamp != nullptr
                                         ? AccountRowDigest(handlers.connection, accountSeq)
                                         : QByteArray();
        if (!handlers.accounts->Update(*input.storedAccount)) {
            const char* error = handlers.accounts->LastError;
            if (std::strcmp(error, database::kNoRowWithKeyError) == 0) {
                throw AccountGoneError("The account no longer exists in the database.");
            }
            Check(false, "the account", error);
        }
        CheckStamp(input, handlers.connection, rowBefore, accountSeq);
        if (input.image != nullptr) {
            SaveLocations(input, *handlers.locations, insertedLocations);
            parts.push_back(SavedPart::kPanelConfig);
            if (input.accessControl && input.accessBlock != nullptr) {
                SaveDoors(input, *handlers.doors, accountSeq);
                parts.push_back(SavedPart::kDoors);
            }
        }
        if (input.accessControl) {
            SaveLevels(*handlers.levels);
            SaveCards(input, handlers, accountSeq);
            if (input.accessBlock != nullptr) {
                parts.push_back(SavedPart::kCards);
            }
        }
        if (input.wirelessRemotes && input.remoteBlock != nullptr) {
            SaveRemotes(input, handlers.connection, accountSeq);
            parts.push_back(SavedPart::kRemotes);
        }
        if (input.stamp != nullptr) {
            stored = ReadAccountStamp(handlers.connection, accountSeq);
        }
        Exec(handlers.connection, "END TRANSACTION;");
    } catch (...) {
        sqlite3_exec(handlers.connection, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
        handlers.levels->Records = levelsBefore;
        handlers.doors->Records = doorsBefore;
        handlers.cards->Records = cardsBefore;
        for (AccountConfig* row : insertedLocations) {
            row->Seq = 0;
        }
        // The old file still reads; only its writes fail, with a message that does not say why.
        if (DatabaseFileReplaced(handlers.connection)) {
            throw DatabaseReplacedError(kReplacedText);
        }
        throw;
    }
    if (input.stamp != nullptr) {
        *input.stamp = std::move(stored);
    }
    return parts;
}

}  // namespace corvane::app
