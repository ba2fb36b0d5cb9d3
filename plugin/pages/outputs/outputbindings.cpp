/*
 * Carries values between the outputs page's controls and a location buffer: Store writes the
 * control's state into the buffer, Load shows the buffer in the control. Bytes are reached through
 * a bounds check, so a position outside the buffer is skipped. Lists that cannot show a loaded
 * byte keep it as a property on the widget itself, which ties each Load to the Store after it.
 */
#include "plugin/pages/outputs/outputbindings.h"

#include "plugin/pages/outputs/outputrules.h"
#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages::outputs {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

// Also stored for a missing list and for an item whose text gives no number.
constexpr uint8_t kOutputsNoPosition = 255;
// The byte a list that shows no item was loaded from; never loaded: 255.
constexpr const char* kOutputsLoadedByte = "loadedByte";

// Null for an index outside the buffer, including a negative one; callers test for it before they
// read or write.
uint8_t* OutputsByteAt(LocationBuffer& buffer, int32_t index) {
    return index >= 0 && index < int32_t(buffer.bytes.size()) ? &buffer.bytes[size_t(index)]
                                                              : nullptr;
}

const uint8_t* OutputsByteAt(const LocationBuffer& buffer, int32_t index) {
    return index >= 0 && index < int32_t(buffer.bytes.size()) ? &buffer.bytes[size_t(index)]
                                                              : nullptr;
}

// A shown item clears the property with an invalid QVariant. Otherwise a byte from an earlier load
// would come back once the list showed no item again.
void ShowListItem(QComboBox* list, int32_t index, uint8_t loaded) {
    list->setCurrentIndex(index);
    list->setProperty(kOutputsLoadedByte, index < 0 ? QVariant(uint32_t(loaded)) : QVariant());
}

uint8_t UnshownByte(const QComboBox* list) {
    const QVariant loaded = list->property(kOutputsLoadedByte);
    return loaded.isValid() ? uint8_t(loaded.toUInt()) : kOutputsNoPosition;
}

}  // namespace

// A position past the end shows no item rather than leaving the last selection in place.
void SelectListPosition(QComboBox* list, int32_t position) {
    if (list != nullptr) {
        list->setCurrentIndex(position < list->count() ? position : -1);
        list->setProperty(kOutputsLoadedByte, QVariant());
    }
}

// A disabled box leaves the stored bit alone, whereas a disabled pulse spin overwrites its byte
// with 0.
void DisarmFlagBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const auto bit = FlagBit(context.item, output_);
    if (box_ != nullptr && bit && OwnEnabled(box_)) {
        SetBit(buffer.bits, *bit, box_->isChecked());
    }
}

// The box's enabled state decides the result, so it must be set before this runs.
void DisarmFlagBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const auto bit = FlagBit(context.item, output_);
    if (box_ != nullptr) {
        box_->setChecked(OwnEnabled(box_) && bit && BitOf(buffer.bits, *bit));
    }
}

void PulseSpinBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    if (spin_ == nullptr) {
        return;
    }
    // The spin's Tag is the byte index itself, not an output number; a Tag outside the buffer
    // stores nothing.
    if (uint8_t* byte = OutputsByteAt(buffer, TagOf(spin_))) {
        *byte = OwnEnabled(spin_) ? uint8_t(spin_->value()) : 0;
    }
}

void PulseSpinBinding::Load(const LocationBuffer& buffer, const StepContext&) const {
    if (spin_ == nullptr) {
        return;
    }
    const uint8_t* byte = OutputsByteAt(buffer, TagOf(spin_));
    // A missing byte shows 0 too, so the spin never keeps the value of an earlier load.
    spin_->setValue(OwnEnabled(spin_) && byte != nullptr ? *byte : 0);
}

// Three cases write a byte: a missing list gives 255, a list without a selection gives its kept
// byte, and a selected item gives the number in its text. With items for outputs 1, 2 and 5, the
// third item stores 5, not 2.
void OutputListBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    uint8_t* byte = OutputsByteAt(buffer, position_.For(context.item));
    if (byte == nullptr) {
        return;
    }
    if (list_ == nullptr) {
        *byte = kOutputsNoPosition;
    } else if (list_->currentIndex() < 0) {
        *byte = UnshownByte(list_);
    } else {
        const int32_t number = NumberOf(list_->currentText());
        *byte = number < 0 ? kOutputsNoPosition : uint8_t(number);
    }
}

// With the default of -1 an empty item matches no byte on a load and stores 255; with a number
// set, it loads from and stores that number.
int32_t OutputListBinding::NumberOf(const QString& text) const {
    return text.isEmpty() ? emptyItemNumber_ : OutputNumberOfText(text);
}

void OutputListBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = OutputsByteAt(buffer, position_.For(context.item));
    if (list_ == nullptr || byte == nullptr) {
        return;
    }
    const uint8_t number = *byte;
    int32_t index = -1;
    // Compares numbers, not positions, and stops at the first match: among items for 1, 2 and 5, a
    // byte of 5 selects index 2.
    for (int i = 0; i < list_->count() && index < 0; ++i) {
        if (NumberOf(list_->itemText(i)) == number) {
            index = i;
        }
    }
    // A kept number the list lacks is named greyed in the empty list. The text goes first: with
    // no text, a list that shows no item takes its first one.
    const auto targets = OutputTargets();
    // In the other cases the text is cleared, so the name from an earlier load does not linger.
    list_->setPlaceholderText(
        index < 0 && number < targets.size() ? QString::fromStdString(targets[number]) : QString());
    ShowListItem(list_, index, number);
}

