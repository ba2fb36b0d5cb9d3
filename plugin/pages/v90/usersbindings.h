// Controls of the users page tied to their positions in a step's buffer, for the values the
// kit's bindings do not cover: a security code that is refused rather than stored half, the
// code-length buttons and a box that stands for two byte values. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/kit/bindings.h"

namespace corvane::plugin::pages {

// Edit <-> the first `count` digits of a security code, decimal. `count` is asked at each store
// and load (the code length the page has for that direction); 0 leaves the digits alone. A text
// that is not exactly `count` decimal digits is refused with a warning naming `what`, and the
// digits are stored back as they were, never half or padded.
class SecurityCodeBinding : public pagekit::IBinding {
public:
    SecurityCodeBinding(QLineEdit* edit, const char* what,
                        std::function<int32_t(pagekit::Direction)> count)
        : edit_(edit), what_(what), count_(std::move(count)) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    const char* what_;
    std::function<int32_t(pagekit::Direction)> count_;
};

// The code-length buttons (ids 4 and 6) <-> the first byte. The store writes the checked id and
// keeps the byte when none is checked; the load checks 4 for a 4 and 6 for any other byte, with
// the buttons' signals blocked so that a load never runs the length switch.
class UserCodeLengthBinding : public pagekit::IBinding {
public:
    explicit UserCodeLengthBinding(QButtonGroup* buttons) : buttons_(buttons) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QButtonGroup> buttons_;
};

// Check box <-> one byte holding `ticked` or `unticked`. Any other byte loads without changing
// the box; the store always writes one of the two.
class BoxByteBinding : public pagekit::IBinding {
public:
    BoxByteBinding(QCheckBox* box, Position position, uint8_t ticked, uint8_t unticked)
        : box_(box), position_(position), ticked_(ticked), unticked_(unticked) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    Position position_;
    uint8_t ticked_;
    uint8_t unticked_;
};

}  // namespace corvane::plugin::pages
