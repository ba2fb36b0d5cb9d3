/*
 * Checks how dates and times are written with format codes and read back under explicit
 * FormatSettings. The tests start from the settings built by Standard() and change single fields,
 * such as the separators, the short date format or the century window, to show what each one
 * governs. Reading functions return a bool and fill an output argument, which must keep its old
 * value on failure. The last test joins both directions by reading back what was written.
 */
#include "common/core/datetimeformat.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <chrono>

#include "tests/kit/qtprinters.h"

using namespace corvane::common;

namespace {

// The standard settings over the US locale: English names, "AM" and "PM".
FormatSettings Standard() {
    FormatSettings settings;
    // The locale is given explicitly so that names do not depend on the machine's language. It
    // does not decide the date order: 5 March is still written "05/03/2021", day first.
    MakeStandardFormatSettings(settings, QLocale(QLocale::English, QLocale::UnitedStates));
    return settings;
}

// Day, month, hour and minute all differ, so a mixed-up code cannot pass by chance, and the
// single-digit values show whether a code pads with zeros.
const QDateTime kFridayAfternoon(QDate(2021, 3, 5), QTime(14, 7, 9, 45));

// A clock whose calendar stands in mid-2026, for two-digit years.
class ClockIn2026 {
public:
    // The time point is made from local time. Noon in the middle of June is far enough from New
    // Year that no time zone can move it into another year.
    ClockIn2026() {
        clock_.SetWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(
            QDateTime(QDate(2026, 6, 15), QTime(12, 0)).toMSecsSinceEpoch())));
    }
    // Refers to the member, so it is valid only as long as this object. Used on a temporary inside
    // a call, it lasts until the full expression ends.
    const corvane::platform::Clock& operator*() const { return clock_; }

private:
    corvane::platform::ManualClock clock_;
};

// Codes are read in context. In "h:ss mm" the seconds stand between, so mm is the month and gives
// "03", while "h:mm" gives the minutes "07". An AM/PM marker anywhere switches the hours to
// twelve, even in front of them, as "ampm h" shows, but a quoted one is plain text. Unknown
// letters are copied, and an unclosed quote runs to the end.
TEST(FormatDateTimeTest, Codes) {
    const FormatSettings settings = Standard();
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"d/m/yy", "5/3/21"},
        {"dd/mm/yyyy", "05/03/2021"},
        {"YY-MM-DD", "21-03-05"},
        {"y yyy", "21 2021"},
        {"ddd dddd", "Fri Friday"},
        {"ddddd", "05/03/2021"},
        {"dddddd", "Friday, March 5, 2021"},
        {"ddddddd", "Friday, March 5, 2021"},
        {"mmm mmmm MMMMM", "Mar March March"},
        {"h:mm", "14:07"},  // m right after an hour code is minutes
        {"h 'h' m", "14 h 7"},
        {"hh:mmm", "14:Mar"},
        {"h:ss mm", "14:09 03"},
        {"hh:nn:ss", "14:07:09"},
        {"hhh:nnn:sss", "14:07:09"},
        {"z zz zzz", "45 45 045"},
        {"h:mm AMPM", "2:07 PM"},
        {"hh:mm am/pm", "02:07 pm"},
        {"H:MM A/P", "2:07 P"},
        {"ampm h", "PM 2"},
        {"h \"AMPM\" h", "14 AMPM 14"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        {"c", "05/03/2021 2:07:09 PM"},
        {"", "05/03/2021 2:07:09 PM"},
        {"\"d\" d 'at' x", "d 5 at x"},
        {"a ax", "a ax"},
        {"'open", "open"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.format, kFridayAfternoon, settings), c.text) << c.format;
    }
}

// The edges of the twelve-hour clock: hour 0 and hour 12 are both written as 12 and differ only in
// the marker, and 23 becomes 11.
TEST(FormatDateTimeTest, HalvesOfTheDayOnTheTwelveHourClock) {
    const FormatSettings settings = Standard();
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(0, 30), "12:30 AM"},
        {QTime(11, 59), "11:59 AM"},
        {QTime(12, 0), "12:00 PM"},
        {QTime(23, 1), "11:01 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime("h:mm AMPM", QDateTime(QDate(2021, 3, 5), c.time), settings),
                  c.text);
    }
}

