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
constexpr int kM350LogRecords = 190;  // locations 65-254, one record each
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

// What the V-family and M360 records carry besides their code.
enum class Carries {
    Nothing,
    PartitionAndNumber,  // partition in parameter A, user, zone or door in parameter B
    Number,              // user, zone or device in parameter B
    AutoArmMethod,       // partition, and the automatic arming in parameter B
    KeypadAddress,       // the keypad's bus address in parameter B
};

// Which firmware logs a row's code.
enum class Logged { Always, WithFireAlarm, WithoutFireAlarm, WithForcedDoor };

// An M350 or M355 code counts the zone (1-8) or user (1-15) into the code.
enum class Counts { Nothing, Zone, User };

constexpr int kNotLogged = -1;

struct HappeningCodes {
    Happening what;
    int vFamily;  // kNotLogged: the V family and M360 do not log it
    Carries carries;
    Logged logged;
    int m35x;  // kNotLogged: the M350 and M355 do not log it
    Counts counts;
};

// The event codes of each model family for what happened; the first row whose firmware logs it
// holds.
constexpr HappeningCodes kHappeningCodes[] = {
    {Happening::PowerUp, 47, Carries::Nothing, Logged::Always, 103, Counts::Nothing},
    {Happening::ArmAway, 0, Carries::PartitionAndNumber, Logged::Always, 31, Counts::User},
    {Happening::AutoArm, 0, Carries::AutoArmMethod, Logged::Always, 46, Counts::Nothing},
    {Happening::ArmStay, 1, Carries::PartitionAndNumber, Logged::Always, 51, Counts::User},
    {Happening::Disarm, 2, Carries::PartitionAndNumber, Logged::Always, 71, Counts::User},
    {Happening::Cancel, 3, Carries::PartitionAndNumber, Logged::Always, 211, Counts::User},
    {Happening::ZoneAlarm, 5, Carries::PartitionAndNumber, Logged::Always, 1, Counts::Zone},
    {Happening::ZoneRestore, 6, Carries::PartitionAndNumber, Logged::Always, 231, Counts::Zone},
    {Happening::ZoneBypass, 7, Carries::PartitionAndNumber, Logged::Always, 241, Counts::Zone},
    {Happening::ZoneTamper, 9, Carries::PartitionAndNumber, Logged::Always, 11, Counts::Zone},
    {Happening::ZoneTamperRestore, 10, Carries::PartitionAndNumber, Logged::Always, kNotLogged,
     Counts::Nothing},
    {Happening::MainsFail, 13, Carries::Nothing, Logged::Always, 105, Counts::Nothing},
    {Happening::MainsRestore, 24, Carries::Nothing, Logged::Always, 106, Counts::Nothing},
    {Happening::BatteryLow, 17, Carries::Nothing, Logged::Always, 104, Counts::Nothing},
    {Happening::BatteryRestore, 28, Carries::Nothing, Logged::Always, 98, Counts::Nothing},
    {Happening::BoxTamper, 20, Carries::Nothing, Logged::Always, 99, Counts::Nothing},
    {Happening::BoxTamperRestore, 31, Carries::Nothing, Logged::Always, kNotLogged,
     Counts::Nothing},
    {Happening::LineFail, 14, Carries::Nothing, Logged::Always, 107, Counts::Nothing},
    {Happening::LineRestore, 25, Carries::Nothing, Logged::Always, 108, Counts::Nothing},
    {Happening::TestCall, 36, Carries::Nothing, Logged::Always, 97, Counts::Nothing},
    {Happening::InstallerMode, 45, Carries::Nothing, Logged::Always, 111, Counts::Nothing},
    {Happening::Download, 37, Carries::Nothing, Logged::Always, 112, Counts::Nothing},
    {Happening::Panic, 39, Carries::PartitionAndNumber, Logged::Always, 91, Counts::Nothing},
    {Happening::Fire, 95, Carries::Number, Logged::WithFireAlarm, 93, Counts::Nothing},
    {Happening::Fire, 40, Carries::Nothing, Logged::WithoutFireAlarm, 93, Counts::Nothing},
    {Happening::KeypadTamper, 21, Carries::KeypadAddress, Logged::Always, 96, Counts::Nothing},
    {Happening::KeypadTamperRestore, 32, Carries::KeypadAddress, Logged::Always, kNotLogged,
     Counts::Nothing},
    {Happening::ForcedDoor, 90, Carries::PartitionAndNumber, Logged::WithForcedDoor, kNotLogged,
     Counts::Nothing},
};

bool FirmwareLogs(Logged logged, const LogFacts& facts) {
    switch (logged) {
        case Logged::Always:
            return true;
        case Logged::WithFireAlarm:
            return facts.fireAlarmEvent;
        case Logged::WithoutFireAlarm:
            return !facts.fireAlarmEvent;
        case Logged::WithForcedDoor:
            return facts.forcedDoorEvent;
    }
    return false;
}

const HappeningCodes* CodesOf(Happening what, const LogFacts& facts) {
    for (const HappeningCodes& row : kHappeningCodes) {
        if (row.what == what && FirmwareLogs(row.logged, facts)) {
            return &row;
        }
    }
    return nullptr;
}

// The V-family and M360 record; nullopt for what the firmware does not log.
std::optional<PanelRecord> VFamilyRecord(const SiteEvent& e, const LogFacts& facts) {
    const HappeningCodes* row = CodesOf(e.what, facts);
    if (row == nullptr || row->vFamily == kNotLogged) {
        return std::nullopt;
    }
    PanelRecord record{Byte(row->vFamily)};
    switch (row->carries) {
        case Carries::Nothing:
            break;
        case Carries::PartitionAndNumber:
            record.paramA = Byte(e.partition);
            record.paramB = Byte(e.number);
            break;
        case Carries::Number:
            record.paramB = Byte(e.number);
            break;
        case Carries::AutoArmMethod:
            record.paramA = Byte(e.partition);
            record.paramB = kAutoArmMethod;
            break;
        case Carries::KeypadAddress:
            record.paramB = kKeypadBusAddress;
            break;
    }
    return record;
}

// The M350 and M355 code; nullopt for what they do not log.
std::optional<uint8_t> M35xCode(const SiteEvent& e) {
    const HappeningCodes* row = CodesOf(e.what, LogFacts{});
    if (row == nullptr || row->m35x == kNotLogged) {
        return std::nullopt;
    }
    switch (row->counts) {
        case Counts::Nothing:
            return Byte(row->m35x);
        case Counts::Zone:
            return Byte(row->m35x + e.number % 8);
        case Counts::User:
            return Byte(row->m35x + e.number % 15);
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
