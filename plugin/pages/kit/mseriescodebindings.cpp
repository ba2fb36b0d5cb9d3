/*
 * Moves codes and output assignments between edit controls and a step's buffer: a load turns bytes
 * or digits into text or list selections, and a store turns them back. Code loads and stores walk
 * the layout's offsets in typing order, so offset k belongs to character k whatever order the
 * addresses run in. Output assignments go both ways through a pair of functions that take the same
 * rule. A null control makes a load or store do nothing.
 */
#include "plugin/pages/kit/mseriescodebindings.h"

#include <algorithm>
#include <optional>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::pages {

std::string CodeBinding::Text(const CodeLayout& layout, const pagekit::LocationBuffer& buffer,
                              int32_t item) {
    // A negative item counts as item 0 here and in Store, so both address the same place.
    const int32_t start = layout.start.For(item < 0 ? 0 : item);
    std::string text;
    if (layout.form == CodeForm::Characters) {
        // The bytes 49, 50, 0, 52 give "12"; offsets after the zero are not read.
        for (int32_t offset : layout.offsets) {
            const uint8_t character = buffer.bytes.at(size_t(start + offset));
            if (character == 0) {
                break;
            }
            text.push_back(char(character));
        }
    } else {
        std::vector<int32_t> digits;
        for (int32_t offset : layout.offsets) {
            digits.push_back(buffer.digits.at(size_t(start + offset)));
        }
        switch (layout.form) {
            case CodeForm::DigitValues:
                text = pagekit::DecimalCodeText(digits);
                break;
            case CodeForm::ValueTexts:
                text = pagekit::JoinedDecimalText(digits);
                break;
            default:
                text = pagekit::HexCodeText(digits);
                break;
        }
    }
    // The marker is compared with the whole converted text, so `blank` must be written as this
    // form shows it.
    return !layout.blank.empty() && text == layout.blank ? std::string() : text;
}

void CodeBinding::Store(pagekit::LocationBuffer& buffer,
                        const pagekit::StepContext& context) const {
    if (edit_ == nullptr) {
        return;
    }
    const int32_t length = int32_t(layout_.offsets.size());
    const std::string shown = edit_->text().toStdString();
    // Padding goes into the edit before `accept_` is asked, so a check that reads the edit sees
    // the completed code; a refusal leaves the padded text on screen. At length 4, "12" becomes
    // "0012" in front or "1200" after, and AfterToLength also cuts "12345" to "1234".
    std::optional<std::string> padded;
    if (layout_.padding == CodePadding::InFront && shown.size() != size_t(length)) {
        padded = pagekit::PadWithZerosInFront(shown, length);
    } else if (layout_.padding == CodePadding::After && shown.size() < size_t(length)) {
        padded = pagekit::PadWithZeros(shown, length);
    } else if (layout_.padding == CodePadding::AfterToLength) {
        const std::string cut = pagekit::PadWithZeros(shown, length).substr(0, size_t(length));
        if (cut != shown) {
            padded = cut;
        }
    }
    if (padded) {
        edit_->setText(QString::fromStdString(*padded));
    }
    if (accept_ && !accept_()) {
        return;
    }
    // Read again because padding may have changed the text since `shown` was taken.
    const std::string typed = edit_->text().toStdString();
    const int32_t start = layout_.start.For(context.item < 0 ? 0 : context.item);
    if (layout_.form == CodeForm::Characters) {
        // A shorter text fills the first positions and leaves the others as they were; a longer
        // one is cut to the layout.
        const size_t count = std::min(typed.size(), layout_.offsets.size());
        for (size_t k = 0; k < count; ++k) {
            buffer.bytes.at(size_t(start + layout_.offsets[k])) = uint8_t(typed[k]);
        }
    } else if (const auto digits = layout_.form == CodeForm::HexTexts
                                       ? pagekit::HexDigitsOf(typed, length)
                                       : pagekit::DecimalDigitsOf(typed, length)) {
        // Reached only when the conversion gave digits, so a text it turns down leaves the stored
        // code alone.
        for (size_t k = 0; k < digits->size(); ++k) {
            buffer.digits.at(size_t(start + layout_.offsets[k])) = (*digits)[k];
        }
    }
}

void CodeBinding::Load(const pagekit::LocationBuffer& buffer,
                       const pagekit::StepContext& context) const {
    if (edit_ != nullptr) {
        edit_->setText(QString::fromStdString(Text(layout_, buffer, context.item)));
    }
}

std::optional<int32_t> OutputCode(const OutputCodeRule& rule, int32_t outputIndex,
                                  int32_t actionIndex) {
    // Tested before the range check, so a missing action gives 0 even when no output is selected.
    if (actionIndex < 0 && rule.noActionClears) {
        return 0;
    }
    if (outputIndex < 0 || outputIndex >= pagekit::kOutputCount || actionIndex < 0 ||
        actionIndex > 2) {
        return std::nullopt;
    }
    // List items count from 0 and outputs from 1, which keeps 0 free for no assignment: output
    // item 1 with action 2 is 2 + 5 x 2 = 12.
    return pagekit::EncodeOutputAssignment({outputIndex + 1, actionIndex});
}

std::optional<pagekit::OutputAssignment> OutputOfCode(const OutputCodeRule& rule, int32_t code) {
    if (code <= 0 || (rule.highest != 0 && code > rule.highest)) {
        return std::nullopt;
    }
    return pagekit::DecodeOutputAssignment(code);
}

void OutputAssignmentBinding::Store(pagekit::LocationBuffer& buffer,
                                    const pagekit::StepContext& context) const {
    if (enable_ == nullptr || output_ == nullptr || action_ == nullptr) {
        return;
    }
    int32_t& digit = buffer.digits.at(size_t(position_.For(context.item)));
    const auto code = enable_->isChecked()
                          ? OutputCode(rule_, output_->currentIndex(), action_->currentIndex())
                          : std::optional<int32_t>(0);
    if (code) {
        digit = *code;
    }
}

void OutputAssignmentBinding::Load(const pagekit::LocationBuffer& buffer,
                                   const pagekit::StepContext& context) const {
    if (enable_ == nullptr || output_ == nullptr || action_ == nullptr) {
        return;
    }
    const int32_t digit = buffer.digits.at(size_t(position_.For(context.item)));
    // The box follows the raw digit, not the decoded assignment: with `highest` at 10, a digit of
    // 12 ticks the box but selects nothing in either list. A store then keeps 12, unless
    // `noActionClears` makes it 0.
    enable_->setChecked(digit != 0);
    output_->setEnabled(digit != 0);
    action_->setEnabled(digit != 0);
    const auto assignment = OutputOfCode(rule_, digit);
    output_->setCurrentIndex(assignment ? assignment->output - 1 : -1);
    // In a list of two actions, action 2 has no item and clears the selection.
    action_->setCurrentIndex(
        assignment && assignment->action < action_->count() ? assignment->action : -1);
}

// The given order is kept: 12, 10, 11 become 2, 0, 1, counted from 10. At least one address is
// needed, since the minimum is dereferenced.
std::vector<int32_t> OffsetsFromLowest(std::span<const int32_t> addresses) {
    const int32_t lowest = *std::min_element(addresses.begin(), addresses.end());
    std::vector<int32_t> offsets;
    for (int32_t address : addresses) {
        offsets.push_back(address - lowest);
    }
    return offsets;
}

}  // namespace corvane::plugin::pages
