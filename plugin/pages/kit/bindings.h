// The controls of a step, each tied to its positions in the step's buffer. A binding holds its
// control weakly: a control a form variant removed leaves its positions as they were read.
// Values a control cannot show (a code without a list item, a byte outside a spin box's range)
// are stored back unchanged unless the user changed the control. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimeEdit>
#include <memory>
#include <optional>
#include <vector>

#include "plugin/core/pagekit/steps.h"
#include "plugin/core/pagekit/valuecodecs.h"
#include "plugin/pages/kit/unshownvalue.h"

namespace corvane::plugin::pages {

// A position in the buffer for the step's item i: base + stride * ((i mod modulo) XOR mask),
// with i taken as 0 for page steps and the modulo skipped when 0.
struct Position {
    int32_t base = 0;
    int32_t stride = 0;
    int32_t modulo = 0;
    int32_t xorMask = 0;

    int32_t For(int32_t item) const;
};
// A fixed position.
constexpr Position At(int32_t base) {
    return {base, 0, 0, 0};
}
// Zone z's character of a zone bit group starting at `start` (runs of 16, reversed).
constexpr Position ZoneBit(int32_t start) {
    return {start, 1, 0, 15};
}
// The same for groups in runs of 8.
constexpr Position ZoneByteBit(int32_t start) {
    return {start, 1, 0, 7};
}

// Check box <-> one bit-text character.
class FlagBinding : public pagekit::IBinding {
public:
    FlagBinding(QCheckBox* box, Position position) : box_(box), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    Position position_;
};

// Drop-down list <-> one byte through a code map, or through each item's own code (its data) where
// no map is given, so a list cut after the binding was made keeps its codes. A byte without an
// item loads as no selection, and no selection stores the byte as it was loaded (or, before any
// load, as the buffer holds it).
class ListByteBinding : public pagekit::IBinding {
public:
    ListByteBinding(QComboBox* list, Position position, pagekit::CodeMap codes)
        : list_(list), position_(position), codes_(std::move(codes)) {}
    ListByteBinding(QComboBox* list, Position position)
        : list_(list), position_(position), itemCodes_(true) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    std::optional<int32_t> CodeOf(int32_t item) const;
    std::optional<int32_t> ItemOf(int32_t code) const;

