// The two-character report-code edits: what they admit (hexadecimal digits only, typed or pasted,
// shown in upper case) and the two-character form a code takes before it is stored.
#pragma once

#include <QString>
#include <QValidator>

namespace corvane::plugin::pages {

inline constexpr int kReportCodeLength = 2;

// "" -> "00", "7" -> "07"; a text of two characters, or of any other length, stays as it is.
QString PadCodeText(const QString& text);

// At most two hexadecimal digits, either case.
bool IsReportCodeText(const QString& text);

// Admits report-code texts only and turns them to upper case; a paste with any other character
// is refused whole.
class ReportCodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace corvane::plugin::pages
