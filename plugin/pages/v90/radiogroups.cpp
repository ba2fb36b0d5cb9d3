/*
 * Turns a list of declarations into radio buttons in a group box, tied together by a button group
 * that the box owns as its Qt parent.
 */
#include "plugin/pages/v90/radiogroups.h"

#include <QLayout>
#include <QRadioButton>

namespace corvane::plugin::pages {

QButtonGroup* AddRadioButtons(QGroupBox* group, std::initializer_list<RadioDecl> buttons) {
    if (group == nullptr) {
        return nullptr;
    }
    auto* ids = new QButtonGroup(group);
    for (const RadioDecl& decl : buttons) {
        auto* button = new QRadioButton(QString::fromUtf8(decl.text), group);
        button->setObjectName(QString::fromUtf8(decl.name));
        button->setProperty("Tag", decl.tag);
        ids->addButton(button, decl.tag);
        // A box without a layout still gets its buttons, only unplaced.
        if (group->layout() != nullptr) {
            group->layout()->addWidget(button);
        }
    }
    return ids;
}

}  // namespace corvane::plugin::pages
