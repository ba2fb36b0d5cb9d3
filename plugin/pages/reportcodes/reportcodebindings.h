// The report-code controls tied to their places in a location buffer: a reporting-pair list to one
// flag character, a code edit to the two digits of one byte. GUI thread only.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "plugin/pages/kit/bindings.h"

namespace corvane::plugin::pages {

// Pair list ("0 - Tel Pair 1 & 2", "1 - Tel Pair 3 & 4") <-> one flag character: the second item
// sets the bit, the first or no selection clears it.
class PairFlagBinding : public pagekit::IBinding {
public:
    PairFlagBinding(QComboBox* list, Position position) : list_(list), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QComboBox> list_;
    Position position_;
};

// Code edit <-> byte `position` of a digits buffer (digits 2n and 2n + 1, high nibble first). A
// store first brings the edit into its two-character form, so the edit shows what was stored.
class CodeDigitsBinding : public pagekit::IBinding {
public:
    CodeDigitsBinding(QLineEdit* edit, Position position) : edit_(edit), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    Position position_;
};

}  // namespace corvane::plugin::pages
