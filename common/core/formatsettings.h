// The fixed date, time and number formats with which the whole system shows and parses values,
// whatever the computer's regional settings: the host makes them once and hands them to every
// plug-in, so host and plug-ins format alike.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>

namespace corvane::common {

// Date, time and number conventions, with the members and meanings of the classic format-settings
// record. Month arrays start with January, day arrays with Sunday.
struct FormatSettings {
    QString CurrencyString;
    uint8_t CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    uint8_t NegCurrFormat = 0;   // 0 "($1)" .. 15 "(1 $)", the sixteen classic patterns
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    uint8_t CurrencyDecimals = 0;
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar ListSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString TimeAMString;
    QString TimePMString;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
    // Two-digit years read as lying within this many years before or after the current year.
    uint16_t TwoDigitYearCenturyWindow = 0;
};

// Fills `settings` from the system's locale, then fixes the separators and formats: dates
// "dd/MM/yyyy" and "dddd, MMMMM d, yyyy" with '/', times "h:mm AMPM" and "h:mm:ss AMPM", decimal
// separator '.', a blank between thousands and two currency decimals. Everything else (time and
// list separators, AM and PM texts, month and day names, currency text and patterns, two-digit
// year window) stays as the locale gives it.
void MakeStandardFormatSettings(FormatSettings& settings);
// The same, starting from the given locale in place of the system's.
void MakeStandardFormatSettings(FormatSettings& settings, const QLocale& locale);

}  // namespace corvane::common
