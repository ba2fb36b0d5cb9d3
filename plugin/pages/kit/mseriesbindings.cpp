/*
 * Moves values between page controls and the digit bytes of a location buffer, where a digit can
 * be a plain value, a nibble or a hex character. Each binding works out its byte index from its
 * Position and the step's item, checks that the bytes lie inside the buffer, and reads or writes
 * them through the ByteDigit helpers. Reads give a negative value for a byte that holds no digit,
 * and each binding decides what that means for its control. A missing control or a range outside
 * the buffer leaves both sides unchanged.
 */
#include "plugin/pages/kit/mseriesbindings.h"

#include <algorithm>
#include <array>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/core/pagekit/directaddressstore.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

bool IsHex(ByteDigit coding) {
    return coding == ByteDigit::LowerHex || coding == ByteDigit::UpperHex;
}

// Both hex codings share one form. The letter case matters when writing, and WriteByteDigit
// settles it before it would come here.
pagekit::DigitForm FormOf(ByteDigit coding) {
    switch (coding) {
        case ByteDigit::Value:
            return pagekit::DigitForm::ByteValue;
        case ByteDigit::Nibble:
            return pagekit::DigitForm::Nibble;
        case ByteDigit::LowerHex:
        case ByteDigit::UpperHex:
            break;
    }
    return pagekit::DigitForm::HexCharacter;
}

// The end is exclusive: in a buffer of 10 bytes, index 8 with count 2 fits and index 9 with count
// 2 does not.
bool Inside(const LocationBuffer& buffer, int32_t index, int32_t count) {
    return index >= 0 && count >= 0 && index + count <= int32_t(buffer.bytes.size());
}

// The zone (1-8) an item step shows, 0 for page steps.
int32_t ZoneOf(const StepContext& context) {
    // Items count from 0 and zones from 1, so item 7 is zone 8. Item 8 gives 0, which the zone
    // bindings take as nothing to do.
    return context.item >= 0 && context.item < 8 ? context.item + 1 : 0;
}

// The pair at `index` as the nibble flags see it: a byte holding no digit has no flag set.
std::array<uint8_t, 2> FlagPair(const LocationBuffer& buffer, int32_t index, ByteDigit coding) {
    const std::vector<int32_t> values = ReadByteDigits(buffer, index, 2, coding);
    return {uint8_t(std::max(values[0], 0)), uint8_t(std::max(values[1], 0))};
}

bool ZoneFlag(const LocationBuffer& buffer, int32_t index, int32_t zone, ByteDigit coding) {
    return Inside(buffer, index, 2) &&
           pagekit::NibbleFlagSet(FlagPair(buffer, index, coding), zone);
}

// Writes the zone's byte of the pair with its flag set or cleared.
void SetZoneFlag(LocationBuffer& buffer, int32_t index, int32_t zone, bool set, ByteDigit coding) {
    if (!Inside(buffer, index, 2)) {
        return;
    }
    std::array<uint8_t, 2> pair = FlagPair(buffer, index, coding);
    pagekit::SetNibbleFlag(pair, zone, set);
    // Just the byte that carries this zone's flag is written back; the other byte of the pair
    // stays as it was, even if it holds no digit.
    const int32_t at = index + pagekit::ZoneNibbleFlag(zone).byte;
    buffer.bytes[size_t(at)] =
        WriteByteDigit(coding, pair[size_t(at - index)], buffer.bytes[size_t(at)]);
}

}  // namespace

int32_t ReadByteDigit(ByteDigit coding, uint8_t byte) {
    return pagekit::DigitOfByte(FormOf(coding), byte);
}

uint8_t WriteByteDigit(ByteDigit coding, int32_t value, uint8_t previous) {
    if (IsHex(coding)) {
        const uint8_t character = pagekit::HexDigitCharacter(value, coding == ByteDigit::UpperHex);
        // A result of 0 means the value has no hex character, so the byte keeps what it held.
        return character != 0 ? character : previous;
    }
    return pagekit::ByteOfDigit(FormOf(coding), value, previous);
}

std::vector<int32_t> ReadByteDigits(const LocationBuffer& buffer, int32_t index, int32_t count,
                                    ByteDigit coding) {
    // Filled with -1 first, so the result has `count` entries even when the range runs past the
    // buffer. Four digits from index 8 of a 10-byte buffer give two readings and then -1, -1.
    std::vector<int32_t> values(size_t(std::max(count, 0)), -1);
    for (int32_t k = 0; k < count; ++k) {
        if (Inside(buffer, index + k, 1)) {
            values[size_t(k)] = ReadByteDigit(coding, buffer.bytes[size_t(index + k)]);
        }
    }
    return values;
}

