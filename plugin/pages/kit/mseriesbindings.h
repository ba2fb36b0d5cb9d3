// The bindings of the M-series pages, over a Bytes view of the image addressed by byte: each
// binding reads and writes its bytes through a `ByteDigit` coding, so a store changes exactly the
// bytes the page owns and writes them in the case the model wants. A value the coding cannot
// hold (a character that is no digit, a digit above what a byte holds) is written back as it was
// read. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimeEdit>
#include <cstdint>
#include <optional>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/unshownvalue.h"

namespace corvane::plugin::pages {

// How one byte holds a value.
enum class ByteDigit : uint8_t {
    Value,     // the byte is the value
    Nibble,    // its low four bits; a write keeps the high four
    LowerHex,  // a hexadecimal character, read in either case, written '0'-'9', 'a'-'f'
    UpperHex,  // the same, written '0'-'9', 'A'-'F'
};
// The value a byte holds, -1 when it holds none (a character that is no digit).
int32_t ReadByteDigit(ByteDigit coding, uint8_t byte);
// The byte holding `value`, `previous` when the coding cannot hold it.
uint8_t WriteByteDigit(ByteDigit coding, int32_t value, uint8_t previous);

// Check box <-> the flag of the shown zone (item + 1, 1-8) in the low nibbles of the byte pair at
// `position`: zones 1-4 in the first byte, 5-8 in the second. A store writes the zone's byte only;
// a byte that holds no digit reads as no flag set. Page steps bind nothing.
class NibbleFlagBinding : public pagekit::IBinding {
public:
    NibbleFlagBinding(QCheckBox* box, Position position, ByteDigit coding)
        : box_(box), position_(position), coding_(coding) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    Position position_;
    ByteDigit coding_;
};

// Radio buttons <-> the shown zone's flags in `choices` byte pairs, pair k at position.base +
// k * position.stride: button k is ticked where the flag of pair k is set (the first such pair
// wins) and button `choices` where none is; a store sets the flag of the ticked button's pair and
// clears the others. No ticked button stores nothing.
class NibbleChoiceBinding : public pagekit::IBinding {
public:
    NibbleChoiceBinding(QButtonGroup* buttons, Position position, int32_t choices, ByteDigit coding)
        : buttons_(buttons), position_(position), choices_(choices), coding_(coding) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QButtonGroup> buttons_;
    Position position_;
    int32_t choices_;
    ByteDigit coding_;
};

// Check box <-> bit `bit` of one byte's value; a byte that holds no value reads as no bit set.
class BitFlagBinding : public pagekit::IBinding {
public:
    BitFlagBinding(QCheckBox* box, Position position, int32_t bit, ByteDigit coding)
        : box_(box), position_(position), bit_(bit), coding_(coding) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    Position position_;
    int32_t bit_;
    ByteDigit coding_;
};

// A spin box, a drop-down list or a check box <-> one byte's value; the list's item i stands for
// `first` + i and the check box is ticked for a value above 0 and stored as 1 or 0.
// A value the spin box cannot show is shown clamped and stored back as read until the box's value
// changes; a value without an item loads as no selection, and no selection stores nothing. With a
// `gate` check box, the value 0 unticks it (leaving a spin box as it was) and an unticked box
// stores 0.
class ValueByteBinding : public pagekit::IBinding {
public:
    ValueByteBinding(QWidget* control, QCheckBox* gate, Position position, int32_t first,
                     ByteDigit coding);
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QSpinBox> spin_;
    QPointer<QComboBox> list_;
    QPointer<QCheckBox> box_;
    QPointer<QCheckBox> gate_;
    Position position_;
    int32_t first_;
    ByteDigit coding_;
    UnshownValue<int32_t> unshown_;
};

// Time edit <-> a time of day in four bytes from `position`: with a hexadecimal coding four
// upper-case characters (minute low and high, hour low and high), otherwise four decimal digits
// (hour units and tens, minute units and tens). A time the bytes do not make shows as 00:00.
class TimeDigitsBinding : public pagekit::IBinding {
public:
    TimeDigitsBinding(QTimeEdit* edit, Position position, ByteDigit coding)
        : edit_(edit), position_(position), coding_(coding) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QTimeEdit> edit_;
    Position position_;
    ByteDigit coding_;
};

// Edit <-> a serial number of `count` decimal digits from `position`, each pair of digits stored
// swapped; a digit above 9 shows as '0' and a serial of all zeros shows as an empty edit. A store
// pads the text with '0'; a text of all zeros or with a character that is no digit stores nothing.
class SwappedSerialBinding : public pagekit::IBinding {
public:
    SwappedSerialBinding(QLineEdit* edit, Position position, int32_t count, ByteDigit coding)
        : edit_(edit), position_(position), count_(count), coding_(coding) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    Position position_;
    int32_t count_;
    ByteDigit coding_;
};

// The `count` values from byte `index` of a buffer (-1 past its end or for a byte holding none),
// and the serial text of such digits: the helpers the pages' own rules share with the bindings.
std::vector<int32_t> ReadByteDigits(const pagekit::LocationBuffer& buffer, int32_t index,
                                    int32_t count, ByteDigit coding);
void WriteByteDigits(pagekit::LocationBuffer& buffer, int32_t index,
                     std::span<const int32_t> values, ByteDigit coding);
std::string SwappedSerialText(std::span<const int32_t> stored);
// The time of day in four bytes from `index` as TimeDigitsBinding reads it; nullopt when they make
// none.
std::optional<pagekit::ClockTime> ReadTimeDigits(const pagekit::LocationBuffer& buffer,
                                                 int32_t index, ByteDigit coding);

}  // namespace corvane::plugin::pages
