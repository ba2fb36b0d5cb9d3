// What happened at a simulated panel's site over eight weeks: a fixed list, so every run plays the
// same log. Users arm and disarm morning and evening, alarms go off and restore, the mains and the
// battery fail and come back, the installer calls, doors are used and once in a while forced.
// Each model writes the list in its own record form (historylog.h).
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::panelsim {

enum class Happening {
    PowerUp,
    ArmAway,
    AutoArm,
    ArmStay,
    Disarm,
    Cancel,
    ZoneAlarm,
    ZoneRestore,
    ZoneBypass,
    ZoneTamper,
    ZoneTamperRestore,
    MainsFail,
    MainsRestore,
    BatteryLow,
    BatteryRestore,
    BoxTamper,
    BoxTamperRestore,
    LineFail,
    LineRestore,
    TestCall,
    InstallerMode,
    Download,
    Panic,
    Fire,
    KeypadTamper,
    KeypadTamperRestore,
    ForcedDoor,
};

struct SiteEvent {
    int64_t second = 0;  // since the history's start
    Happening what = Happening::PowerUp;
    int partition = 0;  // 0-based
    int number = 0;     // user, zone or door interface, 0-based
};

// A door interface's transaction: an access event code of the door interfaces and a card.
struct DoorEvent {
    int64_t second = 0;
    int door = 0;  // 0-based
    uint8_t code = 0;
    uint32_t card = 0;
};

struct SiteHistory {
    std::vector<SiteEvent> events;      // oldest first
    std::vector<DoorEvent> doorEvents;  // oldest first
};

// The history's first day (a Monday), as the panels' clocks count it.
inline constexpr int kHistoryYear = 2025;
inline constexpr int kHistoryMonth = 11;
inline constexpr int kHistoryDay = 3;
inline constexpr int kHistoryDays = 56;

const SiteHistory& TheSiteHistory();

}  // namespace corvane::panelsim
