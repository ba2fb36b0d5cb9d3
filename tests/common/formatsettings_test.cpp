/*
 * Checks that MakeStandardFormatSettings lays a fixed set of separators and date, number and time
 * patterns over the locale it is given, while currency, list separator, month and day names and
 * the AM/PM texts still come from that locale. The two parameterised tests run for a US English
 * and a German locale, so a value that is right by accident in one shows up in the other. Where a
 * pattern is involved, the settings are also fed to the formatting functions, because a correct
 * pattern string alone does not prove the text it produces.
 */
#include "common/core/formatsettings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "common/core/datetimeformat.h"
#include "common/core/floatformat.h"
#include "tests/kit/qtprinters.h"

using namespace corvane::common;

namespace {

// Holds the expectations that differ by locale. AM/PM texts and month and day names are missing on
// purpose of comparison with QLocale itself, as Qt's locale data supplies both sides.
struct LocaleCase {
    QLocale locale;
    QString longDate;  // 5 March 2021 in the long date format
    QString currency;
    uint8_t currencyFormat;
    uint8_t negativeCurrencyFormat;
    QChar listSeparator;
};

class StandardFormatSettingsTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(StandardFormatSettingsTest, FixedFormatsWhateverTheLocale) {
    const LocaleCase& c = GetParam();
    FormatSettings settings;
    MakeStandardFormatSettings(settings, c.locale);

    EXPECT_EQ(settings.DateSeparator, QLatin1Char('/'));
    EXPECT_EQ(settings.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(settings.ThousandSeparator, QLatin1Char(' '));
    EXPECT_EQ(settings.CurrencyDecimals, 2);
    EXPECT_EQ(settings.ShortDateFormat, "dd/MM/yyyy");
    // The run of five M still gives the full month name, as the "March 5, 2021" in the US case
    // shows.
    EXPECT_EQ(settings.LongDateFormat, "dddd, MMMMM d, yyyy");
    EXPECT_EQ(settings.ShortTimeFormat, "h:mm AMPM");
    EXPECT_EQ(settings.LongTimeFormat, "h:mm:ss AMPM");

    const QDateTime morning(QDate(2021, 3, 5), QTime(9, 4, 3));
    const QDateTime evening(QDate(2021, 3, 5), QTime(21, 4, 3));
    EXPECT_EQ(DateToStr(morning.date(), settings), "05/03/2021");
    EXPECT_EQ(FormatDateTime(settings.LongDateFormat, morning, settings), c.longDate);
    EXPECT_EQ(FormatDateTime(settings.ShortTimeFormat, morning, settings),
              "9:04 " + c.locale.amText());
    // With AMPM in the pattern the hour runs on the twelve-hour clock without a leading zero, so
    // 21:04:03 becomes 9:04:03.
    EXPECT_EQ(TimeToStr(evening.time(), settings), "9:04:03 " + c.locale.pmText());
    // The space comes from ThousandSeparator, and the second optional decimal is dropped because
    // 1234.5 has no digit for it.
    EXPECT_EQ(FormatFloat("#,##0.##", 1234.5, settings), "1 234.5");
}

TEST_P(StandardFormatSettingsTest, EverythingElseAsTheLocaleGivesIt) {
    const LocaleCase& c = GetParam();
    FormatSettings settings;
    MakeStandardFormatSettings(settings, c.locale);

    EXPECT_EQ(settings.CurrencyString, c.currency);
    EXPECT_EQ(settings.CurrencyFormat, c.currencyFormat);
    EXPECT_EQ(settings.NegCurrFormat, c.negativeCurrencyFormat);
    EXPECT_EQ(settings.TimeSeparator, QLatin1Char(':'));
    EXPECT_EQ(settings.ListSeparator, c.listSeparator);
    EXPECT_EQ(settings.TimeAMString, c.locale.amText());
    EXPECT_EQ(settings.TimePMString, c.locale.pmText());
    EXPECT_FALSE(settings.TimeAMString.isEmpty());
    EXPECT_EQ(settings.TwoDigitYearCenturyWindow, 50);
    // Qt counts months from 1, the settings arrays from 0.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(settings.LongMonthNames[month - 1], c.locale.monthName(month));
        EXPECT_EQ(settings.ShortMonthNames[month - 1],
                  c.locale.monthName(month, QLocale::ShortFormat));
    }
    // The day arrays start on Sunday, unlike Qt, where Monday is 1 and Sunday 7.
    EXPECT_EQ(settings.LongDayNames[0], c.locale.dayName(Qt::Sunday));
    EXPECT_EQ(settings.ShortDayNames[6], c.locale.dayName(Qt::Saturday, QLocale::ShortFormat));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, StandardFormatSettingsTest,
    ::testing::Values(LocaleCase{QLocale(QLocale::English, QLocale::UnitedStates),
                                 "Friday, March 5, 2021", "$", 0, 0, QLatin1Char(',')},
                      LocaleCase{QLocale(QLocale::German, QLocale::Germany),
                                 QString::fromUtf8("Freitag, März 5, 2021"), QString::fromUtf8("€"),
                                 3, 8, QLatin1Char(';')}));

// The machine's locale is not known here, so the locale texts are compared with a second result
// built from QLocale::system(), and just the fixed values are spelled out.
TEST(StandardFormatSettingsTest, WithoutALocaleStartsFromTheSystemLocale) {
    FormatSettings fromSystem;
    MakeStandardFormatSettings(fromSystem);
    FormatSettings expected;
    MakeStandardFormatSettings(expected, QLocale::system());
    EXPECT_EQ(fromSystem.LongMonthNames, expected.LongMonthNames);
    EXPECT_EQ(fromSystem.TimePMString, expected.TimePMString);
    EXPECT_EQ(fromSystem.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(fromSystem.DecimalSeparator, QLatin1Char('.'));
}

}  // namespace
