// The M350 log decoder against the decoding vectors: rotation, reading, the minute passes, the
// anchoring at the download time, the texts and the manual shift of a power-up segment.
#include "plugin/eventlog/eventlogprocessorm350.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plugin/eventlog/m350eventtexts.h"

using namespace corvane::eventlog;

namespace {

using Bytes = std::vector<uint8_t>;

// Adds the day count and the day fraction, so leaving out the time means midnight.
DateTime At(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

// Every vector is downloaded at 12:00:30, so the newest event shows 12:00.
const DateTime kDownload = At(2024, 5, 10, 12, 0, 30);

// Cuts the seconds off after decoding and does not round them: 12:00:30 prints as 12:00.
std::string Minute(DateTime value) {
    const CivilDateTime c = DecodeDateTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.Year, c.Month, c.Day, c.Hour,
                  c.Minute);
    return text;
}

// "<Id> <Code> <Time to the minute> <Text>", oldest first.
std::vector<std::string> Listing(const EventLogProcessorM350& p, bool display = false) {
    // The same line format serves both time fields, so Time and DisplayTime can be compared with
    // one expected list.
    std::vector<std::string> lines;
    for (const EventLogEntryM350& e : p.Events()) {
        lines.push_back(std::to_string(e.Id) + " " + std::to_string(e.Code) + " " +
                        Minute(display ? e.DisplayTime : e.Time) + " " + e.Text);
    }
    return lines;
}

// One log with its expected outcome. A record is two bytes, a value and then its code, and the
// records run from oldest to newest once the 0, 0 marker stands at the end. The Id counts back
// from the last record, so a marker shows as Id 0 and the newest event before it as Id 1.
struct Vector {
    const char* name;
    Bytes log;
    Bytes rotated;  // the buffer after the parse; empty: as it was
    std::vector<std::string> events;
};

// Times are measured back from the newest event, which gets 12:00. In V1 the roll-over value 2
// adds (2 + 1) x 240 = 720 minutes, so the disarming stands at 725 and the arming at 10; the 715
// minutes between them give 00:05. In V2 the time change at 50 lines up with the 7 of the record
// after it, so both show 12:00, and the arming at 20 lies 30 minutes earlier. The value of an
// extended record is a bit mask: in V6 the 5 has bits 0 and 2 set, which names zones 1 and 3.
const std::vector<Vector> kVectors = {
    {"V1 roll-over adds (value + 1) x 240 minutes to the later events",
     {10, 31, 2, 101, 5, 71, 0, 0},
     {},
     {"3 31 2024-05-10 00:05 User1 Armed Event", "2 101 1899-12-30 00:00 4-Hour Roll Over Event",
      "1 71 2024-05-10 12:00 User1 Disarmed Event", "0 0 2024-05-09 23:55 -- Event Code: 0 --"}},
    {"V2 a time change moves the events before it",
     {20, 31, 50, 114, 7, 71, 0, 0},
     {},
     {"3 31 2024-05-10 11:30 User1 Armed Event", "2 114 2024-05-10 12:00 System Time Changed Event",
      "1 71 2024-05-10 12:00 User1 Disarmed Event", "0 0 2024-05-10 11:53 -- Event Code: 0 --"}},
    {"V3 events before the power-up count from the zero date-time",
     {30, 31, 3, 103, 9, 71, 0, 0},
     {},
     {"3 31 1899-12-30 00:30 User1 Armed Event", "2 103 2024-05-10 11:54 System Power-up Event",
      "1 71 2024-05-10 12:00 User1 Disarmed Event", "0 0 2024-05-10 11:51 -- Event Code: 0 --"}},
    {"V4 the marker moves to the end and an empty slot ends the reading",
     {10, 31, 0, 0, 255, 255, 255, 255},
     {255, 255, 255, 255, 10, 31, 0, 0},
     {"1 31 2024-05-10 12:00 User1 Armed Event", "0 0 2024-05-10 11:50 -- Event Code: 0 --"}},
    // The older segment's time-change offset stays in that segment; carried on to the third
    // element from the end it would put the arming (code 32) at 11:52, before its own power-up.
    {"V5 a time change in an older segment leaves the newest segment alone",
     {10, 31, 20, 114, 15, 71, 3, 103, 5, 32, 8, 72, 0, 0},
     {},
     {"6 31 1899-12-30 00:10 User1 Armed Event", "5 114 1899-12-30 00:20 System Time Changed Event",
      "4 71 1899-12-30 00:20 User1 Disarmed Event", "3 103 2024-05-10 11:55 System Power-up Event",
      "2 32 2024-05-10 11:57 User2 Armed Event", "1 72 2024-05-10 12:00 User2 Disarmed Event",
      "0 0 2024-05-10 11:52 -- Event Code: 0 --"}},
    {"V6 an extended record names the zones of the user event after it",
     {3, 71, 5, 250, 4, 32, 0, 0},
     {},
     {"3 71 2024-05-10 11:59 User1 Disarmed Event", "2 250 1899-12-30 00:00 Extended Event",
      "1 32 2024-05-10 12:00 User2 Armed Event (Bypassed:  1 3)",
      "0 0 2024-05-10 11:56 -- Event Code: 0 --"}},
    {"V7 a roll-over inside an older segment",
     {5, 31, 1, 101, 6, 71, 2, 103, 4, 32, 0, 0},
     {},
     {"5 31 1899-12-30 00:05 User1 Armed Event", "4 101 1899-12-30 00:00 4-Hour Roll Over Event",
      "3 71 1899-12-30 08:06 User1 Disarmed Event", "2 103 2024-05-10 11:58 System Power-up Event",
      "1 32 2024-05-10 12:00 User2 Armed Event", "0 0 2024-05-10 11:56 -- Event Code: 0 --"}},
    {"V9 the ring as the panel wrote it, marker first",
     {0, 0, 3, 31, 10, 71},
     {3, 31, 10, 71, 0, 0},
     {"2 31 2024-05-10 11:53 User1 Armed Event", "1 71 2024-05-10 12:00 User1 Disarmed Event",
      "0 0 2024-05-10 11:50 -- Event Code: 0 --"}},
    {"V10 an extended record after a time change",
     {10, 31, 50, 114, 3, 250, 7, 71, 0, 0},
     {},
     {"4 31 2024-05-10 11:16 User1 Armed Event", "3 114 2024-05-10 11:56 System Time Changed Event",
      "2 250 1899-12-30 00:00 Extended Event",
      "1 71 2024-05-10 12:00 User1 Disarmed Event (Bypassed:  1 2)",
      "0 0 2024-05-10 11:53 -- Event Code: 0 --"}},
    {"V11 without a marker the last record plays its part",
     {10, 31, 5, 71},
     {},
     {"1 31 2024-05-10 12:00 User1 Armed Event", "0 71 2024-05-10 11:55 User1 Disarmed Event"}},
    {"V12 two power-ups",
     {40, 31, 2, 103, 30, 32, 5, 103, 10, 71, 0, 0},
     {},
     {"5 31 1899-12-30 00:40 User1 Armed Event", "4 103 1899-12-30 00:02 System Power-up Event",
      "3 32 1899-12-30 00:30 User2 Armed Event", "2 103 2024-05-10 11:55 System Power-up Event",
      "1 71 2024-05-10 12:00 User1 Disarmed Event", "0 0 2024-05-10 11:50 -- Event Code: 0 --"}},
    {"zero bytes at offsets 1 and 2 are no marker",
     {5, 0, 0, 31, 7, 71},
     {},
     {"2 0 2024-05-10 12:05 -- Event Code: 0 --", "1 31 2024-05-10 12:00 User1 Armed Event",
      "0 71 2024-05-10 12:07 User1 Disarmed Event"}},
    {"a single record is the newest event",
     {5, 31},
     {},
     {"0 31 2024-05-10 12:00 User1 Armed Event"}},
    {"code 67 reads as a power-up but splits no segment",
     {30, 31, 3, 67, 9, 71, 0, 0},
     {},
     {"3 31 2024-05-10 12:21 User1 Armed Event", "2 67 2024-05-10 11:54 System Power-up Event",
      "1 71 2024-05-10 12:00 User1 Disarmed Event", "0 0 2024-05-10 11:51 -- Event Code: 0 --"}},
    {"an extended record without set bits, and one naming zone 8",
     {0, 250, 9, 31, 128, 250, 9, 51, 0, 0},
     {},
     {"4 250 1899-12-30 00:00 Extended Event", "3 31 2024-05-10 12:00 User1 Armed Event",
      "2 250 1899-12-30 00:00 Extended Event",
      "1 51 2024-05-10 12:00 User1 Stay-Armed Event (Bypassed:  8)",
      "0 0 2024-05-10 11:51 -- Event Code: 0 --"}},
};

// When a log has power-ups with code 103, the records from the newest one on are tied to the
// download time and older ones count from the zero date-time. In V5 the newest power-up at 3 is
// five minutes before the disarming at 8, hence 11:55. In its older part the time change at 20
// lines up with the 15 after it, so that disarming shows 15 + 5 = 20 minutes past zero. In V7 the
// roll-over value 1 turns 6 into 6 + 480 = 486 minutes, which is 08:06.
TEST(EventLogProcessorM350Test, DecodingVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.name);
        // The parse may rotate the buffer in place, so it gets a copy and the table stays as
        // written.
        Bytes buffer = v.log;
        EventLogProcessorM350 p;
        ASSERT_EQ(p.ParseEventLogM350(buffer, kDownload), 1);
        EXPECT_EQ(Listing(p), v.events);
        EXPECT_EQ(Listing(p, true), v.events) << "the display times start as the times";
        // V4 and V9 give a rotated buffer; for the other vectors the bytes must come back
        // unchanged.
        EXPECT_EQ(buffer, v.rotated.empty() ? v.log : v.rotated);
        EXPECT_EQ(p.DownloadTime(), kDownload);
    }
}

