// A panel time that can be switched off, shown as an enable box and a time edit: hour 24 with
// minute 0 is "not set", and so is a stored time no clock shows (hour above 23, minute above 59),
// so a load never stops on it. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QTime>
#include <QTimeEdit>
#include <cstdint>

namespace corvane::plugin::pages {

// Hour and minute for a shown time; "off" (24, 0) when `on` is clear.
void StoreTimeOrOff(bool on, const QTime& time, uint8_t& hour, uint8_t& minute);
// The box ticked and the edit enabled exactly when the time is set; an unset time shows 00:00.
// Either control may be null.
void LoadTimeOrOff(uint8_t hour, uint8_t minute, QCheckBox* enable, QTimeEdit* time);

}  // namespace corvane::plugin::pages
