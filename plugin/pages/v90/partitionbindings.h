// The partitions page's own binding kinds: a panel time that can be off, decided either by the
// picker's own enabled state or by its enable box; a delay in whole hours that can be off; the
// account-code length byte and the account codes, whose digit count follows the length. GUI
// thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimeEdit>
#include <functional>

#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/unshownvalue.h"

namespace corvane::plugin::pages {

// What says that a stored time is set.
enum class PartitionTimeSwitch {
    PickerEnabled,  // the picker's own enabled flag (the no-movement times)
    BoxTicked,      // the enable box (the auto-arm times); without both controls nothing is stored
};

// (Enable box, time picker) <-> hour and minute bytes from `position`; hour 24 is "off", and a
// time no clock shows loads as off.
class PartitionTimeBinding : public pagekit::IBinding {
public:
    PartitionTimeBinding(QCheckBox* box, QTimeEdit* time, Position position,
                         PartitionTimeSwitch onSwitch)
        : box_(box), time_(time), position_(position), switch_(onSwitch) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    QPointer<QTimeEdit> time_;
    Position position_;
    PartitionTimeSwitch switch_;
};

// (Enable box, spin box) <-> one byte of hours at `position`, 0 for off: an off delay shows the
// box clear and the spin box disabled at its lowest value; the store writes the spin box's value
// while the spin box itself is enabled, else 0. A delay above the spin box's range shows clamped
// and is stored back as it was until the box or the spin box changes.
class PartitionDelayBinding : public pagekit::IBinding {
public:
    PartitionDelayBinding(QCheckBox* box, QSpinBox* spin, Position position);
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    QPointer<QSpinBox> spin_;
    Position position_;
    UnshownValue<uint8_t> unshown_;
};

// Byte 0 <-> the account-code length: `length` gives what the page shows for a store; a load
// hands 6 for a stored 6 and 4 for anything else to `show`.
class AccountCodeLengthBinding : public pagekit::IBinding {
public:
    AccountCodeLengthBinding(std::function<int32_t()> length, std::function<void(int32_t)> show)
        : length_(std::move(length)), show_(std::move(show)) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    std::function<int32_t()> length_;
    std::function<void(int32_t)> show_;
};

// An account-code edit <-> the first `length()` digits of a digits buffer; a short code is
// completed with zeros, so every code is stored whole.
class AccountCodeBinding : public pagekit::IBinding {
public:
    AccountCodeBinding(QLineEdit* edit, std::function<int32_t()> length)
        : edit_(edit), length_(std::move(length)) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    std::function<int32_t()> length_;
};

}  // namespace corvane::plugin::pages
