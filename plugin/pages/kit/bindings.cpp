/*
 * Moves values between the widgets of a form and the bytes, bit characters or digits of one step's
 * buffer. Each binding turns the step's item number into an index through Position::For, then
 * Store writes the widget's state there and Load does the reverse through the pagekit codecs. A
 * missing widget makes either call do nothing, and so does an index that fails a range check.
 * Several bindings also remember a loaded value that their widget cannot reproduce, so Load has to
 * set the widget first and record that value last. SilentLoad wraps another binding and changes
 * only the signalling during Load.
 */
#include "plugin/pages/kit/bindings.h"

#include <QSignalBlocker>

#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/reportcodetext.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

// Yields null for an index outside the buffer, which callers treat the same as a missing widget:
// they leave the buffer and the widget as they are.
uint8_t* ByteAt(LocationBuffer& buffer, int32_t index) {
    return index >= 0 && index < int32_t(buffer.bytes.size()) ? &buffer.bytes[size_t(index)]
                                                              : nullptr;
}

const uint8_t* ByteAt(const LocationBuffer& buffer, int32_t index) {
    return index >= 0 && index < int32_t(buffer.bytes.size()) ? &buffer.bytes[size_t(index)]
                                                              : nullptr;
}

// The digit a code character stands for; a character that is no hexadecimal digit (text set past
// the edit's validator) keeps the digit the image holds.
int32_t CodeNibbleOr(QChar c, int32_t stored) {
    bool ok = false;
    const int32_t value = QString(c).toInt(&ok, 16);
    return ok ? value : stored;
}

// The mask keeps the result to one character for any input: 17 shows as "1" and -1 as "F".
QString CodeHexDigit(int32_t digit) {
    return QString::number(digit & 0xF, 16).toUpper();
}

// Both digits of the byte must exist. With 16 digits, byte 7 passes (index 15) and byte 8 is
// refused (index 17). The sign test comes first because a negative byte cast to size_t would wrap
// around.
bool HasCodeByte(const LocationBuffer& buffer, int32_t byte) {
    return byte >= 0 && 2 * size_t(byte) + 1 < buffer.digits.size();
}

}  // namespace

// The modulo is applied before the XOR, so the mask reverses items inside a run. ZoneBit(16) puts
// item 0 at 16 + (0 ^ 15) = 31, item 15 at 16 and item 16 at 16 + (16 ^ 15) = 47. With a stride of
// 0 every item lands on base.
int32_t Position::For(int32_t item) const {
    int32_t index = item < 0 ? 0 : item;
    if (modulo > 0) {
        index %= modulo;
    }
    return base + stride * (index ^ xorMask);
}

void FlagBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (box_ != nullptr) {
        pagekit::SetFlag(buffer.bits, position_.For(context.item), box_->isChecked());
    }
}

void FlagBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (box_ != nullptr) {
        box_->setChecked(pagekit::FlagAt(buffer.bits, position_.For(context.item)));
    }
}

void ListByteBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (list_ == nullptr || byte == nullptr) {
        return;
    }
    // CodeOf may dereference the list, so it must stay behind the null check above. If it gives no
    // code and no loaded byte is held, the buffer byte is left alone.
    if (const auto code = CodeOf(list_->currentIndex())) {
        *byte = uint8_t(*code);
    } else if (unshown_) {
        *byte = *unshown_;
    }
}

std::optional<int32_t> ListByteBinding::CodeOf(int32_t item) const {
    if (!itemCodes_) {
        return codes_.CodeOf(item);
    }
    // The index is -1 when nothing is selected. An item without data gives an invalid QVariant,
    // which counts as having no code rather than as code 0.
    const QVariant code = item >= 0 ? list_->itemData(item) : QVariant();
    return code.isValid() ? std::optional<int32_t>(code.toInt()) : std::nullopt;
}