TEST(FormatDateTimeTest, SeparatorsNestingAndInvalidValues) {
    FormatSettings settings = Standard();
    // At exact midnight the time part is left out.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2021, 3, 5), QTime(0, 0)), settings), "05/03/2021");
    // One millisecond past midnight is enough to bring the time back, although the written time
    // still reads 12:00:00.
    EXPECT_EQ(FormatDateTime("c", QDateTime(QDate(2021, 3, 5), QTime(0, 0, 0, 1)), settings),
              "05/03/2021 12:00:00 AM");
    // Invalid values give empty text instead of an error; QTime(25, 0) is invalid because hours
    // end at 23.
    EXPECT_EQ(FormatDateTime("c", QDateTime(), settings), "");
    EXPECT_EQ(DateToStr(QDate(), settings), "");
    EXPECT_EQ(TimeToStr(QTime(25, 0), settings), "");

    // The slash and colon in a format stand for the separators in the settings, so the same format
    // now gives "05-03-2021 14.07".
    settings.DateSeparator = QLatin1Char('-');
    settings.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kFridayAfternoon, settings), "05-03-2021 14.07");

    // A format that names itself stops after two levels instead of recursing.
    settings.ShortDateFormat = "ddddd|";
    // The outer ddddd expands to "ddddd|"; the ddddd inside that is not expanded again and gives
    // nothing, which leaves the bar.
    EXPECT_EQ(FormatDateTime("ddddd", kFridayAfternoon, settings), "|");
}

// The short date format decides the order of the parts, so "05/03/2021" and "3/5/2021" both give 5
// March under their own formats. Spaces around the numbers and missing leading zeros are accepted.
// The fixed clock is needed for "5/3/21".
TEST(TryStrToDateTest, ReadsInTheShortDateOrder) {
    const struct {
        const char* shortDateFormat;
        const char* text;
        QDate date;
    } cases[] = {
        {"dd/MM/yyyy", "05/03/2021", QDate(2021, 3, 5)},
        {"dd/MM/yyyy", " 5 / 3 / 2021 ", QDate(2021, 3, 5)},
        {"dd/MM/yyyy", "5/3/21", QDate(2021, 3, 5)},
        {"dd/MM/yyyy", "29/02/2024", QDate(2024, 2, 29)},
        {"M/d/yyyy", "3/5/2021", QDate(2021, 3, 5)},
        {"yyyy/MM/dd", "2021/03/05", QDate(2021, 3, 5)},
    };
    for (const auto& c : cases) {
        FormatSettings settings = Standard();
        settings.ShortDateFormat = c.shortDateFormat;
        QDate date;
        EXPECT_TRUE(TryStrToDate(c.text, date, settings, *ClockIn2026())) << c.text;
        EXPECT_EQ(date, c.date) << c.text;
    }
}

// With the year 2026 and a window of 50, the hundred years start at 1976: 76 stays 1976, but 75
// would lie before the start and becomes 2075. A window of 0 keeps the current century, so 99 is
// 2099. Four written digits are taken literally, so "0021" is the year 21.
TEST(TryStrToDateTest, ShortYearsLieInTheWindowAroundTheCurrentYear) {
    FormatSettings settings = Standard();
    const ClockIn2026 clock;
    const struct {
        int window;
        const char* text;
        int year;
    } cases[] = {
        {50, "01/01/76", 1976}, {50, "01/01/75", 2075}, {50, "01/01/00", 2000},
        {50, "01/01/5", 2005},  {0, "01/01/99", 2099},  {0, "01/01/0021", 21},
    };
    for (const auto& c : cases) {
        settings.TwoDigitYearCenturyWindow = static_cast<uint16_t>(c.window);
        QDate date;
        EXPECT_TRUE(TryStrToDate(c.text, date, settings, *clock)) << c.text;
        EXPECT_EQ(date.year(), c.year) << c.text << " window " << c.window;
    }
}

TEST(TryStrToDateTest, RefusesMalformedDates) {
    const FormatSettings settings = Standard();
    for (const char* text :
         {"", "05/03", "05/03/", "05-03-2021", "05/03/2021 x", "aa/bb/cccc", "05/03/20215",
          "00/03/2021", "05/13/2021", "29/02/2021", "31/04/2021", "05/03/0000", "-5/03/2021"}) {
        // A recognisable valid date, so that any write to the output on the failure path is seen.
        QDate date(1999, 1, 1);
        EXPECT_FALSE(TryStrToDate(text, date, settings)) << text;
        EXPECT_EQ(date, QDate(1999, 1, 1)) << text;
    }
}

