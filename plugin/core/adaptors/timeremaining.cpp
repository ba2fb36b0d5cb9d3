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

QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

}  // namespace

void TransferEstimator::Start(const LinkFlags& link, int32_t first) {
    const SeedValues seed = link.extendedLink ? kExtendedSeed
                            : link.cloudLink  ? kCloudSeed
                            : link.directLink ? kDirectSeed
                                              : kModemSeed;
    smoothed_ = seed.smoothed;
    last_ = seed.last;
    start_ = first - 1;
}

double TransferEstimator::Report(int32_t position, double elapsedSeconds, int32_t maximum) {
    const double done = static_cast<double>(position) - start_;
    // The time a unit took over the whole transfer so far is already steady; the link's seed
    // only bridges the moment before the first unit is done. (Weighing each new measurement at
    // 0.005 against the seed left a 5 s transfer announced at almost five times that.)
    if (done > 0) {
        last_ = elapsedSeconds / done;
        smoothed_ = last_;
    }
    return smoothed_ * std::max(0, maximum - position);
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
