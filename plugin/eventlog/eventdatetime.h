// Event times as the event log keeps them: a double counting days since 30 December 1899, the
// fraction being the time of day. Arithmetic on whole seconds is done in 64-bit integers and only
// the result becomes a double, so long sums of gaps neither overflow nor drift.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace corvane::eventlog {

using DateTime = double;

inline constexpr int64_t kSecondsPerDay = 86400;

// A date or time that the calendar rejects (31 April, hour 24 ...).
class DateTimeConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CivilDateTime {
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;
};

// Years 1 to 9999, months 1 to 12, days within the month.
bool IsValidDate(int32_t year, int32_t month, int32_t day);

// Days since 30 December 1899 of a valid date; throws DateTimeConversionError otherwise.
DateTime EncodeDate(int32_t year, int32_t month, int32_t day);

// Fraction of a day; hour 0-23, minute and second 0-59, millisecond 0-999, else
// DateTimeConversionError.
DateTime EncodeTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond = 0);

// Splits a value into its calendar date and time of day, rounded to the millisecond. A negative
// value counts its whole days backwards and its fraction forwards, as the convention has it.
// Throws DateTimeConversionError for a value outside years 1 to 9999 (or not a number).
CivilDateTime DecodeDateTime(DateTime value);

// `value` moved by a whole number of seconds (negative: earlier).
DateTime AddSeconds(DateTime value, int64_t seconds);

// A calendar instant as local date and time of this machine.
DateTime LocalDateTime(std::chrono::system_clock::time_point instant);

}  // namespace corvane::eventlog
