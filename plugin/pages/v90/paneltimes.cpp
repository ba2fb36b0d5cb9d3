/*
 * Converts between a stored hour and minute and a pair of controls, with one reserved hour
 * standing for off.
 */
#include "plugin/pages/v90/paneltimes.h"

#include "plugin/core/pagekit/valuecodecs.h"

namespace corvane::plugin::pages {

void StoreTimeOrOff(bool on, const QTime& time, uint8_t& hour, uint8_t& minute) {
    // An invalid QTime reports hour -1, which would turn into 255 as a byte, so it is stored as
    // off.
    if (on && time.isValid()) {
        hour = uint8_t(time.hour());
        minute = uint8_t(time.minute());
    } else {
        hour = pagekit::kTimeOffHour;
        minute = 0;
    }
}

void LoadTimeOrOff(uint8_t hour, uint8_t minute, QCheckBox* enable, QTimeEdit* time) {
    const bool set = hour < 24 && minute < 60;
    if (enable != nullptr) {
        enable->setChecked(set);
    }
    if (time != nullptr) {
        time->setTime(set ? QTime(hour, minute) : QTime(0, 0));
        time->setEnabled(set);
    }
}

}  // namespace corvane::plugin::pages