    QPointer<QComboBox> list_;
    Position position_;
    pagekit::CodeMap codes_;
    bool itemCodes_ = false;
    mutable std::optional<uint8_t> unshown_;  // the byte loaded without an item
};

// Spin box <-> one byte (its low byte). A byte outside the box's range is shown clamped and
// stored back as it was until the box's value changes.
class SpinByteBinding : public pagekit::IBinding {
public:
    SpinByteBinding(QSpinBox* spin, Position position);
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QSpinBox> spin_;
    Position position_;
    // The byte read when the box could not show it; a value the user or a rule sets replaces it,
    // even one equal to the clamped one.
    UnshownValue<uint8_t> unshown_;
};

// Edit <-> an 8-bit name with the blank-name marker. The shown default is `defaultText` with the
// item number (item + 1) for %1.
class NameBinding : public pagekit::IBinding {
public:
    NameBinding(QLineEdit* edit, QString defaultText) : edit_(edit), default_(defaultText) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QString DefaultFor(int32_t item) const;
    QPointer<QLineEdit> edit_;
    QString default_;
};

// Edit <-> one byte as two hexadecimal digits (report codes), padded when short.
class HexCodeBinding : public pagekit::IBinding {
public:
    HexCodeBinding(QLineEdit* edit, Position position) : edit_(edit), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    Position position_;
};

// Two-item list ("0 - Tel Pair 1 & 2", "1 - Tel Pair 3 & 4") <-> one bit-text character: item 1
// sets the bit, item 0 or no selection clears it.
class ListFlagBinding : public pagekit::IBinding {
public:
    ListFlagBinding(QComboBox* list, Position position) : list_(list), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QComboBox> list_;
    Position position_;
};

// How a report-code edit treats the values it has no digit for. Whatever the policy, only the
// first two characters are read and a store leaves the edit showing what was stored.
struct CodeDigitsPolicy {
    // A character that is no hexadecimal digit (text set past the edit's validator) keeps the
    // digit the buffer holds; otherwise it stores 0.
    bool nonHexKeepsDigit = true;
    // The character a digit outside 0-15 shows as; '\0' shows its low four bits.
    char unshownDigit = '\0';
};
// The report codes page: nothing the user did not type reaches the image.
inline constexpr CodeDigitsPolicy kKeepDigitsPolicy{true, '\0'};
// The users page's report codes: a refused character stores 0, a digit no character stands for
// shows '?'.
inline constexpr CodeDigitsPolicy kZeroDigitsPolicy{false, '?'};

// Report-code edit <-> byte `position` of a digits buffer (digits 2n and 2n + 1, high nibble
// first). A store first brings the edit into its two-character form, so the edit shows what was
// stored.
class CodeDigitsBinding : public pagekit::IBinding {
public:
    CodeDigitsBinding(QLineEdit* edit, Position position,
                      CodeDigitsPolicy policy = kKeepDigitsPolicy)
        : edit_(edit), position_(position), policy_(policy) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QString DigitText(int32_t digit) const;
    QPointer<QLineEdit> edit_;
    Position position_;
    CodeDigitsPolicy policy_;
};

// Edit <-> a telephone number: 24 coded bytes from `position`.
class PhoneBinding : public pagekit::IBinding {
public:
    PhoneBinding(QLineEdit* edit, Position position);
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    Position position_;
    // Codes the edit's text does not give back (a number with gaps), until the text changes.
    UnshownValue<std::vector<uint8_t>> unshown_;
};

// Edit <-> a run of `count` digits of a digits buffer from `position`.
class DigitRunBinding : public pagekit::IBinding {
public:
    DigitRunBinding(QLineEdit* edit, Position position, int32_t count)
        : edit_(edit), position_(position), count_(count) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    Position position_;
    int32_t count_;
};

// (Check box, time edit) <-> hour and minute bytes from `position`; hour 24 with minute 0 is
// "off": the box unticked and the time edit disabled. A time no clock shows loads as on at 00:00
// and is stored back as it was until the box or the time changes.
class TimeOrOffBinding : public pagekit::IBinding {
public:
    TimeOrOffBinding(QCheckBox* enabled, QTimeEdit* time, Position position);
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> enabled_;
    QPointer<QTimeEdit> time_;
    Position position_;
    UnshownValue<std::pair<uint8_t, uint8_t>> unshown_;
};

// Edit <-> a day set shown as its comma text ("Mon,Wed") in one byte; bit 7 keeps its value.
class DayTextBinding : public pagekit::IBinding {
public:
    DayTextBinding(QLineEdit* edit, Position position) : edit_(edit), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    Position position_;
};

// Radio buttons <-> one byte holding the checked button's id. A byte no button has loads as no
// button checked, and with none checked the store keeps the byte the buffer holds.
class RadioByteBinding : public pagekit::IBinding {
public:
    RadioByteBinding(QButtonGroup* buttons, Position position)
        : buttons_(buttons), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QButtonGroup> buttons_;
    Position position_;
};

// Loads `inner` with the signals of `control` blocked: for the handlers a page detaches while it
// loads (its rule then runs explicitly after the load). Stores pass straight through.
class SilentLoad : public pagekit::IBinding {
public:
    SilentLoad(std::shared_ptr<const pagekit::IBinding> inner, QObject* control)
        : inner_(std::move(inner)), control_(control) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    std::shared_ptr<const pagekit::IBinding> inner_;
    QPointer<QObject> control_;
};

// Shorthands for step tables.
template <typename T, typename... Args>
std::shared_ptr<const pagekit::IBinding> Bind(Args&&... args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

}  // namespace corvane::plugin::pages
