/*
 * Checks date-time values held as a floating-point count of days, with 30 December 1899 as day 0
 * and the time of day as the fraction. EncodeDate and EncodeTime give the two parts, which the
 * tests add together, and DecodeDateTime splits the sum into calendar fields again. Fields that do
 * not exist and values outside the years 1 to 9999 throw in these conversions, while the text
 * format answers them with an empty string. The last test changes the process-wide TZ variable and
 * has to put it back.
 */
#include "plugin/eventlog/eventdatetime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "plugin/eventlog/eventtimeformat.h"

using namespace corvane::eventlog;

namespace {

TEST(EventDateTimeTest, DatesCountDaysFromTheEndOf1899) {
    struct Case {
        int32_t year, month, day;
        double days;
    };
    // 1 March 1900 is day 61 because 1 January 1900 is day 2 and that year has no leap day: 2 + 31
    // + 28 = 61.
    const Case cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},       {1900, 3, 1, 61},
        {2000, 1, 1, 36526}, {2016, 1, 1, 42370},     {2016, 2, 29, 42429},
        {1, 1, 1, -693593},  {9999, 12, 31, 2958465}, {1899, 12, 29, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.days) << c.year << "-" << c.month;
        const CivilDateTime back = DecodeDateTime(c.days);
        EXPECT_EQ(back.Year, c.year);
        EXPECT_EQ(back.Month, c.month);
        EXPECT_EQ(back.Day, c.day);
    }
}

TEST(EventDateTimeTest, CalendarRejectsDaysThatDoNotExist) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000, checked below, has
    // one.
    const int32_t bad[][3] = {{2016, 4, 31}, {2015, 2, 29}, {1900, 2, 29}, {2016, 13, 1},
                              {2016, 0, 1},  {2016, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
    for (const auto& d : bad) {
        EXPECT_FALSE(IsValidDate(d[0], d[1], d[2]));
        EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), DateTimeConversionError) << d[0] << "-" << d[1];
    }
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
}

TEST(EventDateTimeTest, TimesAreFractionsOfADay) {
    EXPECT_EQ(EncodeTime(12, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0), 0.25);
    // The halves and quarters above are exact in binary, but this fraction is not, hence the
    // comparison with a small tolerance.
    EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), (86400000.0 - 1) / 86400000.0);
    const int32_t bad[][4] = {
        {24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : bad) {
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), DateTimeConversionError) << t[0];
    }
}

TEST(EventDateTimeTest, DecodingRoundsToTheMillisecond) {
    const DateTime value = EncodeDate(2026, 12, 17) + EncodeTime(4, 50, 30, 250);
    const CivilDateTime when = DecodeDateTime(value);
    EXPECT_EQ(when.Hour, 4);
    EXPECT_EQ(when.Minute, 50);
    EXPECT_EQ(when.Second, 30);
    EXPECT_EQ(when.Millisecond, 250);

    // A hair before midnight is midnight of the next day.
    const CivilDateTime next = DecodeDateTime(EncodeDate(2016, 2, 28) + 0.9999999999);
    EXPECT_EQ(next.Month, 2);
    EXPECT_EQ(next.Day, 29);
    EXPECT_EQ(next.Hour, 0);

    // Seconds taken away one by one land on whole seconds.
    const DateTime earlier = AddSeconds(EncodeDate(2026, 1, 1), -1);
    const CivilDateTime eve = DecodeDateTime(earlier);
    EXPECT_EQ(eve.Year, 2025);
    EXPECT_EQ(eve.Hour, 23);
    EXPECT_EQ(eve.Minute, 59);
    EXPECT_EQ(eve.Second, 59);
}

TEST(EventDateTimeTest, NegativeValuesCountTheirTimeForward) {
    // The whole part goes back one day to 29 December, and the 0.25 is then added forwards, giving
    // 06:00 and not 18:00.
    const CivilDateTime when = DecodeDateTime(-1.25);
    EXPECT_EQ(when.Year, 1899);
    EXPECT_EQ(when.Day, 29);
    EXPECT_EQ(when.Hour, 6);
}

TEST(EventDateTimeTest, ValuesOutsideTheCalendarDoNotDecode) {
    // The first two values lie one day outside the first and last dates that encode, -693593 and
    // 2958465.
    for (double value : {-693594.0, 2958466.0, 1e300, -1e300}) {
        EXPECT_THROW(DecodeDateTime(value), DateTimeConversionError) << value;
    }
}

TEST(EventTimeFormatTest, FixedTextsAndElapsedTimes) {
    const FixedEventTimeFormat format;
    // The 999 milliseconds show that the time text cuts the seconds and does not round them up to
    // 08.
    const DateTime value = EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7, 999);
    EXPECT_EQ(format.DateText(value), "04/03/2026");
    EXPECT_EQ(format.TimeText(value), "05:06:07");
    EXPECT_EQ(format.DateText(1e300), "");
    EXPECT_EQ(format.TimeText(-1e300), "");

    // The texts end in a blank. In the third row 3723 seconds are 1 hour, 2 minutes and 3 seconds;
    // in the last, a tenth of a millisecond short of a day rounds up to a full day.
    const std::pair<double, const char*> elapsed[] = {
        {0, "0 d 00:00:00 "},
        {300 / 86400.0, "0 d 00:05:00 "},
        {(192 * 86400.0 + 3723) / 86400.0, "192 d 01:02:03 "},
        {(86400.0 - 0.0001) / 86400.0, "1 d 00:00:00 "},
    };
    for (const auto& [days, text] : elapsed) {
        EXPECT_EQ(ElapsedTimeText(days), text) << days;
    }
}

TEST(EventDateTimeTest, LocalDateTimeUsesTheMachinesZone) {
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 2026-12-17 04:50:30.500 UTC
    const auto instant =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1797483030500LL));
    const CivilDateTime when = DecodeDateTime(LocalDateTime(instant));
    EXPECT_EQ(when.Year, 2026);
    EXPECT_EQ(when.Month, 12);
    EXPECT_EQ(when.Day, 17);
    EXPECT_EQ(when.Hour, 4);
    EXPECT_EQ(when.Minute, 50);
    EXPECT_EQ(when.Second, 30);
    EXPECT_EQ(when.Millisecond, 500);
    // The pointer is only tested for null here, so that a variable that was unset is removed again
    // and not left as an empty one.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
