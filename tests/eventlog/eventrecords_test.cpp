/*
 * Checks how raw log bytes become an EventLogEntry in three layouts: nine-byte dated panel
 * records, six-byte counter records and ten-byte door access records. For panel records the size
 * passed in picks the layout, and old content of the entry is cleared. A bad date in a panel
 * record is replaced by a fallback, whereas a door record with one throws, apart from a day or
 * month of 0. Door records hold no year, so their decoder also needs the time of the read and
 * works the year out from it.
 */
#include "plugin/eventlog/eventrecords.h"

#include <gtest/gtest.h>

#include "logbytes.h"

using namespace corvane::eventlog;
using namespace corvane::eventlog::testing;

namespace {

DateTime At(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

// The bytes run year counted from 2000, month, day, hour, minute, second, code and the two
// parameters.
TEST(DecodePanelEventRecordTest, DatedRecords) {
    struct Case {
        const char* what;
        Bytes raw;
        DateTime time;
        uint8_t code, paramA, paramB;
    };
    // Fields are corrected one by one: month 13 and days 0 and 32 become 1, while hour 25 and
    // minute or second 60 become 0. A day that passes these range checks but is not in its month,
    // such as 30 February, loses the whole time and shows 2000-01-01 00:00:00. An exact midnight
    // gets one second added, so the all-zero date reads as 2000-01-01 00:00:01.
    const Case cases[] = {
        {"midnight shows as one second past",
         {0, 0, 0, 0, 0, 0, 7, 2, 5},
         At(2000, 1, 1, 0, 0, 1),
         7,
         2,
         5},
        {"plain record", {26, 12, 17, 4, 50, 30, 47, 0, 0}, At(2026, 12, 17, 4, 50, 30), 47, 0, 0},
        // The midnight rule sees hour 25 before it is corrected, so the time stays 00:00:00.
        {"month 13, day 0, hour 25", {5, 13, 0, 25, 0, 0, 13, 0, 0}, At(2005, 1, 1), 13, 0, 0},
        {"minute and second 60", {16, 6, 15, 10, 60, 60, 13, 0, 0}, At(2016, 6, 15, 10), 13, 0, 0},
        {"day 32", {16, 6, 32, 10, 1, 1, 13, 0, 0}, At(2016, 6, 1, 10, 1, 1), 13, 0, 0},
        {"30 February", {16, 2, 30, 10, 20, 30, 13, 0, 0}, At(2000, 1, 1), 13, 0, 0},
        {"29 February of a year without it",
         {15, 2, 29, 1, 2, 3, 13, 0, 0},
         At(2000, 1, 1),
         13,
         0,
         0},
        {"year byte 255",
         {255, 12, 31, 23, 59, 59, 255, 255, 255},
         At(2255, 12, 31, 23, 59, 59),
         255,
         255,
         255},
        {"code 65 stores B first", {16, 1, 1, 1, 0, 0, 65, 3, 1}, At(2016, 1, 1, 1), 65, 1, 3},
        {"code 87 stores B first", {16, 1, 1, 1, 0, 0, 87, 3, 1}, At(2016, 1, 1, 1), 87, 1, 3},
        {"code 66 keeps the order", {16, 1, 1, 1, 0, 0, 66, 3, 1}, At(2016, 1, 1, 1), 66, 3, 1},
    };
    for (const Case& c : cases) {
        EventLogEntry entry;
        // Leftovers from an earlier use, which the decode must clear.
        entry.Description = "stale";
        entry.GapDays = 9;
        DecodePanelEventRecord(entry, c.raw.data(), kPanelEventRecordSize);
        EXPECT_EQ(entry.EventTime, c.time) << c.what;
        EXPECT_EQ(entry.RecordTime, entry.EventTime) << c.what;
        EXPECT_EQ(entry.Code, c.code) << c.what;
        EXPECT_EQ(entry.ParamA, c.paramA) << c.what;
        EXPECT_EQ(entry.ParamB, c.paramB) << c.what;
        EXPECT_EQ(entry.TimePage, 0) << c.what;
        EXPECT_EQ(entry.TimeCounter, 0) << c.what;
        EXPECT_TRUE(entry.Description.empty()) << c.what;
        EXPECT_EQ(entry.GapDays, 0) << c.what;
        EXPECT_EQ(entry.IsAccessRecord, 0) << c.what;
        EXPECT_EQ(entry.DoorInterface, 0) << c.what;
    }
}

TEST(DecodePanelEventRecordTest, CounterRecords) {
    struct Case {
        Bytes raw;
        uint8_t page;
        int32_t counter;
        uint8_t code, paramA, paramB;
        int64_t gap;
    };
    // The first byte is the page and the next two are the counter, high byte first: 0x01, 0x2C is
    // 300. The gap is page x 64800 + counter, so page 2 gives 129600 + 300 = 129900 seconds. The
    // second row holds the largest page and counter.
    const Case cases[] = {
        {{0x02, 0x01, 0x2C, 0x2F, 0x00, 0x00}, 2, 300, 47, 0, 0, 129900},
        {{0xFF, 0xFF, 0xFF, 0x41, 0x03, 0x01}, 255, 65535, 65, 3, 1, 255 * 64800 + 65535},
        {{0x00, 0x00, 0x3C, 0x05, 0x01, 0x07}, 0, 60, 5, 1, 7, 60},
    };
    for (const Case& c : cases) {
        EventLogEntry entry;
        DecodePanelEventRecord(entry, c.raw.data(), kOldPanelEventRecordSize);
        EXPECT_EQ(entry.TimePage, c.page);
        EXPECT_EQ(entry.TimeCounter, c.counter);
        EXPECT_EQ(entry.Code, c.code);
        EXPECT_EQ(entry.ParamA, c.paramA);  // never swapped in counter records
        EXPECT_EQ(entry.ParamB, c.paramB);
        // A counter record has no calendar date, so both times stay zero.
        EXPECT_EQ(entry.EventTime, 0);
        EXPECT_EQ(entry.RecordTime, 0);
        EXPECT_EQ(RawGapSeconds(entry), c.gap);
    }
}

TEST(DecodePanelEventRecordTest, OtherSizesReadNothing) {
    const Bytes raw = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // None of these is six or nine, the two sizes with a layout. The raw data has ten bytes, so
    // the largest size still lies inside it.
    for (int32_t size : {0, 7, 10}) {
        EventLogEntry entry;
        // Preset so that the test can tell a cleared entry from one left untouched.
        entry.Code = 9;
        entry.DoorInterface = 4;
        DecodePanelEventRecord(entry, raw.data(), size);
        EXPECT_EQ(entry.Code, 0) << size;
        EXPECT_EQ(entry.EventTime, 0) << size;
        EXPECT_EQ(entry.DoorInterface, 0) << size;
    }
}

TEST(AccessRecordYearTest, LatestYearWhoseDayIsNotInTheFuture) {
    struct Case {
        const char* what;
        int32_t month, day;
        DateTime readAt;
        int32_t year;
    };
    // Read on 17 December 2026, a record of the 18th would be in the future and falls back to
    // 2025. 29 February also skips the years without that day: read in December 2026 it belongs to
    // 2024, and read on 28 February 2024 it belongs to 2020.
    const Case cases[] = {
        {"the day of the read", 12, 17, At(2026, 12, 17, 4, 50), 2026},
        {"the day after the read", 12, 18, At(2026, 12, 17, 4, 50), 2025},
        {"early in the year", 1, 1, At(2026, 12, 17), 2026},
        {"December read in January", 12, 31, At(2027, 1, 2), 2026},
        {"leap day read in a later year", 2, 29, At(2026, 12, 17), 2024},
        {"leap day read the day before", 2, 29, At(2024, 2, 28), 2020},
        {"leap day read on the day", 2, 29, At(2024, 2, 29), 2024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessRecordYear(c.month, c.day, c.readAt), c.year) << c.what;
    }
    // 31 April and month 13 exist in no year, so going back year by year could not find them and
    // the call has to throw.
    EXPECT_THROW(AccessRecordYear(4, 31, At(2026, 12, 17)), DateTimeConversionError);
    EXPECT_THROW(AccessRecordYear(13, 1, At(2026, 12, 17)), DateTimeConversionError);
}

TEST(DecodeDoorAccessRecordTest, Records) {
    const DateTime readAt = At(2026, 12, 17, 4, 50);
    struct Case {
        const char* what;
        Bytes raw;
        DateTime time;
        uint8_t code;
        uint32_t card;
    };
    // The bytes run second, minute, hour, day, month, code and a four-byte card number. The
    // largest-card row is dated 23:59:59 on the day of the read, later than the read at 04:50, and
    // still gets 2026, because the day alone decides the year.
    const Case cases[] = {
        {"midnight shows as one second past",
         {0, 0, 0, 1, 1, 5, 0, 0, 1, 0},
         At(2026, 1, 1, 0, 0, 1),
         5,
         256},
        {"day and month 0 read as 1",
         {0, 0, 0, 0, 0, 5, 0, 0, 1, 0},
         At(2026, 1, 1, 0, 0, 1),
         5,
         256},
        {"day 0 of April", {10, 20, 8, 0, 4, 17, 0, 0, 0, 7}, At(2026, 4, 1, 8, 20, 10), 17, 7},
        {"largest card",
         {59, 59, 23, 17, 12, 19, 0xFF, 0xFF, 0xFF, 0xFF},
         At(2026, 12, 17, 23, 59, 59),
         19,
         4294967295u},
        {"card bytes most significant first",
         {1, 2, 3, 18, 12, 0, 0x12, 0x34, 0x56, 0x78},
         At(2025, 12, 18, 3, 2, 1),
         0,
         0x12345678u},
    };
    for (const Case& c : cases) {
        EventLogEntry entry;
        DecodeDoorAccessRecord(entry, 3, c.raw.data(), readAt);
        EXPECT_EQ(entry.EventTime, c.time) << c.what;
        // Unlike a dated panel record, an access record leaves RecordTime at zero.
        EXPECT_EQ(entry.RecordTime, 0) << c.what;
        EXPECT_EQ(entry.Code, c.code) << c.what;
        EXPECT_EQ(entry.CardNumber, c.card) << c.what;
        EXPECT_EQ(entry.DoorInterface, 3) << c.what;
        EXPECT_EQ(entry.IsAccessRecord, 1) << c.what;
        EXPECT_EQ(entry.ParamA, 0) << c.what;
        EXPECT_EQ(entry.ParamB, 0) << c.what;
    }
}

TEST(DecodeDoorAccessRecordTest, LeapDayOfTheReadYear) {
    EventLogEntry entry;
    // The arguments of Access are month, day, hour, minute, second and code, so this is 29
    // February at noon.
    const Bytes raw = Access(2, 29, 12, 0, 0, 0);
    DecodeDoorAccessRecord(entry, 1, raw.data(), At(2016, 3, 1));
    EXPECT_EQ(entry.EventTime, At(2016, 2, 29, 12));
}

TEST(DecodeDoorAccessRecordTest, TimesOutsideTheCalendarFail) {
    const DateTime readAt = At(2026, 12, 17);
    // 31 April is within the field ranges but not in the calendar; the other rows each have one
    // field just past its range. The panel decoder would put 1 or 0 in such a field and go on.
    const Bytes bad[] = {
        Access(4, 31, 1, 0, 0, 0), Access(13, 1, 1, 0, 0, 0), Access(1, 32, 1, 0, 0, 0),
        Access(1, 1, 24, 0, 0, 0), Access(1, 1, 1, 60, 0, 0), Access(1, 1, 1, 0, 60, 0),
    };
    for (const Bytes& raw : bad) {
        EventLogEntry entry;
        EXPECT_THROW(DecodeDoorAccessRecord(entry, 1, raw.data(), readAt), DateTimeConversionError);
    }
}

}  // namespace
