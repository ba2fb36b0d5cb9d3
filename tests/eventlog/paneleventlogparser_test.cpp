#include "plugin/eventlog/paneleventlogparser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "logbytes.h"
#include "plugin/builds/versionrules.h"
#include "plugin/eventlog/eventtableselection.h"

using namespace corvane::eventlog;
using namespace corvane::eventlog::testing;

namespace {

constexpr double kMillisecond = 1.0 / 86400000.0;
constexpr uint8_t kZoneViolate = 5;
constexpr uint8_t kAcFail = 13;
constexpr uint8_t kAcRestore = 24;
constexpr uint8_t kClose = 0;
constexpr uint8_t kOpen = 2;
constexpr uint8_t kCancel = 3;
constexpr uint8_t kPowerUp = 47;
constexpr uint8_t kWrap = 64;
constexpr uint8_t kTimeStamp = 78;
constexpr int64_t kWrapSecondsByHand = 192LL * 24 * 3600;
// An empty slot as a panel leaves it: every byte set.
const Bytes kErased(6, 0xFF);

DateTime At(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

const DateTime kDownload = At(2026, 12, 17, 4, 50, 0);

class PanelEventLogParserTest : public ::testing::Test {
protected:
    PanelEventLogParserTest() {
        SelectEventTables(tables_, corvane::plugin::EventTableLayers("2.80"));
    }

    // Parses `log` as the viewer does: 1000 records, the buffer zero-filled (or erased) beyond.
    std::vector<EventLogEntry> Resolve(const Bytes& log, int32_t recordSize, uint8_t fill = 0,
                                       int32_t records = 1000) {
        const Bytes buffer = Padded(log, static_cast<std::size_t>(records) * recordSize, fill);
        PanelEventLogParser parser(records, buffer, tables_.CodeNames, tables_.ArmMethodNames,
                                   recordSize, kDownload);
        std::vector<EventLogEntry> resolved;
        parser.ResolveEventTimes(resolved);
        return resolved;
    }

    EventTables tables_;
};

TEST_F(PanelEventLogParserTest, EmptyLogs) {
    // A counter log whose newest record is empty has nothing to show.
    EXPECT_TRUE(Resolve(Join({kErased, Counter(60, kAcFail)}), 6, 0xFF).empty());

    // A dated log keeps every record; none of them is shown.
    const std::vector<EventLogEntry> dated = Resolve(Bytes(9000, 0xFF), 9);
    ASSERT_EQ(dated.size(), 1000u);
    EXPECT_EQ(dated[999].Description, "NO EVENT");
    std::vector<EventLogEntry> shown = {EventLogEntry{}};
    CopyNonEmptyEntries(dated, shown);
    EXPECT_TRUE(shown.empty());
}

TEST_F(PanelEventLogParserTest, GapsChainBackFromTheDownload) {
    const Bytes log = Join({Counter(60, kAcFail), Counter(120, kAcRestore),
                            Counter(180, kZoneViolate, 0, 4), Counter(240, kClose)});
    const std::vector<EventLogEntry> resolved = Resolve(log, 6, 0xFF);
    ASSERT_EQ(resolved.size(), 4u);  // the first empty record ends the log
    const DateTime expected[] = {kDownload, At(2026, 12, 17, 4, 49, 0), At(2026, 12, 17, 4, 47, 0),
                                 At(2026, 12, 17, 4, 44, 0)};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(resolved[i].EventTime, expected[i], kMillisecond) << i;
        EXPECT_FALSE(resolved[i].TimeUnknown) << i;
    }
    EXPECT_EQ(resolved[2].DateText, "17/12/2026");
    EXPECT_EQ(resolved[2].TimeText, "04:47:00");
    EXPECT_EQ(resolved[2].Description, "ZONE VIOLATE - ZONE NUM");
    EXPECT_EQ(resolved[2].PartitionText, "1");
    EXPECT_EQ(resolved[2].ExtraText, "5");
}

// Times worked out by hand: a wrap between the download and the newest POWER UP puts everything
// older than it 192 days back; the events before that POWER UP have no date until the user gives
// one of them its time.
TEST_F(PanelEventLogParserTest, PowerUpWrapAndTimeSetting) {
    const Bytes log = Join({
        Counter(600, kZoneViolate),  // 0: 17/12/2026 04:50:00, the download
        Counter(100, kWrap),         // 1: 04:40:00; counts 192 days, not its 100 s
        Counter(3600, kAcFail),      // 2: 08/06/2026 04:40:00
        Counter(7200, kPowerUp),     // 3: 08/06/2026 03:40:00
        Counter(60, kAcRestore),     // 4: unknown, 3 min after the POWER UP at 6
        Counter(120, kClose),        // 5: unknown, 2 min after it
        Counter(500, kPowerUp),      // 6
        Counter(30, kOpen),          // 7: unknown, 30 s after the oldest event
        Counter(45, kCancel),        // 8: the oldest event
    });
    std::vector<EventLogEntry> resolved = Resolve(log, 6, 0xFF);
    ASSERT_EQ(resolved.size(), 1000u);  // once the chain is broken every record is listed

    const DateTime known[] = {kDownload, At(2026, 12, 17, 4, 40), At(2026, 6, 8, 4, 40),
                              At(2026, 6, 8, 3, 40)};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(resolved[i].TimeUnknown) << i;
        EXPECT_NEAR(resolved[i].EventTime, known[i], kMillisecond) << i;
    }
    EXPECT_EQ(resolved[2].DateText, "08/06/2026");
    EXPECT_EQ(resolved[2].TimeText, "04:40:00");
    EXPECT_EQ(resolved[1].Description, "192 DAYS PASSED");