TEST(EventLogProcessorM350Test, RefusesAnOddLengthAndReadsEmptyRings) {
    EventLogProcessorM350 p;
    // Parsed first, so that the refused call below has an earlier result it could damage.
    Bytes first = {10, 31, 5, 71, 0, 0};
    ASSERT_EQ(p.ParseEventLogM350(first, kDownload), 1);
    const std::vector<std::string> before = Listing(p);

    // The marker stands in front, so a rotation done before the length check would show in the
    // bytes. The different date would likewise show in DownloadTime.
    Bytes odd = {0, 0, 10, 31, 5};
    EXPECT_EQ(p.ParseEventLogM350(odd, At(2025, 1, 1)), 0);
    EXPECT_EQ(odd, (Bytes{0, 0, 10, 31, 5}));
    EXPECT_EQ(Listing(p), before);
    EXPECT_EQ(p.DownloadTime(), kDownload);

    // Taken by value because the parse needs a buffer it can change. In the second ring the last
    // record has code 255; reading starts at the end and stops there at once, so the record before
    // it is not reached. Both count as a successful parse with no events.
    for (Bytes empty : {Bytes{}, Bytes{10, 31, 5, 255}}) {
        EXPECT_EQ(p.ParseEventLogM350(empty, kDownload), 1);
        EXPECT_EQ(p.EventCount(), 0);
    }
}

