// The time-left estimate of a transfer: a slowly smoothed time per progress unit, seeded by the
// kind of link, and its text for the status panel. Plain logic, no widgets.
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
    // Seeds both values by the first flag that holds: extended, cloud, direct, else modem.
    void Start(const LinkFlags& link);
    // Takes one progress report and answers the seconds left. `elapsedSeconds` is the time since
    // the transfer's start; a position of 0 keeps the last measurement.
    double Report(int32_t position, double elapsedSeconds, int32_t maximum);

    double SmoothedSecondsPerUnit() const { return smoothed_; }
    double LastSecondsPerUnit() const { return last_; }

private:
    double smoothed_ = 0.0;
    double last_ = 0.0;
};

// "12.5s ", "2 min 10 s ", "1 hours 0 min 5 s ": minutes and hours rounded to the nearest unit,
// the smaller parts never negative.
QString FormatTimeRemaining(double seconds);

}  // namespace corvane::plugin