    struct Relative {
        std::size_t index;
        const char* date;
    };
    const Relative relative[] = {{4, "0 d 00:03:00 "}, {5, "0 d 00:02:00 "}, {6, "0 d 00:00:00 "},
                                 {7, "0 d 00:00:30 "}, {8, "0 d 00:00:00 "}, {9, "unknown"},
                                 {999, "unknown"}};
    for (const Relative& r : relative) {
        EXPECT_TRUE(resolved[r.index].TimeUnknown) << r.index;
        EXPECT_EQ(resolved[r.index].DateText, r.date) << r.index;
        EXPECT_EQ(resolved[r.index].TimeText, "unknown") << r.index;
    }

    // The user knows that entry 5 happened at 10:00 on 1 June.
    const ChangedEntries changed = SetCounterEventTime(5, At(2026, 6, 1, 10, 0, 0), resolved);
    EXPECT_EQ(changed.First, 4u);
    EXPECT_EQ(changed.Last, 6u);
    EXPECT_NEAR(resolved[4].EventTime, At(2026, 6, 1, 10, 1, 0), kMillisecond);
    EXPECT_NEAR(resolved[6].EventTime, At(2026, 6, 1, 9, 58, 0), kMillisecond);
    EXPECT_NEAR(resolved[3].EventTime, At(2026, 6, 8, 3, 40), kMillisecond);
}

TEST_F(PanelEventLogParserTest, TimesSinceTheOlderPowerUp) {
    const Bytes log = Join({
        Counter(10, kAcFail),
        Counter(10, kAcFail),
        Counter(10, kPowerUp),
        Counter(100, kAcFail),
        Counter(200, kAcFail),
        Counter(300, kAcFail),
        Counter(10, kPowerUp),
        Counter(10, kAcFail),
        Counter(10, kAcFail),
    });
    const std::vector<EventLogEntry> resolved = Resolve(log, 6, 0xFF);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(resolved[i].TimeUnknown) << i;
    }
    const std::pair<std::size_t, const char*> dates[] = {
        {3, "0 d 00:10:00 "}, {4, "0 d 00:08:20 "}, {5, "0 d 00:05:00 "}};
    for (const auto& [index, date] : dates) {
        EXPECT_TRUE(resolved[index].TimeUnknown) << index;
        EXPECT_EQ(resolved[index].DateText, date) << index;
        EXPECT_EQ(resolved[index].TimeText, "unknown") << index;
    }
    EXPECT_DOUBLE_EQ(resolved[5].RecordTime, 300 / 86400.0);
    EXPECT_DOUBLE_EQ(resolved[4].GapDays, 200 / 86400.0);
}

