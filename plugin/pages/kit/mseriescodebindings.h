// The M-series code edits: a code kept one character or one digit a byte at positions of the
// step's buffer, in the order the user types it. The page may pad the edit before a store and
// refuse a code (the location then keeps what it holds). GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/kit/bindings.h"

namespace corvane::plugin::pages {

enum class CodeForm {
    Characters,   // one character a byte (bytes view), shown up to the first zero byte
    DigitValues,  // one decimal digit a byte (digits view), a value above 9 shown as '0'
    ValueTexts,   // one digit a byte (digits view), each byte shown as its decimal text
    HexTexts,     // one hexadecimal digit a byte (digits view), each shown in upper case
};

enum class CodePadding {
    None,
    InFront,        // the edit is completed with '0' in front before a store
    After,          // a shorter edit is completed with '0' after its text
    AfterToLength,  // the edit is completed with '0' after its text and cut to the code's length
};

struct CodeLayout {
    // Where the first character goes for item i (Position.For), and each typed character's
    // offset from there.
    Position start;
    std::vector<int32_t> offsets;
    CodeForm form = CodeForm::Characters;
    CodePadding padding = CodePadding::None;
    // A stored code shown as an empty edit (the "no code" marker); empty for none.
    std::string blank;
};

class CodeBinding : public pagekit::IBinding {
public:
    // `accept` (when set) is asked after padding; a refused code is not stored.
    CodeBinding(QLineEdit* edit, CodeLayout layout, std::function<bool()> accept = {})
        : edit_(edit), layout_(std::move(layout)), accept_(std::move(accept)) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

    // The code the buffer holds for `item`, as the edit shows it.
    static std::string Text(const CodeLayout& layout, const pagekit::LocationBuffer& buffer,
                            int32_t item);

private:
    QPointer<QLineEdit> edit_;
    CodeLayout layout_;
    std::function<bool()> accept_;
};

// How an event's output digit is read and written: codes above `highest` (0: none) show no
// assignment, and with `noActionClears` an enabled event without an action stores 0. Without an
// output or an action the event otherwise keeps its digit, which would read back as another
// output.
struct OutputCodeRule {
    int32_t highest = 0;
    bool noActionClears = false;
};
// The code an enabled event stores for the lists' items (-1 for none); nullopt keeps the stored
// code.
std::optional<int32_t> OutputCode(const OutputCodeRule& rule, int32_t outputIndex,
                                  int32_t actionIndex);
// The assignment a stored code shows; nullopt for 0 and a code above the rule's highest.
std::optional<pagekit::OutputAssignment> OutputOfCode(const OutputCodeRule& rule, int32_t code);

// An event's output <-> one digit: 0 for none (the check box clear), else output + 5 x action
// (pagekit's output assignment). The lists are enabled while the box is checked.
class OutputAssignmentBinding : public pagekit::IBinding {
public:
    OutputAssignmentBinding(QCheckBox* enable, QComboBox* output, QComboBox* action,
                            Position position, OutputCodeRule rule)
        : enable_(enable), output_(output), action_(action), position_(position), rule_(rule) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> enable_;
    QPointer<QComboBox> output_;
    QPointer<QComboBox> action_;
    Position position_;
    OutputCodeRule rule_;
};

// Offsets of `addresses` from the first of them in address order.
std::vector<int32_t> OffsetsFromLowest(std::span<const int32_t> addresses);

}  // namespace corvane::plugin::pages
