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
        if (group->layout() != nullptr) {
            group->layout()->addWidget(button);
        }
    }
    return ids;
}

void CheckRadio(QButtonGroup* buttons, int id) {
    if (buttons == nullptr) {
        return;
    }
    if (QAbstractButton* button = buttons->button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    buttons->setExclusive(false);
    for (QAbstractButton* button : buttons->buttons()) {
        button->setChecked(false);
    }
    buttons->setExclusive(true);
}

}  // namespace corvane::plugin::pages

namespace corvane::plugin::pages {

void RadioByteBinding::Store(pagekit::LocationBuffer& buffer,
                             const pagekit::StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (buttons_ == nullptr || index < 0 || index >= int32_t(buffer.bytes.size())) {
        return;
    }
    if (buttons_->checkedId() >= 0) {
        buffer.bytes[size_t(index)] = uint8_t(buttons_->checkedId());
    }
}

void RadioByteBinding::Load(const pagekit::LocationBuffer& buffer,
                            const pagekit::StepContext& context) const {
    const int32_t index = position_.For(context.item);
    if (buttons_ == nullptr || index < 0 || index >= int32_t(buffer.bytes.size())) {
        return;
    }
    CheckRadio(buttons_, buffer.bytes[size_t(index)]);
}

}  // namespace corvane::plugin::pages
