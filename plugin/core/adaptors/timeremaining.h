// The time-left estimate of a transfer: the time per progress unit measured over the transfer so
// far, seeded by the kind of link until the first unit is done, and its text for the status
// panel. Plain logic, no widgets.
#pragma once

#include <QString>
#include <cstdint>

namespace corvane::plugin {

// The link flags of the open connection, as the connect set them.
struct LinkFlags {
    bool directLink = false;
    bool cloudLink = false;
    bool extendedLink = false;
};

class TransferEstimator {
public:
    // Seeds both values by the first flag that holds: extended, cloud, direct, else modem. The
    // transfer's positions run from `first` - 1 (nothing done) to its maximum.
    void Start(const LinkFlags& link, int32_t first = 1);
    // Takes one progress report and answers the seconds left. `elapsedSeconds` is the time since
    // the transfer's start; a report before the first unit is done keeps the last measurement.
    double Report(int32_t position, double elapsedSeconds, int32_t maximum);

    double SmoothedSecondsPerUnit() const { return smoothed_; }
    double LastSecondsPerUnit() const { return last_; }

private:
    double smoothed_ = 0.0;
    double last_ = 0.0;
    int32_t start_ = 0;  // the position at which nothing is done yet
};

// "12.5s ", "2 min 10 s ", "1 hours 0 min 5 s ": minutes and hours rounded to the nearest unit,
// the smaller parts never negative.
QString FormatTimeRemaining(double seconds);

}  // namespace corvane::plugin
