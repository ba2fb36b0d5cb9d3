#include "tests/panelsim/eventhistory.h"

#include <algorithm>

namespace corvane::panelsim {

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Access event codes of the door interfaces.
constexpr uint8_t kPermitted = 0;
constexpr uint8_t kDeniedArmed = 3;
constexpr uint8_t kUnknownCard = 16;
constexpr uint8_t kExitButton = 17;
constexpr uint8_t kDoorForced = 19;
constexpr uint8_t kDoorLeftOpen = 20;

constexpr uint32_t kStaffCards[] = {10041, 10042, 10057, 10063};
constexpr uint32_t kDeliveryCard = 20318;
constexpr uint32_t kStrangeCard = 77713;

// A fixed sequence standing in for the site's whims: the same on every run and every platform.
class Whims {
public:
    int Below(int bound) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(bound));
    }

private:
    uint32_t state_ = 20251103u;
};

class HistoryWriter {
public:
    explicit HistoryWriter(SiteHistory& history) : history_(history) {}

    void At(int day, int64_t timeOfDay, Happening what, int number = 0, int partition = 0) {
        history_.events.push_back({day * kDay + timeOfDay + Seconds(), what, partition, number});
    }
    void Door(int day, int64_t timeOfDay, int door, uint8_t code, uint32_t card = 0) {
        history_.doorEvents.push_back({day * kDay + timeOfDay + Seconds(), door, code, card});
    }
    Whims& Whim() { return whims_; }

private:
    int64_t Seconds() { return whims_.Below(60); }

    SiteHistory& history_;
    Whims whims_;
};

int64_t Clock(int hour, int minute) {
    return hour * kHour + minute * kMinute;
}

// An ordinary day: disarmed in the morning, armed when the staff leave at night; at the weekend
// later and shorter. Users 1-4 take turns; some mornings a zone is bypassed before arming.
void WriteDay(HistoryWriter& w, int day) {
    const bool weekend = day % 7 >= 5;
    const int opener = w.Whim().Below(4);
    const int closer = w.Whim().Below(4);
    const int64_t open = weekend ? Clock(9, 40) + w.Whim().Below(50) * kMinute
                                 : Clock(7, 25) + w.Whim().Below(40) * kMinute;
    w.At(day, open, Happening::Disarm, opener);
    if (!weekend) {
        for (int staff = 0; staff < 3; ++staff) {
            const int card = (opener + staff) % 4;
            w.Door(day, open + (2 + staff * 9 + w.Whim().Below(8)) * kMinute, 0, kPermitted,
                   kStaffCards[card]);
        }
        w.Door(day, Clock(11, 5) + w.Whim().Below(90) * kMinute, 1, kPermitted, kDeliveryCard);
        w.Door(day, Clock(16, 50) + w.Whim().Below(30) * kMinute, 0, kExitButton);
    }
    if (day % 10 == 3) {
        w.Door(day, Clock(13, 12), 1, kUnknownCard, kStrangeCard);
    }
    if (day % 8 == 5) {
        w.Door(day, Clock(12, 30), 1, kDoorLeftOpen);
    }
    const int64_t close = weekend ? Clock(13, 10) + w.Whim().Below(120) * kMinute
                                  : Clock(17, 35) + w.Whim().Below(55) * kMinute;
    if (day % 9 == 4) {
        w.At(day, close - 2 * kMinute, Happening::ZoneBypass, 5);
    }
    // One evening a week the panel arms itself when nobody did; on Fridays the caretaker stays
    // in the flat upstairs.
    if (day % 7 == 3) {
        w.At(day, Clock(19, 0), Happening::AutoArm);
    } else if (day % 7 == 4) {
        w.At(day, close, Happening::ArmStay, closer);
    } else {
        w.At(day, close, Happening::ArmAway, closer);
    }
    // The cleaner (user 5) comes on Tuesday and Thursday evenings.
    if (day % 7 == 1 || day % 7 == 3) {
        const int64_t arrive = Clock(19, 45) + w.Whim().Below(20) * kMinute;
        w.At(day, arrive, Happening::Disarm, 4);
        w.At(day, arrive + (55 + w.Whim().Below(20)) * kMinute, Happening::ArmAway, 4);
    }
    if (day % 13 == 2) {
        w.Door(day, Clock(21, 40), 0, kDeniedArmed, kStaffCards[closer]);
    }
}

