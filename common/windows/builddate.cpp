/*
 * Turns a month-day-year text into day/month/year by cutting it at fixed positions and looking the
 * month up in a table.
 */
#include "common/windows/builddate.h"

#include <array>

namespace corvane::windows {
namespace {

constexpr std::array<const char*, 12> kMonthWords = {"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

QString MonthNameToNumber(const QString& text) {
    const QString word = text.toLower().left(3);
    for (size_t month = 0; month < kMonthWords.size(); ++month) {
        if (word == QLatin1String(kMonthWords[month])) {
            // The index counts from 0, so "sep" at index 8 becomes 9 and is padded to "09".
            return QStringLiteral("%1").arg(month + 1, 2, 10, QLatin1Char('0'));
        }
    }
    // An unknown month leaves its place empty: "Foo 15 2020" ends up as "15//2020".
    return QString();
}

QString GetBuildDateText(const QString& buildDate) {
    const QString month = MonthNameToNumber(buildDate.mid(0, 3));
    const QString day = buildDate.mid(4, 2);
    const QString year = buildDate.mid(7, 4);
    return day + QLatin1Char('/') + month + QLatin1Char('/') + year;
}

}  // namespace corvane::windows
