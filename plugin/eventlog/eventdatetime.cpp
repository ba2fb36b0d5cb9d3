/*
 * Converts between calendar fields and a double of days, doing the calendar work in 64-bit
 * integers. Dates pass through DaysFromCivil and CivilFromDays, which count from 1 January 1970;
 * kUnixEpochDay moves that count to the 1899 origin and back. Encoding throws on fields out of
 * range, and decoding throws on values outside the supported years. No state is kept between
 * calls.
 */
#include "plugin/eventlog/eventdatetime.h"

#include <cmath>
#include <ctime>

namespace corvane::eventlog {

namespace {

constexpr int64_t kMillisecondsPerDay = kSecondsPerDay * 1000;
// 1 January 1970 counted from 30 December 1899.
constexpr int64_t kUnixEpochDay = 25569;
// 1 January of year 1 and 31 December of year 9999, counted from 30 December 1899.
constexpr int64_t kFirstDay = -693593;
constexpr int64_t kLastDay = 2958465;

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, as it indexes the table unchecked.
int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years run from March here, so a leap day comes last and shifts no month start; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates toward zero; taking off 399 first makes it round down for
    // negative years.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // With March as month 0, April starts at (153 + 2) / 5 = 31 and May at (306 + 2) / 5 = 61. 1
    // January 1970 is month 10 of 1969, day 306, and the whole sum comes to 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, CivilDateTime& out) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399; without the last term it would spill into
    // year 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    out.Day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    out.Month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    out.Year = static_cast<int32_t>(yearOfEra + era * 400 + (out.Month <= 2 ? 1 : 0));
}

}  // namespace

// The month is tested before DaysInMonth runs, which relies on it.
bool IsValidDate(int32_t year, int32_t month, int32_t day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DateTime EncodeDate(int32_t year, int32_t month, int32_t day) {
    if (!IsValidDate(year, month, day)) {
        throw DateTimeConversionError("Invalid argument to date encode");
    }
    return static_cast<DateTime>(DaysFromCivil(year, month, day) + kUnixEpochDay);
}

// The result stays below 1, as hour 24 is refused; 12:00 gives 43200000 / 86400000 = 0.5.
DateTime EncodeTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        throw DateTimeConversionError("Invalid argument to time encode");
    }
    const int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<DateTime>(ms) / static_cast<DateTime>(kMillisecondsPerDay);
}

CivilDateTime DecodeDateTime(DateTime value) {
    // Checked before the cast below, since converting a NaN or an out-of-range double to an
    // integer is undefined.
    if (!std::isfinite(value) || value < static_cast<DateTime>(kFirstDay) ||
        value >= static_cast<DateTime>(kLastDay + 1)) {
        throw DateTimeConversionError("Invalid date-time value");
    }
    // Truncation and the absolute fraction treat negative values by the convention: -1.25 is day
    // -1 plus 0.25, so 06:00 on 29 December 1899.
    int64_t days = static_cast<int64_t>(std::trunc(value));
    int64_t ms = std::llround(std::fabs(value - static_cast<DateTime>(days)) *
                              static_cast<DateTime>(kMillisecondsPerDay));
    if (ms >= kMillisecondsPerDay) {
        // Rounded up into the next day: for a positive value that is the following midnight; a
        // negative value keeps its day and ends at its last millisecond.
        if (value >= 0) {
            ++days;
            ms = 0;
        } else {
            ms = kMillisecondsPerDay - 1;
        }
    }
    CivilDateTime out;
    CivilFromDays(days - kUnixEpochDay, out);
    out.Millisecond = static_cast<int32_t>(ms % 1000);
    const int64_t seconds = ms / 1000;
    out.Second = static_cast<int32_t>(seconds % 60);
    out.Minute = static_cast<int32_t>(seconds / 60 % 60);
    out.Hour = static_cast<int32_t>(seconds / 3600);
    return out;
}

DateTime AddSeconds(DateTime value, int64_t seconds) {
    return value + static_cast<DateTime>(seconds) / static_cast<DateTime>(kSecondsPerDay);
}

DateTime LocalDateTime(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const auto sinceEpoch = instant.time_since_epoch();
    // Rounding down keeps the millisecond part non-negative before 1970: -0.25 s becomes -1 s and
    // 750 ms.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const int64_t ms = duration_cast<milliseconds>(sinceEpoch - wholeSeconds).count();
    const std::time_t when = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    localtime_r(&when, &local);
    const int64_t day =
        DaysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday) + kUnixEpochDay;
    // A leap second shows as the last second of its minute.
    const int64_t secondOfDay =
        local.tm_hour * 3600LL + local.tm_min * 60LL + (local.tm_sec > 59 ? 59 : local.tm_sec);
    return static_cast<DateTime>(day) + static_cast<DateTime>(secondOfDay * 1000 + ms) /
                                            static_cast<DateTime>(kMillisecondsPerDay);
}

}  // namespace corvane::eventlog
