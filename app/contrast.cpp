/*
 * Measures the contrast between two colours and picks a legible text colour; ReadableTextOn
 * compares ratios from ContrastRatio, which takes both luminances from RelativeLuminance.
 */
#include "app/contrast.h"

#include <algorithm>
#include <cmath>

namespace corvane::app {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first) + 0.05;
    const double b = RelativeLuminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// White preferred on white gives 1.05 / 1.05 = 1, under 4.5, so black is returned at 1.05 / 0.05 =
// 21. Black also wins a tie.
QColor ReadableTextOn(const QColor& ground, const QColor& preferred) {
    if (ContrastRatio(preferred, ground) >= kReadableContrast) {
        return preferred;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, ground) >= ContrastRatio(white, ground) ? black : white;
}

}  // namespace corvane::app