TEST_F(PanelEventLogParserTest, WrapInsideAPowerUpPeriod) {
    const Bytes log = Join({
        Counter(10, kAcFail),
        Counter(10, kPowerUp),
        Counter(60, kAcFail),   // 2: 192 days and 2 minutes after the POWER UP at 5
        Counter(100, kWrap),    // 3: the wrap counts 192 days, not its 100 s
        Counter(60, kAcFail),   // 4
        Counter(10, kPowerUp),  // 5
        Counter(10, kAcFail),
    });
    std::vector<EventLogEntry> resolved = Resolve(log, 6, 0xFF);
    EXPECT_EQ(resolved[2].DateText, "192 d 00:02:00 ");
    EXPECT_EQ(resolved[3].DateText, "192 d 00:01:00 ");
    EXPECT_EQ(resolved[4].DateText, "0 d 00:01:00 ");

    // Setting a time on one side of the wrap puts the other side 192 days away, as shown.
    const DateTime when = At(2026, 1, 1, 12, 0, 0);
    const ChangedEntries changed = SetCounterEventTime(4, when, resolved);
    EXPECT_EQ(changed.First, 2u);
    EXPECT_EQ(changed.Last, 5u);
    EXPECT_NEAR(resolved[3].EventTime, AddSeconds(when, kWrapSecondsByHand), kMillisecond);
    EXPECT_NEAR(resolved[2].EventTime, AddSeconds(when, kWrapSecondsByHand + 60), kMillisecond);
    EXPECT_NEAR(resolved[5].EventTime, AddSeconds(when, -60), kMillisecond);
}

TEST_F(PanelEventLogParserTest, ErasedRecordsAfterTheOldestEventAddNoTime) {
    // With no older POWER UP the times count from the oldest event, not from the erased slots.
    const Bytes log = Join({Counter(10, kPowerUp), Counter(30, kAcFail), Counter(45, kAcFail)});
    const std::vector<EventLogEntry> resolved = Resolve(log, 6, 0xFF);
    EXPECT_EQ(resolved[1].DateText, "0 d 00:00:30 ");
    EXPECT_EQ(resolved[2].DateText, "0 d 00:00:00 ");
    EXPECT_EQ(resolved[3].DateText, "unknown");
    EXPECT_EQ(resolved[3].Description, "NO EVENT");
}

TEST_F(PanelEventLogParserTest, LongGapsAreSummedWithoutOverflow) {
    // 1000 records each 255 pages and 65535 s apart: 999 gaps of 16,589,535 s in all.
    Bytes log;
    for (int i = 0; i < 1000; ++i) {
        const Bytes record = {0xFF, 0xFF, 0xFF, kAcFail, 0, 0};
        log.insert(log.end(), record.begin(), record.end());
    }
    const std::vector<EventLogEntry> resolved = Resolve(log, 6);
    ASSERT_EQ(resolved.size(), 1000u);
    const int64_t gap = 255 * 64800 + 65535;
    EXPECT_NEAR(resolved[999].EventTime, AddSeconds(kDownload, -999 * gap), kMillisecond);
    EXPECT_LT(resolved[999].EventTime, resolved[998].EventTime);
}

TEST_F(PanelEventLogParserTest, PowerUpAsTheOldestEntry) {
    // The newest and the oldest record are POWER UPs and no slot is left over.
    const Bytes log = Join({Counter(10, kPowerUp), Counter(20, kAcFail), Counter(30, kPowerUp)});
    const std::vector<EventLogEntry> resolved = Resolve(log, 6, 0xFF, 3);
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved[1].DateText, "0 d 00:00:20 ");
    EXPECT_EQ(resolved[2].DateText, "0 d 00:00:00 ");

    const std::vector<EventLogEntry> chained =
        Resolve(Join({Counter(10, kAcFail), Counter(20, kPowerUp)}), 6, 0xFF);
    ASSERT_EQ(chained.size(), 2u);
    EXPECT_FALSE(chained[1].TimeUnknown);
}

