// The build date as the About box shows it, from the compiler's date text ("Sep 15 2020", the
// day padded with a blank to two characters).
#pragma once

#include <QString>

namespace corvane::windows {

// "01" to "12" for a month abbreviation (the first three characters, any case), else "".
QString MonthNameToNumber(const QString& text);

// Day, month number and year of a compiler date text, joined by "/": "Sep 15 2020" gives
// "15/09/2020" and "Sep  5 2020" gives " 5/09/2020". Parts missing from a short text stay empty.
QString GetBuildDateText(const QString& buildDate);

}  // namespace corvane::windows