// The item's position is the stored value here, so the order of the list's items is part of the
// data format.
void ActionListBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (uint8_t* byte = OutputsByteAt(buffer, position_.For(context.item))) {
        *byte = list_ == nullptr            ? kOutputsNoPosition
                : list_->currentIndex() < 0 ? UnshownByte(list_)
                                            : uint8_t(list_->currentIndex());
    }
}

void ActionListBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = OutputsByteAt(buffer, position_.For(context.item));
    if (list_ != nullptr && byte != nullptr) {
        // In a list of 4 items, a byte of 9 shows no item and is kept; a store without a new
        // choice writes 9 again.
        ShowListItem(list_, *byte < list_->count() ? *byte : -1, *byte);
    }
}

// Clears the selection so that an action shown for another event does not seem to belong to this
// one.
void NoActionBinding::Load(const LocationBuffer&, const StepContext&) const {
    SelectListPosition(list_, -1);
}

void EnableOnLoad::Load(const LocationBuffer&, const StepContext&) const {
    if (control_ != nullptr) {
        control_->setEnabled(enabled_);
    }
}

// Writes both bytes or neither, so an hour is never stored without its minute.
void ScheduleTimeBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    uint8_t* hour = OutputsByteAt(buffer, at);
    uint8_t* minute = OutputsByteAt(buffer, at + 1);
    if (hour == nullptr || minute == nullptr) {
        return;
    }
    // Stays empty for an unticked or missing box and for a missing picker; the encoder turns that
    // into the "not set" bytes.
    std::optional<HourMinute> value;
    if (box_ != nullptr && box_->isChecked() && time_ != nullptr) {
        value = HourMinute{time_->time().hour(), time_->time().minute()};
    }
    const auto encoded = EncodeScheduleTime(value);
    *hour = encoded[0];
    *minute = encoded[1];
}

// Also needs both bytes; if either is outside the buffer, the row stays as it was.
void ScheduleTimeBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    const uint8_t* hour = OutputsByteAt(buffer, at);
    const uint8_t* minute = OutputsByteAt(buffer, at + 1);
    if (box_ == nullptr || hour == nullptr || minute == nullptr) {
        return;
    }
    // A time the panel cannot mean (not only the "not set" hour) shows as not set.
    const auto value = DecodeScheduleTime(*hour, *minute);
    // An unticked box makes the next store write "not set" in place of a time that could not be
    // decoded.
    box_->setChecked(value.has_value());
    if (time_ != nullptr) {
        // Midnight is only a neutral display for a time that is not set; the disabled picker and
        // the box tell it from a real 00:00.
        time_->setTime(value ? QTime(value->hour, value->minute) : QTime(0, 0));
        time_->setEnabled(value.has_value());
    }
}

// Works on the buffer's bits, not its bytes. A negative byte index marks a row without day flags
// and leaves the buffer as it is.
void ScheduleDaysBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    if (edit_ != nullptr && byteIndex_ >= 0) {
        ApplyDaysText(buffer.bits, byteIndex_, edit_->text());
    }
}

void ScheduleDaysBinding::Load(const LocationBuffer& buffer, const StepContext&) const {
    if (edit_ != nullptr && byteIndex_ >= 0) {
        edit_->setText(DaysText(buffer.bits, byteIndex_));
    }
}

// The old byte goes in along with the two positions, and -1 stands for a missing list or one
// without a selection.
void SwitchBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    if (uint8_t* byte = OutputsByteAt(buffer, 0)) {
        *byte = StoredSwitch(*byte, mapping_ != nullptr ? mapping_->currentIndex() : -1,
                             function_ != nullptr ? function_->currentIndex() : -1);
    }
}

void SwitchBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = OutputsByteAt(buffer, 0);
    // When the read gave nothing, the lists keep what they show instead of taking on the buffer's
    // filler.
    if (context.readResult <= 0 || byte == nullptr) {
        return;
    }
    const SwitchSetting setting = DecodeSwitch(*byte);
    // No byte is kept for these lists, unlike the output and action lists; the store starts from
    // the byte in the buffer.
    SelectListPosition(mapping_, setting.mapping);
    SelectListPosition(function_, setting.function);
}

// The size is checked before the span is made, as the span covers the full name length; a shorter
// buffer is left untouched.
void SwitchNameBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    if (edit_ != nullptr && int32_t(buffer.bytes.size()) >= kSwitchNameLength) {
        StoreSwitchName(std::span<uint8_t>(buffer.bytes.data(), kSwitchNameLength), edit_->text());
    }
}

// Needs a successful read and a buffer with the whole field; otherwise the edit keeps its text.
void SwitchNameBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (edit_ != nullptr && context.readResult > 0 &&
        int32_t(buffer.bytes.size()) >= kSwitchNameLength) {
        edit_->setText(
            DecodeSwitchName(std::span<const uint8_t>(buffer.bytes.data(), kSwitchNameLength)));
    }
}

}  // namespace corvane::plugin::pages::outputs
