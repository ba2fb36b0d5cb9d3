#include "plugin/core/adaptors/timeremaining.h"

#include <algorithm>
#include <cmath>

namespace corvane::plugin {

namespace {

struct SeedValues {
    double smoothed;
    double last;
};

constexpr SeedValues kExtendedSeed{0.004, 0.016};
constexpr SeedValues kCloudSeed{2.6, 5.1};
constexpr SeedValues kDirectSeed{0.004, 0.004};
constexpr SeedValues kModemSeed{0.7, 7.0};

// Weight of the newest measurement in the smoothed value.
constexpr double kNewestWeight = 0.005;

QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

}  // namespace

void TransferEstimator::Start(const LinkFlags& link) {
    const SeedValues seed = link.extendedLink ? kExtendedSeed
                            : link.cloudLink  ? kCloudSeed
                            : link.directLink ? kDirectSeed
                                              : kModemSeed;
    smoothed_ = seed.smoothed;
    last_ = seed.last;
}

double TransferEstimator::Report(int32_t position, double elapsedSeconds, int32_t maximum) {
    smoothed_ = kNewestWeight * last_ + (1.0 - kNewestWeight) * smoothed_;
    if (position > 0) {
        last_ = elapsedSeconds / position;
    }
    return smoothed_ * (maximum - position);
}

QString FormatTimeRemaining(double seconds) {
    if (seconds < 60.0) {
        return Fixed(seconds, 1) + QStringLiteral("s ");
    }
    if (seconds < 3600.0) {
        const double minutes = std::floor(seconds / 60.0 + 0.5);
        const double rest = std::max(0.0, seconds - 60.0 * minutes);
        return Fixed(minutes, 0) + QStringLiteral(" min ") + Fixed(rest, 0) + QStringLiteral(" s ");
    }
    const double hours = std::floor(seconds / 3600.0 + 0.5);
    const double minutes = std::max(0.0, std::floor((seconds - 3600.0 * hours) / 60.0 + 0.5));
    const double rest = std::max(0.0, seconds - 3600.0 * hours - 60.0 * minutes);
    return Fixed(hours, 0) + QStringLiteral(" hours ") + Fixed(minutes, 0) +
           QStringLiteral(" min ") + Fixed(rest, 0) + QStringLiteral(" s ");
}

}  // namespace corvane::plugin