TEST(EventLogProcessorM350Test, ShiftsOnePowerUpSegmentUntilTheNextParse) {
    EventLogProcessorM350 p;
    Bytes v7 = {5, 31, 1, 101, 6, 71, 2, 103, 4, 32, 0, 0};
    ASSERT_EQ(p.ParseEventLogM350(v7, kDownload), 1);
    // Positions count from the oldest event, unlike the Ids: the power-up has Id 2 but is at
    // position 3 of the six records.
    EXPECT_EQ(p.NewestPowerUp(), 3);
    const std::vector<std::string> rebuilt = Listing(p);

    // 12:00:30 lies after the power-up at 11:58 that follows this segment. The call answers -1 and
    // moves nothing.
    EXPECT_EQ(p.ShiftEventTimes(0, kDownload), -1);
    EXPECT_EQ(Listing(p, true), rebuilt);

    // The arming moves from 00:05 to 08:00, and the disarming at 08:06 keeps its distance of 8
    // hours and 1 minute, so it lands on 16:01. The roll-over keeps the zero date-time.
    EXPECT_EQ(p.ShiftEventTimes(0, At(2024, 5, 9, 8, 0)), 1);
    EXPECT_EQ(Listing(p, true),
              (std::vector<std::string>{"5 31 2024-05-09 08:00 User1 Armed Event",
                                        "4 101 1899-12-30 00:00 4-Hour Roll Over Event",
                                        "3 71 2024-05-09 16:01 User1 Disarmed Event",
                                        "2 103 2024-05-10 11:58 System Power-up Event",
                                        "1 32 2024-05-10 12:00 User2 Armed Event",
                                        "0 0 2024-05-10 11:56 -- Event Code: 0 --"}));
    EXPECT_EQ(Listing(p), rebuilt) << "only the display times move";

    // Chosen on the power-up itself: the segment before it moves by the power-up's difference,
    // the power-up keeps its own display time.
    EXPECT_EQ(p.ShiftEventTimes(3, At(2024, 5, 10, 11, 0)), 1);
    EXPECT_EQ(Minute(p.EventAt(3).DisplayTime), "2024-05-10 11:58");
    // The new time is about 58 minutes before the power-up. The difference is applied to Time and
    // not to the display time left by the first shift, so a second shift replaces the first and
    // does not add to it. The tolerance covers rounding in the subtraction; 1e-9 days is less than
    // a tenth of a millisecond.
    EXPECT_NEAR(p.EventAt(0).DisplayTime - p.EventAt(0).Time,
                At(2024, 5, 10, 11, 0) - p.EventAt(3).Time, 1e-9);
    // Position 4 comes after the power-up, in the segment tied to the download time, which stays
    // in place.
    EXPECT_EQ(p.EventAt(4).DisplayTime, p.EventAt(4).Time);

    Bytes again = {5, 31, 1, 101, 6, 71, 2, 103, 4, 32, 0, 0};
    // The same bytes give the same listing again, which shows that the parse sets the display
    // times back to the decoded ones.
    ASSERT_EQ(p.ParseEventLogM350(again, kDownload), 1);
    EXPECT_EQ(Listing(p, true), rebuilt);
}

