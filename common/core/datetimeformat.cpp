/*
 * Turns dates and times into text under a format string, and reads typed dates and times back,
 * both by the separators, names and patterns of a FormatSettings. Writing goes through
 * DateTimeWriter, which walks the format once and follows formats nested in it. Reading goes
 * through Scanner: the TryStrTo functions pass one scanner to ScanDate, ScanTime or both in turn,
 * so its position is the state they share, and then require that only blanks are left. Invalid
 * values format to an empty string, and a failed read leaves the caller's result untouched.
 */
#include "common/core/datetimeformat.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace corvane::common {

namespace {

// Nested formats (a date format inside "c", say) are followed this deep and no deeper, so a
// format that names itself cannot recurse without end.
constexpr int kMaxFormatNesting = 2;
// The date of a bare time.
constexpr int kZeroDateYear = 1899;
constexpr int kZeroDateMonth = 12;
constexpr int kZeroDateDay = 30;

QChar UpperAscii(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 'a' + 'A') : c;
}

bool IsAsciiLetter(QChar c) {
    const QChar upper = UpperAscii(c);
    return upper >= QLatin1Char('A') && upper <= QLatin1Char('Z');
}

bool StartsWithNoCase(const QString& text, qsizetype at, QLatin1String prefix) {
    return QStringView(text).mid(at).startsWith(prefix, Qt::CaseInsensitive);
}

