/*
 * Keeps the radio buttons in a vector whose order matches the layout, while a button group makes
 * them exclusive. Changes made by code refresh lastIndex_, so a click raises the signal only when
 * it moves the choice away from the last known index.
 */
#include "common/gui/radiogroup.h"

#include <algorithm>

namespace corvane::gui {

RadioGroup::RadioGroup(QWidget* parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), layout_(new QVBoxLayout(this)), group_(new QButtonGroup(this)) {
    // buttonClicked fires for clicks but not for setChecked, which keeps SetItemIndex silent.
    connect(group_, &QButtonGroup::buttonClicked, this, &RadioGroup::OnButtonClicked);
}

QStringList RadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : buttons_) {
        items.append(button->text());
    }
    return items;
}

void RadioGroup::SetItems(const QStringList& items) {
    // Removing from the end means no remaining button has to shift.
    while (!buttons_.empty()) {
        RemoveItem(ItemCount() - 1);
    }
    for (const QString& item : items) {
        InsertItem(ItemCount(), item);
    }
}

QString RadioGroup::ItemText(int index) const {
    if (index < 0 || index >= ItemCount()) {
        return {};
    }
    return buttons_[index]->text();
}

void RadioGroup::SetItemText(int index, const QString& text) {
    if (index < 0 || index >= ItemCount()) {
        return;
    }
    buttons_[index]->setText(text);
}

void RadioGroup::InsertItem(int index, const QString& text) {
    index = std::clamp(index, 0, ItemCount());
    auto* button = new QRadioButton(text, this);
    group_->addButton(button);
    layout_->insertWidget(index, button);
    // The same clamped index is used for layout and vector, so item positions and screen order
    // stay equal.
    buttons_.insert(buttons_.begin() + index, button);
    // Inserting ahead of the checked item moves it: with item 1 checked, an insert at 0 makes it
    // item 2. Without the refresh, clicking that same button would report a change.
    lastIndex_ = ItemIndex();
}

void RadioGroup::RemoveItem(int index) {
    if (index < 0 || index >= ItemCount()) {
        return;
    }
    QRadioButton* button = buttons_[index];
    // The button leaves the vector and the group before it is deleted, so neither is left holding
    // a freed pointer.
    buttons_.erase(buttons_.begin() + index);
    group_->removeButton(button);
    delete button;
    lastIndex_ = ItemIndex();
}

int RadioGroup::ItemIndex() const {
    for (int i = 0; i < ItemCount(); ++i) {
        if (buttons_[i]->isChecked()) {
            return i;
        }
    }
    return -1;
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) {
        buttons_[index]->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group refuses to uncheck its last checked button.
        group_->setExclusive(false);
        checked->setChecked(false);
        // Exclusivity must be restored, or later clicks could leave several buttons checked.
        group_->setExclusive(true);
    }
    lastIndex_ = ItemIndex();
}

void RadioGroup::OnButtonClicked(QAbstractButton*) {
    const int index = ItemIndex();
    // Clicking the button that is already checked still arrives here, but the index is unchanged
    // and nothing is emitted.
    if (index != lastIndex_) {
        // Stored before emitting, so a slot that calls SetItemIndex has its newer value kept.
        lastIndex_ = index;
        emit UserChangedItemIndex(index);
    }
}

}  // namespace corvane::gui