std::optional<int32_t> ListByteBinding::ItemOf(int32_t code) const {
    if (!itemCodes_) {
        return codes_.ItemOf(code);
    }
    // If two items carry the same code, findData returns the first, so a load selects that one.
    const int32_t item = list_->findData(code);
    return item >= 0 ? std::optional<int32_t>(item) : std::nullopt;
}

void ListByteBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (list_ == nullptr || byte == nullptr) {
        return;
    }
    const auto item = ItemOf(*byte);
    // A code map can name an item that the list no longer has, for example item 5 in a list of
    // four. Such a byte is treated like one without any item.
    const bool shown = item && *item < list_->count();
    list_->setCurrentIndex(shown ? *item : -1);
    // The held byte is not tied to the list's signals. Store consults it only when the selection
    // has no code, so a chosen item with a code wins, and returning to no selection brings the
    // loaded byte back.
    unshown_.reset();
    if (!shown) {
        unshown_ = *byte;
    }
}

SpinByteBinding::SpinByteBinding(QSpinBox* spin, Position position)
    : spin_(spin), position_(position) {
    // Any valueChanged drops the held byte, whether the change comes from the user or from code.
    unshown_.ForgetOn(spin, &QSpinBox::valueChanged);
}

void SpinByteBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (spin_ == nullptr || byte == nullptr) {
        return;
    }
    *byte = unshown_.Held() ? *unshown_.Held() : uint8_t(spin_->value() & 0xFF);
}

void SpinByteBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (spin_ == nullptr || byte == nullptr) {
        return;
    }
    // setValue clamps to the box's range: with a range of 0 to 99, byte 255 shows as 99 and the
    // comparison below then holds 255. Keep must come after setValue, whose valueChanged would
    // otherwise discard the byte just held.
    spin_->setValue(*byte);
    // An explicit Forget is needed because setValue emits nothing when the value stays the same or
    // when SilentLoad blocks the box. A byte held from an earlier load would then survive into
    // this one.
    unshown_.Forget();
    if (spin_->value() != *byte) {
        unshown_.Keep(*byte);
    }
}

// Items count from 0 but names from 1, so item 0 gets the default numbered 1.
QString NameBinding::DefaultFor(int32_t item) const {
    return default_.arg(item + 1);
}

void NameBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (edit_ == nullptr) {
        return;
    }
    // A name has no Position: it starts at byte 0 and is encoded for the whole buffer size. The
    // copy has no length check of its own and relies on the encoded name fitting buffer.bytes.
    const std::vector<uint8_t> bytes = pagekit::EncodeName(
        edit_->text().toStdU16String(), DefaultFor(context.item).toStdU16String(), buffer.size);
    std::copy(bytes.begin(), bytes.end(), buffer.bytes.begin());
}

void NameBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (edit_ == nullptr) {
        return;
    }
    edit_->setText(QString::fromStdU16String(pagekit::DecodeName(
        buffer.bytes.data(), buffer.size, DefaultFor(context.item).toStdU16String())));
}

void HexCodeBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (edit_ != nullptr && byte != nullptr) {
        *byte = pagekit::ReportCodeByte(edit_->text().toStdString());
    }
}

void HexCodeBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (edit_ != nullptr && byte != nullptr) {
        edit_->setText(QString::fromStdString(pagekit::ReportCodeText(*byte)));
    }
}

void ListFlagBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (list_ != nullptr) {
        pagekit::SetFlag(buffer.bits, position_.For(context.item), list_->currentIndex() == 1);
    }
}

void ListFlagBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (list_ != nullptr) {
        list_->setCurrentIndex(pagekit::FlagAt(buffer.bits, position_.For(context.item)) ? 1 : 0);
    }
}

void CodeDigitsBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t byte = position_.For(context.item);
    if (edit_ == nullptr || !HasCodeByte(buffer, byte)) {
        return;
    }
    const QString code = PadCodeText(edit_->text());
    // These are references, so each stored digit serves as the fallback for its own character
    // before it is overwritten.
    int32_t& high = buffer.digits[2 * size_t(byte)];
    int32_t& low = buffer.digits[2 * size_t(byte) + 1];
    const auto refused = [this](int32_t stored) { return policy_.nonHexKeepsDigit ? stored : 0; };
    // With stored digits 3 and 10 and the code "G7", the policy that keeps digits stores 3 and 7,
    // while the other stores 0 and 7. Reading both characters relies on PadCodeText having
    // returned at least two.
    high = CodeNibbleOr(code[0], refused(high));
    low = CodeNibbleOr(code[1], refused(low));
    if (IsReportCodeText(code)) {
        edit_->setText(code);
    } else {
        // Shows what was stored, not the characters that were refused.
        edit_->setText(DigitText(high) + DigitText(low));
    }
}

void CodeDigitsBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t byte = position_.For(context.item);
    if (edit_ == nullptr || !HasCodeByte(buffer, byte)) {
        return;
    }
    edit_->setText(DigitText(buffer.digits[2 * size_t(byte)]) +
                   DigitText(buffer.digits[2 * size_t(byte) + 1]));
}

// Under the '?' policy a digit such as 20 shows as '?'. That is no hexadecimal character, so a
// later store of the unchanged text writes 0.
QString CodeDigitsBinding::DigitText(int32_t digit) const {
    if (policy_.unshownDigit != '\0' && (digit < 0 || digit > 15)) {
        return QString(QLatin1Char(policy_.unshownDigit));
    }
    return CodeHexDigit(digit);
}

PhoneBinding::PhoneBinding(QLineEdit* edit, Position position) : edit_(edit), position_(position) {
    unshown_.ForgetOn(edit, &QLineEdit::textChanged);
}

void PhoneBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    // The number is written whole or not at all: the last accepted start is buffer.size -
    // kPhoneLength.
    if (edit_ == nullptr || first < 0 || first + pagekit::kPhoneLength > buffer.size) {
        return;
    }
    const std::vector<uint8_t> codes = unshown_.Held().has_value()
                                           ? *unshown_.Held()
                                           : pagekit::EncodePhone(edit_->text().toStdString());
    std::copy(codes.begin(), codes.end(), buffer.bytes.begin() + first);
}

void PhoneBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    if (edit_ == nullptr || first < 0 || first + pagekit::kPhoneLength > buffer.size) {
        return;
    }
    const std::vector<uint8_t> codes(buffer.bytes.begin() + first,
                                     buffer.bytes.begin() + first + pagekit::kPhoneLength);
    const std::string text = pagekit::DecodePhone(codes);
    edit_->setText(QString::fromStdString(text));
    // Encoding the shown text again tests whether the edit can reproduce the codes. The test
    // follows setText because textChanged would drop codes held earlier.
    if (pagekit::EncodePhone(text) != codes) {
        unshown_.Keep(codes);
    } else {
        unshown_.Forget();
    }
}

void DigitRunBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    if (edit_ == nullptr || first < 0 || first + count_ > int32_t(buffer.digits.size())) {
        return;
    }
    // The run is requested with exactly count_ digits, the same length the range check above used.
    const std::vector<int32_t> digits = pagekit::DigitRun(edit_->text().toStdString(), count_);
    std::copy(digits.begin(), digits.end(), buffer.digits.begin() + first);
}

void DigitRunBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    if (edit_ == nullptr || first < 0 || first + count_ > int32_t(buffer.digits.size())) {
        return;
    }
    edit_->setText(
        QString::fromStdString(pagekit::DigitRunText(buffer.digits.data() + first, count_)));
}

TimeOrOffBinding::TimeOrOffBinding(QCheckBox* enabled, QTimeEdit* time, Position position)
    : enabled_(enabled), time_(time), position_(position) {
    // Either control can end the hold, so ticking the box or changing the time alone makes Store
    // encode what is shown.
    unshown_.ForgetOn(enabled, &QCheckBox::toggled);
    unshown_.ForgetOn(time, &QTimeEdit::timeChanged);
}

void TimeOrOffBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    uint8_t* hour = ByteAt(buffer, first);
    uint8_t* minute = ByteAt(buffer, first + 1);
    if (enabled_ == nullptr || time_ == nullptr || hour == nullptr || minute == nullptr) {
        return;
    }
    // The held pair is written as a unit and skips the encoder, which would replace it with the
    // time on display.
    if (const auto& kept = unshown_.Held()) {
        *hour = kept->first;
        *minute = kept->second;
        return;
    }
    const QTime time = time_->time();
    pagekit::EncodePanelTime({enabled_->isChecked(), time.hour(), time.minute()}, *hour, *minute);
}

void TimeOrOffBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t first = position_.For(context.item);
    const uint8_t* hour = ByteAt(buffer, first);
    const uint8_t* minute = ByteAt(buffer, first + 1);
    if (enabled_ == nullptr || time_ == nullptr || hour == nullptr || minute == nullptr) {
        return;
    }
    const pagekit::PanelTime time = pagekit::DecodePanelTime(*hour, *minute);
    enabled_->setChecked(time.on);
    // Set directly, so the time edit's state is right even if no toggled signal is emitted or
    // handled. It follows setChecked and so has the last word over a toggled handler.
    time_->setEnabled(time.on);
    time_->setTime(QTime(time.hour, time.minute));
    unshown_.Forget();
    uint8_t shownHour = 0;
    uint8_t shownMinute = 0;
    // The decoded time is encoded again and compared with the source bytes. Hour 30 with minute 0,
    // shown as 00:00, does not come back as 30, so the pair is held. This runs after the setters
    // because their signals clear the hold.
    pagekit::EncodePanelTime(time, shownHour, shownMinute);
    if (shownHour != *hour || shownMinute != *minute) {
        unshown_.Keep({*hour, *minute});
    }
}

void DayTextBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    // The current byte is passed in as well as the day set, since the encoder takes its bit 7 from
    // there.
    if (edit_ != nullptr && byte != nullptr) {
        *byte = pagekit::EncodeDaySet(pagekit::DaySetFromText(edit_->text().toStdString()), *byte);
    }
}

void DayTextBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const uint8_t* byte = ByteAt(buffer, position_.For(context.item));
    if (edit_ != nullptr && byte != nullptr) {
        edit_->setText(QString::fromStdString(pagekit::DaySetText(pagekit::DecodeDaySet(*byte))));
    }
}

void SilentLoad::Store(LocationBuffer& buffer, const StepContext& context) const {
    inner_->Store(buffer, context);
}

void SilentLoad::Load(const LocationBuffer& buffer, const StepContext& context) const {
    // The blocker restores the previous signal state when Load returns. It covers only the one
    // control given: around a TimeOrOffBinding, the other widget still emits. It also stops the
    // signals that clear held values, so the inner Load must clear them itself.
    const QSignalBlocker blocker(control_.data());
    inner_->Load(buffer, context);
}

void RadioByteBinding::Store(pagekit::LocationBuffer& buffer,
                             const pagekit::StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (buttons_ == nullptr || index < 0 || index >= int32_t(buffer.bytes.size())) {
        return;
    }
    // checkedId is -1 when no button is checked. Qt also gives negative ids to buttons added
    // without one, so those are not stored either. Ids need to lie within 0 to 255 to survive the
    // cast to a byte.
    if (buttons_->checkedId() >= 0) {
        buffer.bytes[size_t(index)] = uint8_t(buttons_->checkedId());
    }
}

void RadioByteBinding::Load(const pagekit::LocationBuffer& buffer,
                            const pagekit::StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (buttons_ == nullptr || index < 0 || index >= int32_t(buffer.bytes.size())) {
        return;
    }
    CheckRadio(buttons_, buffer.bytes[size_t(index)]);
}

}  // namespace corvane::plugin::pages
