// Radio buttons for the pages whose forms choose one of several values: the buttons go into a
// group box the control table built, each with its stored value as Tag and as its id in one
// exclusive button group. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <initializer_list>

namespace corvane::plugin::pages {

struct RadioDecl {
    const char* name;
    const char* text;
    int tag;
};

// Adds the buttons to `group`'s layout in order; null when `group` is null.
QButtonGroup* AddRadioButtons(QGroupBox* group, std::initializer_list<RadioDecl> buttons);

// Checks the button with id `id`; an id no button has leaves none checked.
void CheckRadio(QButtonGroup* buttons, int id);

}  // namespace corvane::plugin::pages

#include <QPointer>

#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/kit/bindings.h"

namespace corvane::plugin::pages {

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

}  // namespace corvane::plugin::pages
