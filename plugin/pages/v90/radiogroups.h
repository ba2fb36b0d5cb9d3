// Old form, to be removed once no page adds radio buttons by hand: the buttons go into a group box
// the control table built, each with its stored value as Tag and as its id in one exclusive button
// group. Control tables now declare them as ControlKind::RadioButton rows (RadioButtonsOf finds
// their group); CheckRadio and RadioByteBinding live in the kit. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <initializer_list>

#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/formbuilder.h"

namespace corvane::plugin::pages {

struct RadioDecl {
    const char* name;
    const char* text;
    int tag;
};

// Adds the buttons to `group`'s layout in order; null when `group` is null.
QButtonGroup* AddRadioButtons(QGroupBox* group, std::initializer_list<RadioDecl> buttons);

}  // namespace corvane::plugin::pages
