/*
 * Filters what a report-code edit accepts and pads short codes; the validator decides by the same
 * hexadecimal test that callers can use directly.
 */
#include "plugin/pages/kit/reportcodetext.h"

namespace corvane::plugin::pages {

QString PadCodeText(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("00");
    }
    if (text.size() == 1) {
        return QLatin1Char('0') + text;
    }
    return text;
}

bool IsReportCodeText(const QString& text) {
    if (text.size() > kReportCodeLength) {
        return false;
    }
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))) {
            return false;
        }
    }
    return true;
}

// Never answers Intermediate: an empty or one-digit text is already Acceptable, so "7" can stand
// until PadCodeText makes it "07".
QValidator::State ReportCodeValidator::validate(QString& input, int&) const {
    if (!IsReportCodeText(input)) {
        return Invalid;
    }
    input = input.toUpper();
    return Acceptable;
}

}  // namespace corvane::plugin::pages
