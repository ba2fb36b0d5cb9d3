// Showing and reading dates and times with the classic date-time format codes of a
// FormatSettings record. Codes are case-insensitive; a run of the same character is one code:
//   d, dd        day without, with a leading zero
//   ddd, dddd    short, long day name
//   ddddd        the short date format; dddddd: the long date format
//   m, mm        month without, with a leading zero; minutes right after an hour code
//   mmm, mmmm    short, long month name (four or more: long)
//   yy, yyyy     two-digit, four-digit year
//   h, hh        hour (on a 12-hour clock when an AM/PM code follows)
//   n, nn        minutes; s, ss: seconds; z, zzz: milliseconds
//   t, tt        the short, long time format
//   c            the short date, then the long time unless it is midnight
//   am/pm, a/p   the code's own letters for the half of the day
//   ampm         the settings' AM or PM text
//   /, :         the date, time separator
//   '...' "..."  literal text
// Any other character is copied.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "common/core/formatsettings.h"
#include "common/platform/clock.h"

namespace corvane::common {

// `value` written with `format`; an empty format means "c". An invalid value gives an empty text.
QString FormatDateTime(const QString& format, const QDateTime& value,
                       const FormatSettings& settings);

// A date in the short date format, a time in the long time format, both in "c".
QString DateToStr(const QDate& date, const FormatSettings& settings);
QString TimeToStr(const QTime& time, const FormatSettings& settings);
QString DateTimeToStr(const QDateTime& value, const FormatSettings& settings);

// Reads a date: three numbers in the order of the short date format, split by the date separator
// (a year of one or two digits lies within the settings' window around the current year, which
// `clock` gives). Answers false, leaving `date` alone, for anything else or a day that does not
// exist.
bool TryStrToDate(const QString& text, QDate& date, const FormatSettings& settings,
                  const platform::Clock& clock = platform::SystemClock());

// Reads a time "h:mm" or "h:mm:ss" with the time separator; the settings' AM or PM text, before
// or after, makes it a 12-hour time (hour 1 to 12). Answers false, leaving `time` alone, for
// anything else.
bool TryStrToTime(const QString& text, QTime& time, const FormatSettings& settings);

// Reads a date, optionally followed by blanks and a time as above (midnight when none).
bool TryStrToDateTime(const QString& text, QDateTime& value, const FormatSettings& settings,
                      const platform::Clock& clock = platform::SystemClock());

}  // namespace corvane::common