void WriteByteDigits(LocationBuffer& buffer, int32_t index, std::span<const int32_t> values,
                     ByteDigit coding) {
    for (size_t k = 0; k < values.size(); ++k) {
        const int32_t at = index + int32_t(k);
        if (Inside(buffer, at, 1)) {
            buffer.bytes[size_t(at)] = WriteByteDigit(coding, values[k], buffer.bytes[size_t(at)]);
        }
    }
}

std::string SwappedSerialText(std::span<const int32_t> stored) {
    return pagekit::DecimalCodeText(pagekit::SwapPairs(stored));
}

std::optional<pagekit::ClockTime> ReadTimeDigits(const LocationBuffer& buffer, int32_t index,
                                                 ByteDigit coding) {
    if (!Inside(buffer, index, 4)) {
        return std::nullopt;
    }
    // Hex times are decoded from the raw characters, not from digit values, to match
    // TimeDigitsBinding::Store, which writes the characters of EncodeHexTime unchanged.
    if (!IsHex(coding)) {
        return pagekit::DecodeTimeDigits(ReadByteDigits(buffer, index, 4, coding));
    }
    std::array<uint8_t, 4> characters{};
    std::copy_n(buffer.bytes.begin() + index, 4, characters.begin());
    return pagekit::DecodeHexTime(characters);
}

void NibbleFlagBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (box_ != nullptr && ZoneOf(context) != 0) {
        SetZoneFlag(buffer, position_.For(context.item), ZoneOf(context), box_->isChecked(),
                    coding_);
    }
}

void NibbleFlagBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (box_ != nullptr && ZoneOf(context) != 0) {
        box_->setChecked(ZoneFlag(buffer, position_.For(context.item), ZoneOf(context), coding_));
    }
}

void NibbleChoiceBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (buttons_ == nullptr || ZoneOf(context) == 0) {
        return;
    }
    const int32_t ticked = buttons_->checkedId();
    // With no button ticked, the flags in the buffer are left alone rather than all cleared.
    if (ticked < 0) {
        return;
    }
    // Each choice has its own flag pair, `stride` bytes apart, and storing sets one and clears the
    // rest. With three choices, id 1 sets the second pair's flag; id 3 matches no pair and so
    // clears all three, which is the "none" choice that Load falls back to.
    for (int32_t k = 0; k < choices_; ++k) {
        SetZoneFlag(buffer, position_.base + k * position_.stride, ZoneOf(context), ticked == k,
                    coding_);
    }
}

void NibbleChoiceBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (buttons_ == nullptr || ZoneOf(context) == 0) {
        return;
    }
    int32_t choice = choices_;
    // Runs downwards so that the lowest set flag wins: if flags 1 and 2 are both set, choice
    // becomes 2 and then 1.
    for (int32_t k = choices_ - 1; k >= 0; --k) {
        if (ZoneFlag(buffer, position_.base + k * position_.stride, ZoneOf(context), coding_)) {
            choice = k;
        }
    }
    if (QAbstractButton* button = buttons_->button(choice)) {
        button->setChecked(true);
    }
}

void BitFlagBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (box_ == nullptr || !Inside(buffer, at, 1)) {
        return;
    }
    uint8_t& byte = buffer.bytes[size_t(at)];
    // A negative reading must become 0 first, because -1 has every bit set and would carry them
    // all into the written digit. With value 5 and bit 1, ticking gives 7 and unticking leaves 5.
    const int32_t value = std::max(ReadByteDigit(coding_, byte), 0);
    const int32_t mask = 1 << bit_;
    byte = WriteByteDigit(coding_, box_->isChecked() ? value | mask : value & ~mask, byte);
}

void BitFlagBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (box_ != nullptr && Inside(buffer, at, 1)) {
        const int32_t value = std::max(ReadByteDigit(coding_, buffer.bytes[size_t(at)]), 0);
        box_->setChecked(((value >> bit_) & 1) != 0);
    }
}

// The one control is cast to three types, and at most one cast succeeds; Store and Load pick their
// branch by which pointer is set.
ValueByteBinding::ValueByteBinding(QWidget* control, QCheckBox* gate, Position position,
                                   int32_t first, ByteDigit coding)
    : spin_(qobject_cast<QSpinBox*>(control)),
      list_(qobject_cast<QComboBox*>(control)),
      box_(qobject_cast<QCheckBox*>(control)),
      gate_(gate),
      position_(position),
      first_(first),
      coding_(coding) {
    unshown_.ForgetOn(spin_.data(), &QSpinBox::valueChanged);
}

void ValueByteBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (!Inside(buffer, at, 1)) {
        return;
    }
    uint8_t& byte = buffer.bytes[size_t(at)];
    // An unticked gate comes first and writes 0, whatever the control shows.
    if (gate_ != nullptr && !gate_->isChecked()) {
        byte = WriteByteDigit(coding_, 0, byte);
    } else if (box_ != nullptr) {
        byte = WriteByteDigit(coding_, box_->isChecked() ? 1 : 0, byte);
    } else if (spin_ != nullptr) {
        // Prefers the value the spin box could not show, so loading and storing an untouched page
        // does not change the byte to the spin box's limit.
        const int32_t value = unshown_.Held() ? *unshown_.Held() : spin_->value();
        byte = WriteByteDigit(coding_, value, byte);
    } else if (list_ != nullptr && list_->currentIndex() >= 0) {
        byte = WriteByteDigit(coding_, first_ + list_->currentIndex(), byte);
    }
}

void ValueByteBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (!Inside(buffer, at, 1)) {
        return;
    }
    const int32_t value = ReadByteDigit(coding_, buffer.bytes[size_t(at)]);
    if (gate_ != nullptr) {
        gate_->setChecked(value != 0);
    }
    // A gated spin box keeps its number when the byte is 0: the unticked gate already stands for
    // the 0, and Store writes it back from the gate.
    if (box_ != nullptr) {
        box_->setChecked(value > 0);
    } else if (spin_ != nullptr && (gate_ == nullptr || value != 0)) {
        spin_->setValue(value);
        // The order matters. setValue may emit valueChanged, so a value is kept after it, and the
        // explicit Forget covers the case where the number does not change and no signal comes. If
        // the box stops at 9 and the byte holds 12, it shows 9 and 12 is kept.
        unshown_.Forget();
        if (spin_->value() != value) {
            unshown_.Keep(value);
        }
    } else if (list_ != nullptr) {
        // With first_ at 1, value 3 selects entry 2. A value outside the list selects nothing, and
        // Store then leaves the byte as it is.
        const int32_t item = value - first_;
        list_->setCurrentIndex(item >= 0 && item < list_->count() ? item : -1);
    }
}

void TimeDigitsBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (edit_ == nullptr || !Inside(buffer, at, 4)) {
        return;
    }
    const pagekit::ClockTime time{edit_->time().hour(), edit_->time().minute()};
    if (IsHex(coding_)) {
        const std::array<uint8_t, 4> characters = pagekit::EncodeHexTime(time);
        std::copy(characters.begin(), characters.end(), buffer.bytes.begin() + at);
    } else {
        WriteByteDigits(buffer, at, pagekit::EncodeTimeDigits(time), coding_);
    }
}

void TimeDigitsBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (edit_ == nullptr || !Inside(buffer, at, 4)) {
        return;
    }
    const std::optional<pagekit::ClockTime> time = ReadTimeDigits(buffer, at, coding_);
    // Digits that give no time show as 00:00, so the edit does not go on showing the time of the
    // item loaded before.
    edit_->setTime(time ? QTime(time->hour, time->minute) : QTime(0, 0));
}

void SwappedSerialBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (edit_ == nullptr || !Inside(buffer, at, count_)) {
        return;
    }
    const std::string serial = pagekit::PadWithZeros(edit_->text().toStdString(), count_);
    // An empty edit pads to all zeros, so it leaves the stored serial alone instead of overwriting
    // it. Load is the counterpart and shows an all-zero serial as empty text.
    if (serial == std::string(size_t(count_), '0')) {
        return;
    }
    // Text that does not convert to digits writes nothing, so the buffer never receives part of a
    // serial.
    if (const auto digits = pagekit::DecimalDigitsOf(serial, count_)) {
        WriteByteDigits(buffer, at, pagekit::SwapPairs(*digits), coding_);
    }
}

void SwappedSerialBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t at = position_.For(context.item);
    if (edit_ == nullptr || !Inside(buffer, at, count_)) {
        return;
    }
    const std::string serial = SwappedSerialText(ReadByteDigits(buffer, at, count_, coding_));
    edit_->setText(serial == std::string(size_t(count_), '0') ? QString()
                                                              : QString::fromStdString(serial));
}

}  // namespace corvane::plugin::pages
