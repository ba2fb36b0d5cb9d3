// Showing and reading plain numbers with the separators of a FormatSettings record.
//
// FormatFloat formats take these codes:
//   0  a digit, shown even when it is a leading or trailing zero
//   #  a digit, left out when it is a leading or trailing zero
//   .  the place of the decimal separator (the first one; decimals are rounded half away from zero)
//   ,  anywhere: thousands are separated by the thousand separator
//   '...' "..."  literal text; any other character is copied
//   ;  splits the format into sections for positive, negative and zero values. A negative value
//      shown with the first section gets a leading '-'; a missing or empty section falls back to
//      the first; a value that rounds to zero is shown with the zero section, without a sign.
#pragma once

#include <QString>

#include "common/core/formatsettings.h"

namespace corvane::common {

// `value` written with `format`; an empty format writes it as FloatToStr does. Infinities and NaN
// are written "INF", "-INF" and "NAN".
QString FormatFloat(const QString& format, double value, const FormatSettings& settings);

// The shortest text of at most 15 significant digits: fixed notation from 0.0001 up to 15 integer
// digits, otherwise a mantissa and "E" with the exponent ("1E20", "1.5E-5").
QString FloatToStr(double value, const FormatSettings& settings);

// Reads an optionally signed decimal number with the settings' decimal separator and an optional
// exponent ("E3", "e-2"), blanks around it allowed. Answers false, leaving `value` alone, for
// anything else or a number out of range.
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings);

}  // namespace corvane::common
