// Legibility of text on a ground, as the accessibility guidelines measure it: the ratio of the
// two colours' relative luminances, each plus 0.05, from 1 (none) to 21 (black on white).
#pragma once

#include <QColor>

namespace corvane::app {

// The ratio normal text needs to be read with ease.
inline constexpr double kReadableContrast = 4.5;

double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& first, const QColor& second);

// `preferred` where it reads on `ground`, else black or white, whichever reads better (one of
// them always reaches kReadableContrast).
QColor ReadableTextOn(const QColor& ground, const QColor& preferred);

}  // namespace corvane::app