TEST(EventLogProcessorM350Test, NamesEveryCodeOfTheTable) {
    int named = 0;
    for (int32_t code = 0; code <= 255; ++code) {
        named += HasM350EventText(code) ? 1 : 0;
    }
    // The total notices a name added or dropped anywhere in the 256 codes, which the samples below
    // could miss.
    EXPECT_EQ(named, 145);
    // Many samples are the last code of a numbered run, where an offset by one would show: User1
    // Armed is 31, so User15 is 31 + 14 = 45. The texts of codes 10 and 90 look like identifiers,
    // but they are expected as they stand.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "-- Event Code: 0 --"},
        {8, "Zone8 Alarm Event"},
        {9, "-- Event Code: 9 --"},
        {10, "EV_ZONEX_TAMPER"},
        {18, "Zone8 Tamper Event"},
        {28, "Zone8 Swinger Shutdown Event"},
        {45, "User15 Armed Event"},
        {65, "User15 Stay-Armed Event"},
        {85, "User15 Disarmed Event"},
        {90, "EV_SEPERATOR_9"},
        {114, "System Time Changed Event"},
        {115, "-- Event Code: 115 --"},
        {225, "User15 Cancel Event"},
        {238, "Zone8 Restore Event"},
        {248, "Zone8 Bypass Event"},
        {252, "-- Event Code: 252 --"},
        {254, "Dialler Failed"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(M350EventText(code), text) << code;
    }
}

}  // namespace