QString Number(int value, int minimumDigits) {
    // Widening to 64 bits first lets the smallest int be negated without overflow. Zeros are added
    // before the sign goes on, so -7 with two digits becomes -07.
    QString digits = QString::number(value < 0 ? -static_cast<qint64>(value) : value);
    if (digits.size() < minimumDigits) {
        digits.prepend(QString(minimumDigits - digits.size(), QLatin1Char('0')));
    }
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Writes one value by one format. Nested formats append to the same out_ and share nesting_, while
// the clock mode and the last code are local to each Append call, so a nested format starts
// afresh. The settings are held by reference and must outlive the writer.
class DateTimeWriter {
public:
    DateTimeWriter(QDate date, QTime time, const FormatSettings& settings)
        : date_(date), time_(time), settings_(settings) {}

    QString Write(const QString& format) {
        Append(format.isEmpty() ? QStringLiteral("c") : format);
        return out_;
    }

private:
    // The number of times the character at `at` repeats from there; moves `at` past the run.
    static int TakeCount(const QString& format, qsizetype& at) {
        // The starter has already been consumed, so `at` must be at least 1 here.
        const QChar starter = format[at - 1];
        int count = 1;
        while (at < format.size() && format[at] == starter) {
            ++at;
            ++count;
        }
        return count;
    }

    // Whether an hour code at `at` is on a 12-hour clock: the first 'a' after it (outside quotes,
    // before the next hour code) starts an AM/PM code.
    static bool AmPmFollows(const QString& format, qsizetype at) {
        // In "h 'at' n am/pm" the quoted a is passed over, and the later am/pm puts the hour on a
        // 12-hour clock.
        bool quoted = false;
        for (; at < format.size(); ++at) {
            const QChar c = UpperAscii(format[at]);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char('H')) {
                return false;
            } else if (c == QLatin1Char('A') && !quoted) {
                return StartsWithNoCase(format, at, QLatin1String("AM/PM")) ||
                       StartsWithNoCase(format, at, QLatin1String("A/P")) ||
                       StartsWithNoCase(format, at, QLatin1String("AMPM"));
            }
        }
        return false;
    }

    void AppendNested(const QString& format) {
        // Write's own pass is level 1 and a format nested in it level 2; a further nesting code
        // inside that one writes nothing.
        if (nesting_ < kMaxFormatNesting) {
            Append(format);
        }
    }

    void Append(const QString& format) {
        ++nesting_;
        bool twelveHour = false;
        QChar lastCode;
        qsizetype at = 0;
        while (at < format.size()) {
            const QChar starter = format[at++];
            const QChar code = UpperAscii(starter);
            // The earlier code is saved before lastCode is overwritten, because it decides between
            // minute and month at 'M'. Only letters are remembered, so in "hh:mm" the colon leaves
            // H in place and mm writes minutes.
            const QChar previousCode = lastCode;
            if (IsAsciiLetter(code)) {
                lastCode = code;
            }
            switch (code.unicode()) {
                case 'Y': {
                    const int count = TakeCount(format, at);
                    out_ += count <= 2 ? Number(date_.year() % 100, 2) : Number(date_.year(), 4);
                    break;
                }
                case 'M': {
                    const int count = TakeCount(format, at);
                    if (count <= 2 && previousCode == QLatin1Char('H')) {
                        out_ += Number(time_.minute(), count);
                    } else if (count <= 2) {
                        out_ += Number(date_.month(), count);
                    } else if (count == 3) {
                        out_ += settings_.ShortMonthNames[date_.month() - 1];
                    } else {
                        out_ += settings_.LongMonthNames[date_.month() - 1];
                    }
                    break;
                }
                case 'D': {
                    const int count = TakeCount(format, at);
                    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, the
                    // first entry of the name tables.
                    const int weekday = date_.dayOfWeek() % 7;
                    if (count <= 2) {
                        out_ += Number(date_.day(), count);
                    } else if (count == 3) {
                        out_ += settings_.ShortDayNames[weekday];
                    } else if (count == 4) {
                        out_ += settings_.LongDayNames[weekday];
                    } else if (count == 5) {
                        AppendNested(settings_.ShortDateFormat);
                    } else {
                        AppendNested(settings_.LongDateFormat);
                    }
                    break;
                }
                case 'H': {
                    const int count = TakeCount(format, at);
                    // Once found, the 12-hour clock holds for the rest of this format, so an hour
                    // code after the AM/PM text follows it too.
                    twelveHour = twelveHour || AmPmFollows(format, at);
                    int hour = time_.hour();
                    if (twelveHour) {
                        // Hour 0 shows as 12, 13 as 1 and 23 as 11, while 12 stays 12.
                        hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
                    }
                    out_ += Number(hour, std::min(count, 2));
                    break;
                }
                case 'N':
                    out_ += Number(time_.minute(), std::min(TakeCount(format, at), 2));
                    break;
                case 'S':
                    out_ += Number(time_.second(), std::min(TakeCount(format, at), 2));
                    break;
                case 'Z':
                    // Fewer than three letters write the milliseconds without padding: 7 gives 7
                    // under z and 007 under zzz.
                    out_ += Number(time_.msec(), TakeCount(format, at) < 3 ? 1 : 3);
                    break;
                case 'T':
                    AppendNested(TakeCount(format, at) == 1 ? settings_.ShortTimeFormat
                                                            : settings_.LongTimeFormat);
                    break;
                case 'C':
                    TakeCount(format, at);
                    AppendNested(settings_.ShortDateFormat);
                    if (time_ != QTime(0, 0)) {
                        out_ += QLatin1Char(' ');
                        AppendNested(settings_.LongTimeFormat);
                    }
                    break;
                case 'A':
                    // The call must stand before the ||: with twelveHour already set by an earlier
                    // hour code it would otherwise be skipped, and the AM/PM text would not be
                    // written.
                    twelveHour = AppendHalfOfDay(format, at) || twelveHour;
                    break;
                case '/':
                    if (!settings_.DateSeparator.isNull()) {
                        out_ += settings_.DateSeparator;
                    }
                    break;
                case ':':
                    if (!settings_.TimeSeparator.isNull()) {
                        out_ += settings_.TimeSeparator;
                    }
                    break;
                case '\'':
                case '"': {
                    const qsizetype end = format.indexOf(starter, at);
                    // Without a closing quote the rest of the format is text. Only the kind of
                    // quote that opened the text closes it, so "o'clock" in double quotes keeps
                    // its apostrophe.
                    const qsizetype stop = end < 0 ? format.size() : end;
                    out_ += QStringView(format).mid(at, stop - at);
                    at = end < 0 ? stop : stop + 1;
                    break;
                }
                default:
                    out_ += starter;
                    break;
            }
        }
        --nesting_;
    }

    // An AM/PM code starting one before `at`; answers whether there was one. A lone 'a' is text.
    bool AppendHalfOfDay(const QString& format, qsizetype& at) {
        const qsizetype start = at - 1;
        const bool afternoon = time_.hour() >= 12;
        if (StartsWithNoCase(format, start, QLatin1String("AM/PM"))) {
            // Both halves are copied from the format itself, so am/pm writes small letters and
            // AM/PM capitals; the second half starts three characters in.
            out_ += QStringView(format).mid(start + (afternoon ? 3 : 0), 2);
            at = start + 5;
        } else if (StartsWithNoCase(format, start, QLatin1String("A/P"))) {
            out_ += format[start + (afternoon ? 2 : 0)];
            at = start + 3;
        } else if (StartsWithNoCase(format, start, QLatin1String("AMPM"))) {
            out_ += afternoon ? settings_.TimePMString : settings_.TimeAMString;
            at = start + 4;
        } else {
            out_ += format[start];
            return false;
        }
        return true;
    }

    QDate date_;
    QTime time_;
    const FormatSettings& settings_;
    QString out_;
    int nesting_ = 0;
};

