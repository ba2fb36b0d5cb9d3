/*
 * Moves values both ways between the report code controls and a location buffer: a pair list
 * against one flag character, a code edit against two hexadecimal digits. The item in the step
 * context picks the place through the binding's position. Each binding holds its control through a
 * QPointer, so once the control is destroyed its store and load do nothing.
 */
#include "plugin/pages/reportcodes/reportcodebindings.h"

#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/pages/reportcodes/reportcodetext.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

// The digit a code character stands for; a character that is no hexadecimal digit (text set past
// the edit's validator) keeps the digit the image holds.
int32_t CodeNibbleOr(QChar c, int32_t stored) {
    bool ok = false;
    const int32_t value = QString(c).toInt(&ok, 16);
    return ok ? value : stored;
}

QString CodeHexDigit(int32_t digit) {
    return QString::number(digit & 0xF, 16).toUpper();
}

bool HasByte(const LocationBuffer& buffer, int32_t byte) {
    // With 50 digits, byte 24 ends at digit 49 and fits, while byte 25 does not. The sign is
    // tested first because a negative byte would turn into a huge size_t.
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
    int32_t& high = buffer.digits[2 * size_t(byte)];
    int32_t& low = buffer.digits[2 * size_t(byte) + 1];
    // Each character is judged alone: with 3 and 5 stored, "G7" keeps the 3 and takes the 7. Both
    // are indexed unchecked, so PadCodeText has to return at least two characters.
    high = CodeNibbleOr(code[0], high);
    low = CodeNibbleOr(code[1], low);
    if (IsReportCodeText(code)) {
        edit_->setText(code);
    } else {
        // Shows what was kept, not the characters that were refused.
        edit_->setText(CodeHexDigit(high) + CodeHexDigit(low));
    }
}

void CodeDigitsBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t byte = position_.For(context.item);
    if (edit_ == nullptr || !HasByte(buffer, byte)) {
        return;
    }
    edit_->setText(CodeHexDigit(buffer.digits[2 * size_t(byte)]) +
                   CodeHexDigit(buffer.digits[2 * size_t(byte) + 1]));
}

}  // namespace corvane::plugin::pages
