/*
 * Moves values between the users page's widgets and a step's buffer, one binding for each control.
 * Store copies from the widget to the buffer and Load copies back, and the buffer is all that the
 * two directions share. Each looks at its widget pointer and the buffer's size first and does
 * nothing when either falls short, except that the security code's load shows as many digits as
 * the buffer holds.
 */
#include "plugin/pages/v90/usersbindings.h"

#include <QAbstractButton>
#include <QSignalBlocker>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::StepContext;

namespace {

// Both the button ids and the byte values kept in the buffer, so changing one changes the stored
// data.
constexpr int kUsersFourDigitId = 4;
constexpr int kUsersSixDigitId = 6;

bool UsersDigitsFit(const LocationBuffer& buffer, int32_t first, int32_t count) {
    return first >= 0 && count >= 0 && first + count <= int32_t(buffer.digits.size());
}

bool UsersByteFits(const LocationBuffer& buffer, int32_t index) {
    return index >= 0 && index < int32_t(buffer.bytes.size());
}

}  // namespace

void SecurityCodeBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t count = count_(context.direction);
    if (edit_ == nullptr || count <= 0 || !UsersDigitsFit(buffer, 0, count)) {
        return;
    }
    const QString text = edit_->text();
    bool decimal = text.size() == count;
    for (const QChar c : text) {
        // Compared with '0' to '9' directly because digitValue() below would also accept the
        // decimal digits of other scripts.
        decimal = decimal && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (!decimal) {
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The %1 must have %2 digits. The %1 was not saved.")
                .arg(QLatin1String(what_))
                .arg(count),
            QStringLiteral("Error"), MB_ICONWARNING);
        return;
    }
    // The whole text has passed by now, so a refusal can't leave some digits already replaced.
    for (int32_t i = 0; i < count; ++i) {
        buffer.digits[size_t(i)] = text[i].digitValue();
    }
}

void SecurityCodeBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    if (edit_ == nullptr) {
        return;
    }
    QString text;
    const int32_t count = count_(context.direction);
    // With a count of 0 the loop adds nothing and the edit is cleared, while the buffer is only
    // read.
    for (int32_t i = 0; i < count && size_t(i) < buffer.digits.size(); ++i) {
        text += QString::number(buffer.digits[size_t(i)]);
    }
    edit_->setText(text);
}

void UserCodeLengthBinding::Store(LocationBuffer& buffer, const StepContext&) const {
    // checkedId() is -1 when no button is checked, which would go into the byte as 255 without
    // this test.
    if (buttons_ != nullptr && buttons_->checkedId() >= 0 && UsersByteFits(buffer, 0)) {
        buffer.bytes[0] = uint8_t(buttons_->checkedId());
    }
}

void UserCodeLengthBinding::Load(const LocationBuffer& buffer, const StepContext&) const {
    if (buttons_ == nullptr || !UsersByteFits(buffer, 0)) {
        return;
    }
    QAbstractButton* button = buttons_->button(
        buffer.bytes[0] == kUsersFourDigitId ? kUsersFourDigitId : kUsersSixDigitId);
    if (button != nullptr) {
        const QSignalBlocker block(button);
        button->setChecked(true);
    }
}

void BoxByteBinding::Store(LocationBuffer& buffer, const StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (box_ != nullptr && UsersByteFits(buffer, index)) {
        buffer.bytes[size_t(index)] = box_->isChecked() ? ticked_ : unticked_;
    }
}

void BoxByteBinding::Load(const LocationBuffer& buffer, const StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (box_ == nullptr || !UsersByteFits(buffer, index)) {
        return;
    }
    // After an unmatched byte the box still shows its earlier state, and the next store writes
    // that state's value over the byte.
    if (buffer.bytes[size_t(index)] == ticked_) {
        box_->setChecked(true);
    } else if (buffer.bytes[size_t(index)] == unticked_) {
        box_->setChecked(false);
    }
}

}  // namespace corvane::plugin::pages