QString FormatParts(const QString& format, QDate date, QTime time, const FormatSettings& settings) {
    // An invalid QDate has month 0, which would index the month names at -1, so invalid values
    // must not reach the writer.
    if (!date.isValid() || !time.isValid()) {
        return QString();
    }
    return DateTimeWriter(date, time, settings).Write(format);
}

// Reads the parts of a date or time text from left to right; blanks may stand around each part.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    // Skips blanks as a side effect, so a caller that needs to know whether blanks stood here must
    // ask before calling this.
    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }

    void SkipBlanks() {
        while (at_ < text_.size() && text_[at_] == QLatin1Char(' ')) {
            ++at_;
        }
    }

    // One to four decimal digits; a longer run is no number of ours.
    std::optional<std::pair<int, int>> Number() {
        SkipBlanks();
        int value = 0;
        int length = 0;
        while (at_ < text_.size() && text_[at_] >= QLatin1Char('0') &&
               text_[at_] <= QLatin1Char('9')) {
            if (++length > 4) {
                return std::nullopt;
            }
            value = value * 10 + (text_[at_++].unicode() - '0');
        }
        if (length == 0) {
            return std::nullopt;
        }
        // The digit count goes with the value because ScanDate treats a year typed as 05
        // differently from one typed as 0005.
        return std::make_pair(value, length);
    }

    bool Character(QChar c) {
        // A wanted blank has to be handled before the general skipping below, which would consume
        // it. A run of blanks counts as one.
        if (c == QLatin1Char(' ')) {
            const qsizetype start = at_;
            SkipBlanks();
            return at_ > start;
        }
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool Text(const QString& symbol) {
        // Any text starts with the empty string, so without this test an empty AM text would claim
        // every time as morning.
        if (symbol.isEmpty()) {
            return false;
        }
        SkipBlanks();
        if (QStringView(text_).mid(at_).startsWith(symbol, Qt::CaseInsensitive)) {
            at_ += symbol.size();
            return true;
        }
        return false;
    }

private:
    const QString& text_;
    qsizetype at_ = 0;
};

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

// The order of the parts of a date, from the first day, month or year code of the format.
DateOrder OrderOf(const QString& format) {
    for (const QChar c : format) {
        switch (UpperAscii(c).unicode()) {
            case 'D':
                return DateOrder::kDayMonthYear;
            case 'M':
                return DateOrder::kMonthDayYear;
            case 'Y':
                return DateOrder::kYearMonthDay;
            default:
                break;
        }
    }
    return DateOrder::kMonthDayYear;
}

// A year of one or two digits lies within the window around the current year, or in the current
// century when there is no window.
int FullYear(int year, int window, const platform::Clock& clock) {
    const qint64 now =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.WallNow().time_since_epoch())
            .count();
    // With a window of 50 in 2024 the threshold is 1974 and its century 1900: 74 becomes 1974,
    // while 73 gives 1973, falls below the threshold and moves to 2073. With a window of 0 the
    // threshold is 2024 itself, and 73 becomes 2073.
    const int threshold = QDateTime::fromMSecsSinceEpoch(now).date().year() - window;
    year += threshold / 100 * 100;
    if (window > 0 && year < threshold) {
        year += 100;
    }
    return year;
}

// Reads three numbers with the date separator between them, all required, and only then gives them
// their meaning by the order in the short date format. With "/" as separator, 3/4/24 is 4 March
// under M/d/yyyy and 3 April under d/M/yyyy.
std::optional<QDate> ScanDate(Scanner& scanner, const FormatSettings& settings,
                              const platform::Clock& clock) {
    const auto first = scanner.Number();
    if (!first || !scanner.Character(settings.DateSeparator)) {
        return std::nullopt;
    }
    const auto second = scanner.Number();
    if (!second || !scanner.Character(settings.DateSeparator)) {
        return std::nullopt;
    }
    const auto third = scanner.Number();
    if (!third) {
        return std::nullopt;
    }
    std::pair<int, int> year;
    int month = 0;
    int day = 0;
    switch (OrderOf(settings.ShortDateFormat)) {
        case DateOrder::kMonthDayYear:
            year = *third, month = first->first, day = second->first;
            break;
        case DateOrder::kDayMonthYear:
            year = *third, month = second->first, day = first->first;
            break;
        case DateOrder::kYearMonthDay:
            year = *first, month = second->first, day = third->first;
            break;
    }
    int fullYear = year.first;
    // The number of digits typed decides, not the value: 24 is placed in a century, while 024 and
    // 0024 stay year 24.
    if (year.second <= 2) {
        fullYear = FullYear(fullYear, settings.TwoDigitYearCenturyWindow, clock);
    }
    // Refuses year 0, typed as 0000, along with days the month lacks, such as 30 February.
    if (fullYear < 1 || !QDate::isValid(fullYear, month, day)) {
        return std::nullopt;
    }
    return QDate(fullYear, month, day);
}

