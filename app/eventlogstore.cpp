/*
 * Turns the shared event list into stored rows, either by replacing the account's panel events or
 * by adding those read events that have no stored counterpart. Both paths decide what to write
 * first, return early when that is nothing, and pass the writes to InTransaction as a function
 * whose false result undoes them all.
 */
#include "app/eventlogstore.h"

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace corvane::app {
namespace {

// Stops at the first zero or at the end of the array, so a completely filled field without a
// terminator is not read past its end.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

// Every column but the key: what makes two rows the same event.
using EventKey = std::tuple<int64_t, std::string, std::string, int32_t, std::string, std::string,
                            std::string, std::string, int32_t, std::string>;

EventKey KeyOf(const EventLog& e) {
    return {e.Accounts_Seq,    Field(e.DateTime),         Field(e.EventType),
            e.EventCode,       Field(e.EventDescription), Field(e.Reserve1),
            Field(e.Reserve2), Field(e.Reserve3),         e.DoorInterface,
            Field(e.DorvoCard)};
}

bool IsPanelEvent(const EventLog& e) {
    return Field(e.EventType) == database::kPanelEventType;
}

// Runs `rows` inside one transaction; commits only when every row was written.
template <typename Rows>
StoreOutcome InTransaction(database::CEventLogHandler& handler, Rows rows) {
    if (handler.BeginTransaction() != SQLITE_OK) {
        return {false, sqlite3_errmsg(handler.Database)};
    }
    if (!rows()) {
        // The text is copied before the rollback, which could replace it.
        StoreOutcome failed{false, handler.LastError};
        handler.RollbackTransaction();
        return failed;
    }
    // A failed commit can leave the transaction open, so it is rolled back here as well.
    if (handler.EndTransaction() != SQLITE_OK) {
        StoreOutcome failed{false, sqlite3_errmsg(handler.Database)};
        handler.RollbackTransaction();
        return failed;
    }
    return {};
}

}  // namespace

StoreOutcome StorePanelEvents(database::CEventLogHandler& handler, int64_t accountSeq) {
    std::vector<EventLog> panel;
    for (const EventLog& e : handler.Records) {
        if (IsPanelEvent(e)) {
            panel.push_back(e);
        }
    }
    if (panel.empty()) {
        return {};
    }
    return InTransaction(handler, [&] {
        // The delete shares the transaction with the inserts, so a failed insert brings the old
        // rows back.
        if (!handler.DeleteByAccountAndType(database::kPanelEventType, accountSeq)) {
            return false;
        }
        for (const EventLog& e : panel) {
            if (handler.Insert(e) == 0) {
                return false;
            }
        }
        return true;
    });
}

StoreOutcome LoadDoorEvents(database::CEventLogHandler& handler, int64_t accountSeq,
                            const std::array<bool, 8>& doors) {
    // A real copy, since the refill below replaces Records; the pointers in fresh refer to it
    // until the transaction ends.
    const std::vector<EventLog> listed = handler.Records;

    // What the account holds already, read apart so the list is left to the door load.
    database::CEventLogHandler stored(handler.Database);
    stored.SelectByAccount(accountSeq);
    std::map<EventKey, int> storedCount;
    for (const EventLog& e : stored.Records) {
        ++storedCount[KeyOf(e)];
    }

    // The refill comes before the inserts, so events stored by this call are not in the list it
    // leaves behind.
    handler.Clear();
    handler.SelectDoorEvents(accountSeq, doors[0], doors[1], doors[2], doors[3], doors[4], doors[5],
                             doors[6], doors[7]);

    std::vector<const EventLog*> fresh;
    for (const EventLog& e : listed) {
        const auto found = storedCount.find(KeyOf(e));
        if (found != storedCount.end() && found->second > 0) {
            // Uses up one stored row per match: with two equal rows stored and three listed, two
            // match and the third is fresh.
            --found->second;
        } else {
            fresh.push_back(&e);
        }
    }
    if (fresh.empty()) {
        return {};
    }
    return InTransaction(handler, [&] {
        for (const EventLog* e : fresh) {
            if (handler.Insert(*e) == 0) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace corvane::app
