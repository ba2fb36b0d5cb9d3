// The site's history (eventhistory.h) as a panel's log holds it, in the model's record form: dated
// 9-byte records (V family from firmware 2.30, M360), 6-byte records carrying the gap to the older
// event (older V-family firmware), or 2-byte records of a value and a code with 4-hour roll-over
// records for the time (M350 locations 65-254, M355 memory bytes 130-511). Panels with door
// interfaces also keep each door's transactions.
#pragma once

#include "tests/panelsim/eventhistory.h"
#include "tests/panelsim/panelstate.h"

namespace corvane::panelsim {

enum class LogForm { Dated, Counter, M350Locations, M355Memory };

struct LogFacts {
    LogForm form = LogForm::Dated;
    bool forcedDoorEvent = false;  // the firmware logs "FORCED DOOR" (code 90)
    bool fireAlarmEvent = false;   // the firmware logs "FIRE ALARM" (code 95) for a fire zone
    bool doorLogs = false;         // door interfaces keep transaction logs
};

// Writes `history` into the panel's log (and door logs), newest events kept where the log is full.
void WriteHistoryLog(PanelState& state, const LogFacts& facts, const SiteHistory& history);

}  // namespace corvane::panelsim
