/*
 * Moves partition settings between the page's controls and a LocationBuffer: times, delays and the
 * code length through its bytes, account codes through its digits. Store fills the buffer from the
 * controls and Load does the reverse. Values kept per partition find their byte from the step's
 * item, while the length and the codes start at the front of the buffer.
 */
#include "plugin/pages/v90/partitionbindings.h"

#include <algorithm>

#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/paneltimes.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

// Gives null for an index outside the buffer, so each Store tests the pointer before writing.
uint8_t* PartitionByteAt(LocationBuffer& buffer, int32_t index) {
    return index >= 0 && index < int32_t(buffer.bytes.size()) ? &buffer.bytes[size_t(index)]
                                                              : nullptr;
}

}  // namespace

void PartitionTimeBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    uint8_t* hour = PartitionByteAt(buffer, first);
    uint8_t* minute = PartitionByteAt(buffer, first + 1);
    // Both bytes are checked before either is written, so a pair cut off by the buffer's end is
    // not half stored.
    if (time_ == nullptr || hour == nullptr || minute == nullptr) {
        return;
    }
    if (switch_ == PartitionTimeSwitch::PickerEnabled) {
        StoreTimeOrOff(OwnEnabled(time_), time_->time(), *hour, *minute);
    } else if (box_ != nullptr) {
        StoreTimeOrOff(box_->isChecked(), time_->time(), *hour, *minute);
    }
}

void PartitionTimeBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const size_t first = size_t(position_.For(context.item));
    if (first + 1 < buffer.bytes.size()) {
        LoadTimeOrOff(buffer.bytes[first], buffer.bytes[first + 1], box_, time_);
    }
}

PartitionDelayBinding::PartitionDelayBinding(QCheckBox* box, QSpinBox* spin, Position position)
    : box_(box), spin_(spin), position_(position) {
    unshown_.ForgetOn(box, &QCheckBox::toggled);
    unshown_.ForgetOn(spin, &QSpinBox::valueChanged);
}

void PartitionDelayBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    uint8_t* hours = PartitionByteAt(buffer, position_.For(context.item));
    if (spin_ == nullptr || hours == nullptr) {
        return;
    }
    if (!OwnEnabled(spin_)) {
        *hours = 0;
    } else {
        *hours = unshown_.Held() ? *unshown_.Held() : uint8_t(spin_->value() & 0xFF);
    }
}

void PartitionDelayBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (spin_ == nullptr || index < 0 || index >= int32_t(buffer.bytes.size())) {
        return;
    }
    const uint8_t hours = buffer.bytes[size_t(index)];
    const bool on = hours != 0;
    if (box_ != nullptr) {
        box_->setChecked(on);
    }
    spin_->setValue(on ? hours : spin_->minimum());
    spin_->setEnabled(on);
    // This follows the setters above, whose signals may already have dropped the value; Keep comes
    // last so that they cannot drop the new one.
    unshown_.Forget();
    // If the spin box ended at 99, a stored 120 would show as 99; the mismatch makes 120 the held
    // value, which Store writes back.
    if (on && spin_->value() != hours) {
        unshown_.Keep(hours);
    }
}

void AccountCodeLengthBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    if (uint8_t* byte = PartitionByteAt(buffer, 0)) {
        *byte = uint8_t(length_());
    }
}

void AccountCodeLengthBinding::Load(const LocationBuffer& buffer, const StepContext&) const {
    show_(!buffer.bytes.empty() && buffer.bytes[0] == 6 ? 6 : 4);
}

void AccountCodeBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    if (edit_ == nullptr) {
        return;
    }
    const std::vector<int32_t> code = pagekit::DigitRun(edit_->text().toStdString(), length_());
    // Copies no more than the buffer holds; digits beyond the code keep their contents.
    std::copy_n(code.begin(), std::min(code.size(), buffer.digits.size()), buffer.digits.begin());
}

void AccountCodeBinding::Load(const LocationBuffer& buffer, const StepContext&) const {
    const int32_t length = length_();
    if (edit_ == nullptr || int32_t(buffer.digits.size()) < length) {
        return;
    }
    // The limit is raised before the text is set, since a QLineEdit still limited to 4 would cut a
    // 6-digit code.
    edit_->setMaxLength(length);
    edit_->setText(QString::fromStdString(pagekit::DigitRunText(buffer.digits.data(), length)));
}

}  // namespace corvane::plugin::pages