// The marker may stand before or after the time and in either case. 12 AM becomes hour 0 and 12 PM
// stays 12; without a marker the hours run from 0.
TEST(TryStrToTimeTest, ReadsTwentyFourAndTwelveHourTimes) {
    const FormatSettings settings = Standard();
    const struct {
        const char* text;
        QTime time;
    } cases[] = {
        {"14:07", QTime(14, 7)},   {"2:07 PM", QTime(14, 7)},    {"2:07:09 pm", QTime(14, 7, 9)},
        {"PM 2:07", QTime(14, 7)}, {"12:00 AM", QTime(0, 0)},    {"12:30 PM", QTime(12, 30)},
        {" 9 : 05 ", QTime(9, 5)}, {"0:00:59", QTime(0, 0, 59)},
    };
    for (const auto& c : cases) {
        QTime time;
        EXPECT_TRUE(TryStrToTime(c.text, time, settings)) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
    }
}

// With a marker only the hours 1 to 12 are valid, which is why "0:30 AM" and "13:00 PM" fail. A
// lone hour is not a time, and the colon from the settings is required.
TEST(TryStrToTimeTest, RefusesMalformedTimes) {
    const FormatSettings settings = Standard();
    for (const char* text :
         {"", "14", "14:", "14:07:", "14.07", "24:00", "14:60", "14:07:60", "0:30 AM", "13:00 PM",
          "14:07 XM", "AM PM 2:07", "2:07 PM AM", "14:07:09:01", "12345:07"}) {
        QTime time(1, 2, 3);
        EXPECT_FALSE(TryStrToTime(text, time, settings)) << text;
        EXPECT_EQ(time, QTime(1, 2, 3)) << text;
    }
}

TEST(TryStrToDateTimeTest, ADateWithAnOptionalTime) {
    const FormatSettings settings = Standard();
    QDateTime value;
    EXPECT_TRUE(TryStrToDateTime("05/03/2021 2:07:09 PM", value, settings));
    EXPECT_EQ(value, QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9)));
    // A date followed by nothing but a space counts as a date without a time and gives midnight.
    EXPECT_TRUE(TryStrToDateTime("05/03/2021 ", value, settings));
    EXPECT_EQ(value, QDateTime(QDate(2021, 3, 5), QTime(0, 0)));

    // The last value read serves as the reference: a valid date with a bad time must not store the
    // date alone.
    const QDateTime before = value;
    for (const char* text : {"", "2:07 PM", "05/03/2021 25:00", "05/03/2021 2:07 x",
                             "05/03/2021PM 2:07", "32/03/2021 2:07"}) {
        EXPECT_FALSE(TryStrToDateTime(text, value, settings)) << text;
        EXPECT_EQ(value, before) << text;
    }
}

TEST(DateTimeTextTest, WhatIsWrittenReadsBack) {
    const FormatSettings settings = Standard();
    // The range includes a leap day and the year 1, which survives because it is written with four
    // digits and so is not moved by the century window.
    for (const QDate date : {QDate(2021, 3, 5), QDate(1999, 12, 31), QDate(2000, 2, 29),
                             QDate(2071, 1, 1), QDate(1, 1, 1)}) {
        QDate read;
        EXPECT_TRUE(TryStrToDate(DateToStr(date, settings), read, settings))
            << date.toString().toStdString();
        EXPECT_EQ(read, date);
    }
    for (int hour = 0; hour < 24; ++hour) {
        // Each hour gets its own minutes and seconds, all within range: hour 23 gives 23:46:36.
        // Going through all 24 covers midnight, noon and both halves of the day.
        const QTime time(hour, hour * 2, 59 - hour);
        QTime read;
        EXPECT_TRUE(TryStrToTime(TimeToStr(time, settings), read, settings)) << hour;
        EXPECT_EQ(read, time);
    }
    // Without milliseconds, since the written text ends at the seconds and could not bring them
    // back.
    const QDateTime value(QDate(2021, 3, 5), QTime(23, 59, 58));
    QDateTime read;
    EXPECT_TRUE(TryStrToDateTime(DateTimeToStr(value, settings), read, settings));
    EXPECT_EQ(read, value);
}

}  // namespace
