#include "plugin/pages/reportcodes/reportcodebindings.h"

#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/pages/reportcodes/reportcodetext.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

int32_t NibbleOf(QChar c) {
    bool ok = false;
    const int32_t value = QString(c).toInt(&ok, 16);
    return ok ? value : 0;
}

bool HasByte(const LocationBuffer& buffer, int32_t byte) {
    return byte >= 0 && 2 * size_t(byte) + 1 < buffer.digits.size();
}

}  // namespace

void PairFlagBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    if (list_ != nullptr) {
        pagekit::SetFlag(buffer.bits, position_.For(context.item), list_->currentIndex() == 1);
    }
}

void PairFlagBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (list_ != nullptr) {
        list_->setCurrentIndex(pagekit::FlagAt(buffer.bits, position_.For(context.item)) ? 1 : 0);
    }
}

void CodeDigitsBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t byte = position_.For(context.item);
    if (edit_ == nullptr || !HasByte(buffer, byte)) {
        return;
    }
    const QString code = PadCodeText(edit_->text());
    edit_->setText(code);
    buffer.digits[2 * size_t(byte)] = code.size() > 0 ? NibbleOf(code[0]) : 0;
    buffer.digits[2 * size_t(byte) + 1] = code.size() > 1 ? NibbleOf(code[1]) : 0;
}

void CodeDigitsBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t byte = position_.For(context.item);
    if (edit_ == nullptr || !HasByte(buffer, byte)) {
        return;
    }
    const auto hex = [](int32_t digit) { return QString::number(digit & 0xF, 16).toUpper(); };
    edit_->setText(hex(buffer.digits[2 * size_t(byte)]) + hex(buffer.digits[2 * size_t(byte) + 1]));
}

}  // namespace corvane::plugin::pages
