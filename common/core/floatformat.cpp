/*
 * Converts between doubles and text by way of decimal digits, so that rounding and layout work on
 * characters and not on binary fractions. FormatFloat picks a section of the format, measures it
 * with LayoutOf, rounds the digits to its decimals and lets ApplySection write them. LayoutOf and
 * ApplySection share WalkSection, so both see the same codes in the same order. FloatToStr needs
 * no sections and writes the digits through GeneralText. TryStrToFloat goes the other way,
 * rewriting the text into a plain form for std::from_chars.
 */
#include "common/core/floatformat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

namespace corvane::common {

namespace {

constexpr int kSignificantDigits = 15;

// A finite number as decimal digits: value = 0.d1d2d3... x 10^exponent. No trailing zeros; zero
// has no digits.
struct DecimalDigits {
    // Set for -0.0 too, so IsZero has to be checked before a sign is written.
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit at `position` counted from the first significant one; '0' outside the digits.
    char At(int position) const {
        return position >= 0 && position < static_cast<int>(digits.size()) ? digits[position] : '0';
    }
};

void TrimTrailingZeros(DecimalDigits& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
}

// The value must be finite, since the text is split at its 'e'. For 1234.5 the text is
// 1.23450000000000e+03, the digits become 12345 and the exponent 4, because 0.12345 x 10^4 is
// 1234.5.
DecimalDigits ToDecimalDigits(double value) {
    DecimalDigits number;
    number.negative = std::signbit(value);
    // "d.dddddddddddddde+XX": the value rounded to 15 significant digits, whatever the C locale.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string scientific(text, result.ptr);
    const size_t e = scientific.find('e');
    number.digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    number.exponent = std::stoi(scientific.substr(e + 1)) + 1;
    TrimTrailingZeros(number);
    // Zero is printed with e+00, which would leave an exponent of 1 and make ApplySection write an
    // integer digit.
    if (number.IsZero()) {
        number.exponent = 0;
    }
    return number;
}

// Rounds half away from zero to `decimals` places after the decimal point.
DecimalDigits Rounded(DecimalDigits number, int decimals) {
    // The number of leading digits that survive. 1234.565 with two decimals has exponent 4, so 6
    // digits stay and the seventh, a 5, rounds them up to 1234.57.
    const int keep = number.exponent + decimals;
    if (keep >= static_cast<int>(number.digits.size())) {
        return number;
    }
    if (keep < 0) {
        number.digits.clear();
        return number;
    }
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    // Nines carry to the left. When the carry runs off the front, a new 1 is put there and the
    // exponent grows: 9.99 with one decimal turns 99 into 00, then 100 with exponent 2, which is
    // 10. With keep 0 no digits are left, and 0.6 becomes 1 the same way.
    if (up) {
        int i = keep - 1;
        while (i >= 0 && number.digits[i] == '9') {
            number.digits[i--] = '0';
        }
        if (i >= 0) {
            ++number.digits[i];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    TrimTrailingZeros(number);
    return number;
}

QString NonFiniteText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString GeneralText(const DecimalDigits& number, const FormatSettings& settings) {
    if (number.IsZero()) {
        return QStringLiteral("0");
    }
    QString text = number.negative ? QStringLiteral("-") : QString();
    const int count = static_cast<int>(number.digits.size());
    // An exponent of -3 is 0.0001, still fixed; -4 is 0.00001, written 1E-5. One is subtracted
    // below because the mantissa has its point after the first digit, not before it.
    if (number.exponent > kSignificantDigits || number.exponent < -3) {
        text += QLatin1Char(number.digits[0]);
        if (count > 1) {
            text += settings.DecimalSeparator + QString::fromLatin1(number.digits.substr(1));
        }
        return text + QLatin1Char('E') + QString::number(number.exponent - 1);
    }
    if (number.exponent <= 0) {
        return text + QLatin1Char('0') + settings.DecimalSeparator +
               QString(-number.exponent, QLatin1Char('0')) + QString::fromLatin1(number.digits);
    }
    for (int i = 0; i < number.exponent; ++i) {
        text += QLatin1Char(number.At(i));
    }
    if (count > number.exponent) {
        text += settings.DecimalSeparator +
                QString::fromLatin1(number.digits.substr(static_cast<size_t>(number.exponent)));
    }
    return text;
}

// The sections of a format, split at ';' outside quotes.
std::vector<QString> SplitSections(const QString& format) {
    // Quotes stay in the section, since WalkSection reads them again. An unclosed quote takes in
    // the rest of the format, semicolons included. There is at least one section, even for an
    // empty format.
    std::vector<QString> sections(1);
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// What a section asks of the number.
struct SectionLayout {
    int integerPlaces = 0;    // '0' and '#' before the decimal point
    int minimumIntegers = 0;  // from the first '0' before the point up to the point
    int decimalPlaces = 0;    // '0' and '#' after the point
    int minimumDecimals = 0;  // up to the last '0' after the point
    bool thousands = false;
    bool hasPoint = false;
};

// Calls `literal(text)` for quoted and plain text and `code(c)` for the codes 0 # . , of a
// section, in order.
template <typename Literal, typename Code>
void WalkSection(const QString& section, Literal literal, Code code) {
    qsizetype at = 0;
    bool pointSeen = false;
    while (at < section.size()) {
        const QChar c = section[at++];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(c, at);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(at, stop - at));
            at = end < 0 ? stop : stop + 1;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
                   (c == QLatin1Char('.') && !pointSeen)) {
            // Only the first point is a code; a later one falls through to the literal branch.
            pointSeen = pointSeen || c == QLatin1Char('.');
            code(c);
        } else {
            literal(QString(c));
        }
    }
}

// For #,##0.0# the places are 4 and 2. The first 0 is integer place 3, so at least 1 integer digit
// is shown, and the last 0 after the point makes at least 1 decimal.
SectionLayout LayoutOf(const QString& section) {
    SectionLayout layout;
    int firstZero = -1;
    WalkSection(
        section, [](const QString&) {},
        [&](QChar c) {
            if (c == QLatin1Char('.')) {
                layout.hasPoint = true;
            } else if (c == QLatin1Char(',')) {
                layout.thousands = true;
            } else if (layout.hasPoint) {
                ++layout.decimalPlaces;
                if (c == QLatin1Char('0')) {
                    layout.minimumDecimals = layout.decimalPlaces;
                }
            } else {
                if (c == QLatin1Char('0') && firstZero < 0) {
                    firstZero = layout.integerPlaces;
                }
                ++layout.integerPlaces;
            }
        });
    layout.minimumIntegers = firstZero < 0 ? 0 : layout.integerPlaces - firstZero;
    return layout;
}

QString ApplySection(const QString& section, const SectionLayout& layout,
                     const DecimalDigits& number, bool minus, const FormatSettings& settings) {
    QString integers;
    for (int i = 0; i < number.exponent; ++i) {
        integers += QLatin1Char(number.At(i));
    }
    // 0.5 has no integer digits, so the format 0.0 pads it to a leading 0, while #.0 starts with
    // the separator.
    if (integers.size() < layout.minimumIntegers) {
        integers.prepend(QString(layout.minimumIntegers - integers.size(), QLatin1Char('0')));
    }
    QString decimals;
    for (int i = 0; i < layout.decimalPlaces; ++i) {
        decimals += QLatin1Char(number.At(number.exponent + i));
    }
    while (decimals.size() > layout.minimumDecimals && decimals.endsWith(QLatin1Char('0'))) {
        decimals.chop(1);
    }

    QString out = minus ? QStringLiteral("-") : QString();
    const int count = static_cast<int>(integers.size());
    auto appendIntegers = [&](int from, int to) {
        for (int i = std::max(from, 0); i < to; ++i) {
            // A separator goes before a digit when the count of digits from it to the end is a
            // multiple of three: in 1234567, before the digits at index 1 and 4.
            if (layout.thousands && i > 0 && (count - i) % 3 == 0) {
                out += settings.ThousandSeparator;
            }
            out += integers[i];
        }
    };
    // Integer digits line up with the places from the right; the first place takes any extra.
    int integerPlace = 0;
    int decimalPlace = 0;
    bool pointPassed = false;
    WalkSection(
        section, [&](const QString& text) { out += text; },
        [&](QChar c) {
            if (c == QLatin1Char(',')) {
                return;
            }
            if (c == QLatin1Char('.')) {
                // Without places for them the integer digits are written at the point, so .00
                // shows 12.5 as 12.50.
                if (layout.integerPlaces == 0) {
                    appendIntegers(0, count);
                }
                if (!decimals.isEmpty()) {
                    out += settings.DecimalSeparator;
                }
                pointPassed = true;
            } else if (pointPassed) {
                if (decimalPlace < decimals.size()) {
                    out += decimals[decimalPlace];
                }
                ++decimalPlace;
            } else {
                // Index of the digit for this place, negative while the number is shorter than the
                // places. 12345 with 000 gives 2 for the first place, which writes 123; the next
                // two places write 4 and 5.
                const int digit = count - layout.integerPlaces + integerPlace;
                appendIntegers(integerPlace == 0 ? 0 : digit, digit + 1);
                ++integerPlace;
            }
        });
    return out;
}

}  // namespace

QString FormatFloat(const QString& format, double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const std::vector<QString> sections = SplitSections(format);
    // A missing or empty section falls back to the first.
    auto sectionFor = [&](size_t index) {
        return index < sections.size() && !sections[index].isEmpty() ? index : 0;
    };
    const DecimalDigits number = ToDecimalDigits(value);
    size_t used = sectionFor(number.IsZero() ? 2 : (number.negative ? 1 : 0));
    SectionLayout layout = LayoutOf(sections[used]);
    DecimalDigits rounded = Rounded(number, layout.decimalPlaces);
    // -0.004 with 0.00;(0.00) starts in the negative section, rounds to zero and ends as 0.00.
    // Rounding restarts from the full digits because the new section may have a different number
    // of decimals.
    if (rounded.IsZero() && !number.IsZero()) {
        used = sectionFor(2);
        layout = LayoutOf(sections[used]);
        rounded = Rounded(number, layout.decimalPlaces);
    }
    // Only the first section can be empty here. The original value is used, because the empty
    // layout has rounded to a whole number.
    if (sections[used].isEmpty()) {
        return FloatToStr(value, settings);
    }
    // A negative section has to mark the sign itself, so a minus is added only when the first
    // section is used.
    const bool minus = used == 0 && number.negative && !rounded.IsZero();
    return ApplySection(sections[used], layout, rounded, minus, settings);
}

QString FloatToStr(double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return GeneralText(ToDecimalDigits(value), settings);
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings) {
    const QString trimmed = text.trimmed();
    // Rewritten in the one form the conversion reads: '.' for the point, no '+'.
    std::string plain;
    qsizetype at = 0;
    auto digitsFrom = [&]() {
        int count = 0;
        while (at < trimmed.size() && trimmed[at] >= QLatin1Char('0') &&
               trimmed[at] <= QLatin1Char('9')) {
            plain += static_cast<char>(trimmed[at++].unicode());
            ++count;
        }
        return count;
    };
    auto sign = [&]() {
        if (at < trimmed.size() &&
            (trimmed[at] == QLatin1Char('+') || trimmed[at] == QLatin1Char('-'))) {
            if (trimmed[at] == QLatin1Char('-')) {
                plain += '-';
            }
            ++at;
        }
    };
    sign();
    int mantissaDigits = digitsFrom();
    if (at < trimmed.size() && trimmed[at] == settings.DecimalSeparator) {
        ++at;
        plain += '.';
        mantissaDigits += digitsFrom();
    }
    // Rejects an empty text, a lone sign and a lone separator, while 5 before or after the
    // separator is enough.
    if (mantissaDigits == 0) {
        return false;
    }
    if (at < trimmed.size() &&
        (trimmed[at] == QLatin1Char('E') || trimmed[at] == QLatin1Char('e'))) {
        ++at;
        plain += 'e';
        sign();
        if (digitsFrom() == 0) {
            return false;
        }
    }
    // Anything left over makes the text invalid; thousand separators are not skipped.
    if (at != trimmed.size()) {
        return false;
    }
    double parsed = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace corvane::common