// The unusual days, each on its own date and time. A forced door is also in that door
// interface's log.
struct Incident {
    int day;
    int hour;
    int minute;
    Happening what;
    int number = 0;
};

constexpr Incident kIncidents[] = {
    {5, 13, 12, Happening::MainsFail},       {5, 15, 47, Happening::MainsRestore},
    {9, 2, 26, Happening::ForcedDoor, 1},    {9, 2, 27, Happening::ZoneAlarm, 2},
    {9, 2, 30, Happening::ZoneRestore, 2},   {12, 4, 10, Happening::BatteryLow},
    {13, 4, 32, Happening::BatteryRestore},  {17, 15, 58, Happening::InstallerMode},
    {17, 16, 5, Happening::BoxTamper},       {17, 16, 21, Happening::BoxTamperRestore},
    {17, 16, 30, Happening::Download},       {20, 10, 48, Happening::ZoneAlarm, 6},
    {20, 10, 51, Happening::ZoneRestore, 6}, {23, 2, 14, Happening::LineFail},
    {23, 6, 40, Happening::LineRestore},     {29, 19, 43, Happening::Panic, 1},
    {29, 19, 45, Happening::Cancel, 1},      {31, 2, 28, Happening::ForcedDoor, 1},
    {31, 2, 29, Happening::ZoneAlarm, 2},    {31, 2, 32, Happening::ZoneRestore, 2},
    {34, 14, 3, Happening::ZoneTamper, 3},   {34, 14, 26, Happening::ZoneTamperRestore, 3},
    {38, 11, 19, Happening::KeypadTamper},   {38, 11, 20, Happening::KeypadTamperRestore},
    {44, 22, 51, Happening::Fire, 7},        {44, 23, 5, Happening::Cancel, 0},
    {47, 2, 24, Happening::ForcedDoor, 1},   {47, 2, 25, Happening::ZoneAlarm, 2},
    {47, 2, 28, Happening::ZoneRestore, 2},  {50, 8, 55, Happening::ZoneAlarm, 0},
    {50, 8, 56, Happening::ZoneRestore, 0},
};

void WriteIncidents(HistoryWriter& w, int day) {
    for (const Incident& incident : kIncidents) {
        if (incident.day != day) {
            continue;
        }
        const int64_t time = Clock(incident.hour, incident.minute);
        w.At(day, time, incident.what, incident.number);
        if (incident.what == Happening::ForcedDoor) {
            w.Door(day, time, incident.number, kDoorForced);
        }
    }
}

SiteHistory BuildSiteHistory() {
    SiteHistory history;
    HistoryWriter w(history);
    w.At(0, Clock(7, 2), Happening::PowerUp);
    for (int day = 0; day < kHistoryDays; ++day) {
        // The weekly test call, early on Mondays.
        if (day % 7 == 0 && day > 0) {
            w.At(day, Clock(3, 0), Happening::TestCall);
        }
        WriteDay(w, day);
        WriteIncidents(w, day);
    }
    // The installer's call that reads the log, the panel's newest event.
    w.At(kHistoryDays - 1, Clock(23, 50), Happening::Download);
    const auto older = [](const auto& a, const auto& b) { return a.second < b.second; };
    std::stable_sort(history.events.begin(), history.events.end(), older);
    std::stable_sort(history.doorEvents.begin(), history.doorEvents.end(), older);
    return history;
}

}  // namespace

const SiteHistory& TheSiteHistory() {
    static const SiteHistory history = BuildSiteHistory();
    return history;
}

}  // namespace corvane::panelsim
