#include "tests/panelsim/historylog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "tests/panelsim/textframe.h"

namespace corvane::panelsim {

namespace {

struct PanelRecord {
    uint8_t code = 0;
    uint8_t paramA = 0;  // partition
    uint8_t paramB = 0;  // user, zone or device
};

struct M35xRecord {
    uint8_t value = 0;
    uint8_t code = 0;
};

constexpr uint8_t kAutoArmMethod = 133;
constexpr uint8_t kKeypadBusAddress = 30;
constexpr uint8_t kEmpty = 0xFF;

constexpr uint8_t kM35xRollOver = 101;
constexpr uint8_t kM35xExtended = 250;
constexpr int kM35xPeriodMinutes = 240;
constexpr int kM350FirstLogLocation = 65;
constexpr int kM350LogRecords = 190;  // locations 65-254, two records each
constexpr int kM355FirstLogByte = 130;
constexpr int kM355LogRecords = (kM355Bytes - kM355FirstLogByte) / 2;

struct CalendarTime {
    int year, month, day, hour, minute, second;
};

CalendarTime CalendarOf(int64_t second) {
    using namespace std::chrono;
    const sys_days start =
        year_month_day{year{kHistoryYear}, month{kHistoryMonth}, day{kHistoryDay}};
    const auto moment = sys_seconds(start) + seconds(second);
    const auto date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss time{moment - date};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(unsigned(ymd.month())),
            static_cast<int>(unsigned(ymd.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

uint8_t Byte(int value) {
    return static_cast<uint8_t>(value);
}

// The V-family and M360 event codes; nullopt for what the firmware does not log.
std::optional<PanelRecord> VFamilyRecord(const SiteEvent& e, const LogFacts& facts) {
    const uint8_t part = Byte(e.partition);
    const uint8_t number = Byte(e.number);
    using H = Happening;
    switch (e.what) {
        case H::PowerUp:
            return PanelRecord{47};
        case H::ArmAway:
            return PanelRecord{0, part, number};
        case H::AutoArm:
            return PanelRecord{0, part, kAutoArmMethod};
        case H::ArmStay:
            return PanelRecord{1, part, number};
        case H::Disarm:
            return PanelRecord{2, part, number};
        case H::Cancel:
            return PanelRecord{3, part, number};
        case H::ZoneAlarm:
            return PanelRecord{5, part, number};
        case H::ZoneRestore:
            return PanelRecord{6, part, number};
        case H::ZoneBypass:
            return PanelRecord{7, part, number};
        case H::ZoneTamper:
            return PanelRecord{9, part, number};
        case H::ZoneTamperRestore:
            return PanelRecord{10, part, number};
        case H::MainsFail:
            return PanelRecord{13};
        case H::MainsRestore:
            return PanelRecord{24};
        case H::BatteryLow:
            return PanelRecord{17};
        case H::BatteryRestore:
            return PanelRecord{28};
        case H::BoxTamper:
            return PanelRecord{20};
        case H::BoxTamperRestore:
            return PanelRecord{31};
        case H::LineFail:
            return PanelRecord{14};
        case H::LineRestore:
            return PanelRecord{25};
        case H::TestCall:
            return PanelRecord{36};
        case H::InstallerMode:
            return PanelRecord{45};
        case H::Download:
            return PanelRecord{37};
        case H::Panic:
            return PanelRecord{39, part, number};
        case H::Fire:
            return facts.fireAlarmEvent ? PanelRecord{95, 0, number} : PanelRecord{40};
        case H::KeypadTamper:
            return PanelRecord{21, 0, kKeypadBusAddress};
        case H::KeypadTamperRestore:
            return PanelRecord{32, 0, kKeypadBusAddress};
        case H::ForcedDoor:
            if (facts.forcedDoorEvent) {
                return PanelRecord{90, part, number};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// The M350 and M355 event codes: zones 1-8 and users 1-15 counted into the code.
std::optional<uint8_t> M35xCode(const SiteEvent& e) {
    const int zone = e.number % 8;
    const int user = e.number % 15;
    using H = Happening;
    switch (e.what) {
        case H::PowerUp:
            return 103;
        case H::ArmAway:
            return Byte(31 + user);
        case H::AutoArm:
            return 46;
        case H::ArmStay:
            return Byte(51 + user);
        case H::Disarm:
            return Byte(71 + user);
        case H::Cancel:
            return Byte(211 + user);
        case H::ZoneAlarm:
            return Byte(1 + zone);
        case H::ZoneRestore:
            return Byte(231 + zone);
        case H::ZoneBypass:
            return Byte(241 + zone);
        case H::ZoneTamper:
            return Byte(11 + zone);
        case H::MainsFail:
            return 105;
        case H::MainsRestore:
            return 106;
        case H::BatteryLow:
            return 104;
        case H::BatteryRestore:
            return 98;
        case H::BoxTamper:
            return 99;
        case H::LineFail:
            return 107;
        case H::LineRestore:
            return 108;
        case H::TestCall:
            return 97;
        case H::InstallerMode:
            return 111;
        case H::Download:
            return 112;
        case H::Panic:
            return 91;
        case H::Fire:
            return 93;
        case H::KeypadTamper:
            return 96;
        case H::ZoneTamperRestore:
        case H::BoxTamperRestore:
        case H::KeypadTamperRestore:
        case H::ForcedDoor:
            return std::nullopt;
    }
    return std::nullopt;
}

bool IsM35xArming(const SiteEvent& e) {
    return e.what == Happening::ArmAway || e.what == Happening::AutoArm ||
           e.what == Happening::ArmStay;
}

// Newest first, at most `capacity` of them.
std::vector<std::pair<int64_t, PanelRecord>> NewestPanelRecords(const SiteHistory& history,
                                                                const LogFacts& facts,
                                                                std::size_t capacity) {
    std::vector<std::pair<int64_t, PanelRecord>> records;
    for (auto e = history.events.rbegin(); e != history.events.rend() && records.size() < capacity;
         ++e) {
        if (const auto record = VFamilyRecord(*e, facts)) {
            records.emplace_back(e->second, *record);
        }
    }
    return records;
}

void WriteDatedLog(PanelState& state, const LogFacts& facts, const SiteHistory& history) {
    state.eventLog.assign(static_cast<std::size_t>(kEventLogRecords * 9), kEmpty);
    std::size_t at = 0;
    for (const auto& [second, r] : NewestPanelRecords(history, facts, kEventLogRecords)) {
        const CalendarTime t = CalendarOf(second);
        const std::array<uint8_t, 9> bytes = {
            Byte(t.year - 2000), Byte(t.month), Byte(t.day), Byte(t.hour), Byte(t.minute),
            Byte(t.second),      r.code,        r.paramA,    r.paramB};
        std::copy(bytes.begin(), bytes.end(), state.eventLog.begin() + static_cast<long>(at));
        at += bytes.size();
    }
}

// Each record holds the time since the next older event: whole 18-hour pages and the seconds
// beyond them.
void WriteCounterLog(PanelState& state, const LogFacts& facts, const SiteHistory& history) {
    constexpr int64_t kPageSeconds = 64800;
    state.eventLog.assign(static_cast<std::size_t>(kEventLogRecords * 6), kEmpty);
    const auto records = NewestPanelRecords(history, facts, kEventLogRecords);
    std::size_t at = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int64_t gap = i + 1 < records.size() ? records[i].first - records[i + 1].first : 0;
        const auto counter = static_cast<uint16_t>(gap % kPageSeconds);
        const PanelRecord& r = records[i].second;
        const std::array<uint8_t, 6> bytes = {Byte(static_cast<int>(gap / kPageSeconds)),
                                              Byte(counter >> 8),
                                              Byte(counter & 0xFF),
                                              r.code,
                                              r.paramA,
                                              r.paramB};
        std::copy(bytes.begin(), bytes.end(), state.eventLog.begin() + static_cast<long>(at));
        at += bytes.size();
    }
}

// The M350 and M355 keep no clock in their log: each record holds the minutes into the current
// 4-hour period, counted from power-up, and a roll-over record counts the periods that passed
// since the record before it (its value + 1). A zone mask record goes before an arming with zones
// bypassed.
std::vector<M35xRecord> M35xRecords(const SiteHistory& history) {
    std::vector<M35xRecord> records;
    int64_t periodStart = 0;
    uint8_t bypassed = 0;
    for (const SiteEvent& e : history.events) {
        const auto code = M35xCode(e);
        if (!code) {
            continue;
        }
        const int64_t minute = e.second / 60;
        if (e.what == Happening::PowerUp) {
            periodStart = minute;
        }
        while (minute >= periodStart + kM35xPeriodMinutes) {
            periodStart += kM35xPeriodMinutes;
            if (!records.empty() && records.back().code == kM35xRollOver &&
                records.back().value < 0xFF) {
                ++records.back().value;
            } else {
                records.push_back({0, kM35xRollOver});
            }
        }
        if (e.what == Happening::ZoneBypass) {
            bypassed |= static_cast<uint8_t>(1u << (e.number % 8));
        }
        if (IsM35xArming(e) && bypassed != 0) {
            records.push_back({bypassed, kM35xExtended});
            bypassed = 0;
        }
        records.push_back({Byte(static_cast<int>(minute - periodStart)), *code});
    }
    return records;
}

// The ring: records written one after the other, wrapping, with the write position marked by a
// record of two zero bytes; slots never written hold 0xFF.
std::vector<M35xRecord> M35xRing(const SiteHistory& history, int slots) {
    std::vector<M35xRecord> ring(static_cast<std::size_t>(slots), M35xRecord{kEmpty, kEmpty});
    const std::vector<M35xRecord> records = M35xRecords(history);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ring[i % ring.size()] = records[i];
    }
    ring[records.size() % ring.size()] = {0, 0};
    return ring;
}

void WriteDoorLogs(PanelState& state, const SiteHistory& history) {
    for (const DoorEvent& e : history.doorEvents) {
        const CalendarTime t = CalendarOf(e.second);
        const std::array<uint8_t, kDoorLogRecordSize> bytes = {
            Byte(t.second),     Byte(t.minute),     Byte(t.hour),
            Byte(t.day),        Byte(t.month),      e.code,
            Byte(e.card >> 24), Byte(e.card >> 16), Byte(e.card >> 8),
            Byte(e.card & 0xFF)};
        auto& log = state.doors[static_cast<std::size_t>(e.door)].transactions;
        log.insert(log.end(), bytes.begin(), bytes.end());
    }
}

}  // namespace

void WriteHistoryLog(PanelState& state, const LogFacts& facts, const SiteHistory& history) {
    switch (facts.form) {
        case LogForm::Dated:
            WriteDatedLog(state, facts, history);
            break;
        case LogForm::Counter:
            WriteCounterLog(state, facts, history);
            break;
        case LogForm::M350Locations: {
            // One record a location, its four characters the code's two hexadecimal digits and
            // then the value's.
            const auto ring = M35xRing(history, kM350LogRecords);
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const std::string text = HexText(ring[i].code, 2) + HexText(ring[i].value, 2);
                std::copy_n(text.begin(), 4, state.locations[kM350FirstLogLocation + i].begin());
            }
            break;
        }
        case LogForm::M355Memory: {
            const auto ring = M35xRing(history, kM355LogRecords);
            for (std::size_t i = 0; i < ring.size(); ++i) {
                state.m355Memory[kM355FirstLogByte + 2 * i] = ring[i].value;
                state.m355Memory[kM355FirstLogByte + 2 * i + 1] = ring[i].code;
            }
            break;
        }
    }
    if (facts.doorLogs) {
        WriteDoorLogs(state, history);
    }
}

}  // namespace corvane::panelsim
