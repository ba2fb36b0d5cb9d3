// How the Date and Time texts of an event are written. The viewer may pass the user's regional
// formats; the fixed format writes "dd/MM/yyyy" and "HH:mm:ss".
#pragma once

#include <string>

#include "plugin/eventlog/eventdatetime.h"

namespace corvane::eventlog {

class EventTimeFormat {
public:
    virtual ~EventTimeFormat() = default;
    virtual std::string DateText(DateTime value) const = 0;
    virtual std::string TimeText(DateTime value) const = 0;
};

// A value outside the calendar gives empty texts.
class FixedEventTimeFormat final : public EventTimeFormat {
public:
    std::string DateText(DateTime value) const override;
    std::string TimeText(DateTime value) const override;
};

// A span of days as "<days> d HH:mm:ss " (whole days truncated, the rest to the nearest second,
// the trailing blank included).
std::string ElapsedTimeText(double days);

}  // namespace corvane::eventlog
