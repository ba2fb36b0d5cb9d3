#include "common/core/formatsettings.h"

#include <span>

namespace corvane::common {

namespace {

// The classic currency patterns, '$' standing for the symbol and '1' for the amount; a pattern's
// index is its code.
constexpr const char* kCurrencyPatterns[] = {"$1", "1$", "$ 1", "1 $"};
constexpr const char* kNegativeCurrencyPatterns[] = {
    "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)",
};
constexpr uint16_t kTwoDigitYearCenturyWindow = 50;

// A currency amount of the locale written as one of the patterns above.
QString CurrencyPattern(const QLocale& locale, double amount) {
    QString text = locale.toCurrencyString(amount, QStringLiteral("$"), 0);
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    for (QChar& c : text) {
        if (c.isSpace()) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

uint8_t PatternCode(std::span<const char* const> patterns, const QString& pattern,
                    uint8_t fallback) {
    for (size_t code = 0; code < patterns.size(); ++code) {
        if (pattern == QLatin1String(patterns[code])) {
            return static_cast<uint8_t>(code);
        }
    }
    return fallback;
}

// The number of decimals the locale writes in a currency amount.
uint8_t CurrencyDecimals(const QLocale& locale) {
    const QString text = locale.toCurrencyString(1.0, QStringLiteral("$"));
    const qsizetype point = text.indexOf(locale.decimalPoint());
    if (point < 0) {
        return 0;
    }
    uint8_t count = 0;
    for (qsizetype i = point + locale.decimalPoint().size(); i < text.size() && text[i].isDigit();
         ++i) {
        ++count;
    }
    return count;
}

// The first separator of the locale's time format ("HH:mm" gives ':').
QChar TimeSeparator(const QLocale& locale) {
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\'')) {
            return c;
        }
    }
    return QLatin1Char(':');
}

QChar FirstCharacter(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

FormatSettings LocaleFormatSettings(const QLocale& locale) {
    FormatSettings settings;
    settings.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    settings.CurrencyFormat = PatternCode(kCurrencyPatterns, CurrencyPattern(locale, 1), 0);
    settings.NegCurrFormat = PatternCode(kNegativeCurrencyPatterns, CurrencyPattern(locale, -1), 1);
    settings.ThousandSeparator = FirstCharacter(locale.groupSeparator());
    settings.DecimalSeparator = FirstCharacter(locale.decimalPoint());
    settings.CurrencyDecimals = CurrencyDecimals(locale);
    settings.TimeSeparator = TimeSeparator(locale);
    settings.ListSeparator =
        settings.DecimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    settings.TimeAMString = locale.amText();
    settings.TimePMString = locale.pmText();
    for (int month = 1; month <= 12; ++month) {
        settings.ShortMonthNames[month - 1] = locale.monthName(month, QLocale::ShortFormat);
        settings.LongMonthNames[month - 1] = locale.monthName(month, QLocale::LongFormat);
    }
    // The locale numbers days from Monday (1) to Sunday (7); the record starts with Sunday.
    for (int day = 1; day <= 7; ++day) {
        settings.ShortDayNames[day % 7] = locale.dayName(day, QLocale::ShortFormat);
        settings.LongDayNames[day % 7] = locale.dayName(day, QLocale::LongFormat);
    }
    settings.TwoDigitYearCenturyWindow = kTwoDigitYearCenturyWindow;
    // The date separator and the four date and time formats are not read: they are fixed below.
    return settings;
}

}  // namespace

void MakeStandardFormatSettings(FormatSettings& settings) {
    MakeStandardFormatSettings(settings, QLocale::system());
}

void MakeStandardFormatSettings(FormatSettings& settings, const QLocale& locale) {
    settings = LocaleFormatSettings(locale);
    settings.CurrencyDecimals = 2;
    settings.DateSeparator = QLatin1Char('/');
    settings.ThousandSeparator = QLatin1Char(' ');
    settings.DecimalSeparator = QLatin1Char('.');
    settings.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    settings.LongDateFormat = QStringLiteral("dddd, MMMMM d, yyyy");
    settings.ShortTimeFormat = QStringLiteral("h:mm AMPM");
    settings.LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
}

}  // namespace corvane::common