// The half of the day named at the scanner: 0 for the AM text, 12 for the PM text.
std::optional<int> ScanHalfOfDay(Scanner& scanner, const FormatSettings& settings) {
    if (scanner.Text(settings.TimeAMString)) {
        return 0;
    }
    if (scanner.Text(settings.TimePMString)) {
        return 12;
    }
    return std::nullopt;
}

// The AM or PM text may stand before the hour or after the last number. The later place is tried
// only when the first had none, so "AM 10:00 PM" leaves PM unread and the caller refuses it.
std::optional<QTime> ScanTime(Scanner& scanner, const FormatSettings& settings) {
    std::optional<int> half = ScanHalfOfDay(scanner, settings);
    const auto hour = scanner.Number();
    if (!hour || !scanner.Character(settings.TimeSeparator)) {
        return std::nullopt;
    }
    const auto minute = scanner.Number();
    if (!minute) {
        return std::nullopt;
    }
    // Seconds may be left out, but a separator after the minutes calls for them: "10:30:" is
    // refused.
    int second = 0;
    if (scanner.Character(settings.TimeSeparator)) {
        const auto seconds = scanner.Number();
        if (!seconds) {
            return std::nullopt;
        }
        second = seconds->first;
    }
    if (!half) {
        half = ScanHalfOfDay(scanner, settings);
    }
    int hour24 = hour->first;
    if (half) {
        // With a half of the day the hour must be 1 to 12. The remainder makes 12 count as 0, so
        // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
        if (hour24 < 1 || hour24 > 12) {
            return std::nullopt;
        }
        hour24 = hour24 % 12 + *half;
    }
    if (!QTime::isValid(hour24, minute->first, second)) {
        return std::nullopt;
    }
    return QTime(hour24, minute->first, second);
}

}  // namespace

QString FormatDateTime(const QString& format, const QDateTime& value,
                       const FormatSettings& settings) {
    return value.isValid() ? FormatParts(format, value.date(), value.time(), settings) : QString();
}

QString DateToStr(const QDate& date, const FormatSettings& settings) {
    return FormatParts(QStringLiteral("ddddd"), date, QTime(0, 0), settings);
}

QString TimeToStr(const QTime& time, const FormatSettings& settings) {
    // A bare time still needs a valid date, since FormatParts returns an empty string without one.
    return FormatParts(QStringLiteral("tt"), QDate(kZeroDateYear, kZeroDateMonth, kZeroDateDay),
                       time, settings);
}

QString DateTimeToStr(const QDateTime& value, const FormatSettings& settings) {
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

bool TryStrToDate(const QString& text, QDate& date, const FormatSettings& settings,
                  const platform::Clock& clock) {
    Scanner scanner(text);
    const auto scanned = ScanDate(scanner, settings, clock);
    // Anything but blanks after the date, such as a time, refuses the whole text.
    if (!scanned || !scanner.AtEnd()) {
        return false;
    }
    date = *scanned;
    return true;
}

bool TryStrToTime(const QString& text, QTime& time, const FormatSettings& settings) {
    Scanner scanner(text);
    const auto scanned = ScanTime(scanner, settings);
    if (!scanned || !scanner.AtEnd()) {
        return false;
    }
    time = *scanned;
    return true;
}

bool TryStrToDateTime(const QString& text, QDateTime& value, const FormatSettings& settings,
                      const platform::Clock& clock) {
    Scanner scanner(text);
    const auto date = ScanDate(scanner, settings, clock);
    if (!date) {
        return false;
    }
    // A date alone, with or without blanks after it, means midnight.
    QTime time(0, 0);
    // This has to come before AtEnd, which skips the blanks. At least one blank must set the time
    // off from the date, so "1/2/24AM 5:00" is refused.
    const bool separated = scanner.Character(QLatin1Char(' '));
    if (!scanner.AtEnd()) {
        if (!separated) {
            return false;
        }
        const auto scanned = ScanTime(scanner, settings);
        if (!scanned || !scanner.AtEnd()) {
            return false;
        }
        time = *scanned;
    }
    value = QDateTime(*date, time);
    return true;
}

}  // namespace corvane::common
