/*
 * Moves single door settings between widgets and one byte of a location buffer. Each binding
 * checks that its widget still exists and that its byte lies inside the buffer, and otherwise does
 * nothing in either direction. The strike time can also refuse a store by throwing; the other
 * bindings turn a missing selection into 0.
 */
#include "plugin/pages/v90/doorbindings.h"

#include <QAbstractButton>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "plugin/pages/v90/doorrecord.h"

namespace corvane::plugin::pages {

namespace {

bool DoorByteInside(const pagekit::LocationBuffer& buffer, int32_t byte) {
    return byte >= 0 && byte < int32_t(buffer.bytes.size());
}

}  // namespace

uint8_t StrikeQuartersOrThrow(const QString& text) {
    const std::optional<uint8_t> quarters = doors::ParseStrikeTime(text);
    if (!quarters) {
        throw std::runtime_error("'" + text.toStdString() +
                                 "' is not a strike time of 0 to 63.75 seconds");
    }
    return *quarters;
}

void ByteBitBinding::Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext&) const {
    if (box_ == nullptr || !DoorByteInside(buffer, byte_)) {
        return;
    }
    // With bit 3 the mask is 8: a byte of 0x41 becomes 0x49 when checked, and 0x49 goes back to
    // 0x41 when not.
    const uint8_t mask = uint8_t(1u << bit_);
    uint8_t& value = buffer.bytes[size_t(byte_)];
    value = box_->isChecked() ? uint8_t(value | mask) : uint8_t(value & ~mask);
}

void ByteBitBinding::Load(const pagekit::LocationBuffer& buffer,
                          const pagekit::StepContext&) const {
    if (box_ != nullptr && DoorByteInside(buffer, byte_)) {
        box_->setChecked((buffer.bytes[size_t(byte_)] >> bit_ & 1) != 0);
    }
}

void StrikeTimeBinding::Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext&) const {
    if (edit_ == nullptr || !DoorByteInside(buffer, byte_)) {
        return;
    }
    buffer.bytes[size_t(byte_)] = StrikeQuartersOrThrow(edit_->text());
}

void StrikeTimeBinding::Load(const pagekit::LocationBuffer& buffer,
                             const pagekit::StepContext&) const {
    if (edit_ != nullptr && DoorByteInside(buffer, byte_)) {
        edit_->setText(doors::StrikeTimeText(buffer.bytes[size_t(byte_)]));
    }
}

void ItemIndexBinding::Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext&) const {
    if (list_ != nullptr && DoorByteInside(buffer, byte_)) {
        // A list without a selection has index -1, which the cast alone would turn into 255; the
        // maximum makes it 0.
        buffer.bytes[size_t(byte_)] = uint8_t(std::max(0, list_->currentIndex()));
    }
}

void ItemIndexBinding::Load(const pagekit::LocationBuffer& buffer,
                            const pagekit::StepContext&) const {
    if (list_ == nullptr || !DoorByteInside(buffer, byte_)) {
        return;
    }
    const int index = buffer.bytes[size_t(byte_)];
    // A list of 65 items takes bytes 0 to 64; a byte of 70 clears the selection, and a store after
    // that writes 0.
    list_->setCurrentIndex(index < list_->count() ? index : -1);
}

void RadioIdOrFirstBinding::Store(pagekit::LocationBuffer& buffer,
                                  const pagekit::StepContext&) const {
    if (buttons_ != nullptr && DoorByteInside(buffer, byte_)) {
        // checkedId is -1 while no button is checked, hence the lower limit of 0.
        buffer.bytes[size_t(byte_)] = uint8_t(std::max(0, buttons_->checkedId()));
    }
}

void RadioIdOrFirstBinding::Load(const pagekit::LocationBuffer& buffer,
                                 const pagekit::StepContext&) const {
    if (buttons_ == nullptr || !DoorByteInside(buffer, byte_)) {
        return;
    }
    QAbstractButton* button = buttons_->button(buffer.bytes[size_t(byte_)]);
    // After this fallback the buffer still holds the unknown byte; it is the next store that
    // replaces it with 0. A group without a button 0 stays as it was.
    if (button == nullptr) {
        button = buttons_->button(0);
    }
    if (button != nullptr) {
        button->setChecked(true);
    }
}

}  // namespace corvane::plugin::pages