TEST_F(PanelEventLogParserTest, ShortBufferGivesItsWholeRecords) {
    const Bytes buffer = Join({Dated(26, 1, 1, 1, 0, 0, kAcFail), {1, 2, 3}});
    PanelEventLogParser parser(1000, buffer, tables_.CodeNames, tables_.ArmMethodNames, 9,
                               kDownload);
    EXPECT_EQ(parser.Entries().size(), 1u);
}

// A dated log: one event an hour, newest first, a TIME STAMP at 2 and a POWER UP at 8.
class SetEventTimeTest : public PanelEventLogParserTest {
protected:
    SetEventTimeTest() {
        Bytes log;
        for (uint8_t i = 0; i < 10; ++i) {
            const uint8_t code = i == 2 ? kTimeStamp : i == 8 ? kPowerUp : kAcFail;
            const Bytes record = Dated(26, 12, 17, static_cast<uint8_t>(20 - i), 0, 0, code);
            log.insert(log.end(), record.begin(), record.end());
        }
        entries_ = Resolve(log, 9, 0, 10);
        before_ = entries_;
    }

    void ExpectShifted(std::size_t first, std::size_t last, double days) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const double shift = i >= first && i <= last ? days : 0;
            EXPECT_NEAR(entries_[i].EventTime, before_[i].EventTime + shift, kMillisecond) << i;
        }
    }

    std::vector<EventLogEntry> entries_;
    std::vector<EventLogEntry> before_;
};

TEST_F(SetEventTimeTest, NeighboursMoveUpToTimeStampAndPowerUp) {
    const double hour = 1.0 / 24;
    struct Case {
        std::size_t index;
        std::size_t first, last;
    };
    const Case cases[] = {
        {5, 3, 7},             // stops below the TIME STAMP and above the older POWER UP
        {8, 8, 9},             // a chosen POWER UP moves no newer event
        {7, 3, 7}, {1, 0, 1},  // reaches the newest entry
        {9, 8, 9},             // the newer POWER UP moves with the oldest entry and ends the walk
    };
    for (const Case& c : cases) {
        entries_ = before_;
        const ChangedEntries changed =
            SetEventTime(c.index, entries_, before_[c.index].EventTime + hour);
        EXPECT_EQ(changed.First, c.first) << c.index;
        EXPECT_EQ(changed.Last, c.last) << c.index;
        ExpectShifted(c.first, c.last, hour);
    }
}

TEST_F(SetEventTimeTest, ATimeStampCannotBeSet) {
    try {
        SetEventTime(2, entries_, kDownload);
        FAIL() << "no failure";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(),
                     "You cannot specify a date/time at the selected event - the event is a "
                     "timestamp.");
    }
    ExpectShifted(0, 0, 0);
    EXPECT_THROW(SetEventTime(10, entries_, kDownload), std::out_of_range);
}

TEST(SetCounterEventTimeTest, RebuildsThePowerUpPeriodFromTheGaps) {
    std::vector<EventLogEntry> entries(10);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Code = i == 2 || i == 7 ? kPowerUp : kAcFail;
        entries[i].GapDays = static_cast<double>(i + 1) / 24;  // i + 1 hours
        entries[i].EventTime = 100;
    }
    const ChangedEntries changed = SetCounterEventTime(4, 500, entries);
    EXPECT_EQ(changed.First, 3u);
    EXPECT_EQ(changed.Last, 7u);
    EXPECT_DOUBLE_EQ(entries[2].EventTime, 100);
    EXPECT_DOUBLE_EQ(entries[3].EventTime, 500 + 4.0 / 24);
    EXPECT_DOUBLE_EQ(entries[5].EventTime, 500 - 5.0 / 24);
    EXPECT_DOUBLE_EQ(entries[7].EventTime, 500 - (5.0 + 6 + 7) / 24);
    EXPECT_DOUBLE_EQ(entries[8].EventTime, 100);

    // A chosen POWER UP changes nothing older.
    const ChangedEntries powerUp = SetCounterEventTime(7, 600, entries);
    EXPECT_EQ(powerUp.First, 3u);
    EXPECT_EQ(powerUp.Last, 7u);
    EXPECT_THROW(SetCounterEventTime(10, 600, entries), std::out_of_range);
}

}  // namespace
