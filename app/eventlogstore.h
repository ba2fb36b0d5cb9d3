// The host's side of the event-log window's storing: the panel events of the shared list become
// the account's stored panel events, and door events read from the panel are stored once while
// the list is refilled with the account's stored door events. Every write runs in one
// transaction that commits only when each row was written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "database/eventloghandler.h"

namespace corvane::app {

struct StoreOutcome {
    bool ok = true;
    std::string error;  // the engine's text when !ok; nothing was changed then
};

// Replaces the account's stored "PANEL" events by the "PANEL" records of handler.Records, in
// list order. A list without panel records changes nothing (stored events are never dropped for
// a list that has none to put in their place).
StoreOutcome StorePanelEvents(database::CEventLogHandler& handler, int64_t accountSeq);

// Takes the records of handler.Records aside, refills the list with the account's stored door
// events of the chosen door interfaces (door 1 first; none chosen loads nothing) and then stores
// the records taken aside that the account has not stored yet. A record counts as stored when a
// row of the account holds the same values in every column but the key; each stored row answers
// for one record, so repeated events of one read are all kept. On failure the list still holds
// the loaded events and no record was stored.
StoreOutcome LoadDoorEvents(database::CEventLogHandler& handler, int64_t accountSeq,
                            const std::array<bool, 8>& doors);

}  // namespace corvane::app
