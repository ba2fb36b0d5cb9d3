/*
 * Reads and replaces the text of one radio group entry, whose position is taken anew from the
 * wrapper's name on each call.
 */
#include "common/gui/grouptocomponentadaptor.h"

namespace corvane::gui {

GroupToComponentAdaptor::GroupToComponentAdaptor(RadioGroup* owner, const QString& name)
    : AbstractComponentWrapper(owner, name), group_(owner) {}

QString GroupToComponentAdaptor::GetText() const {
    const int32_t index = IndexFromName();
    // A name without the marker gives -1, and the group's size can change after the wrapper is
    // made.
    if (index < 0 || index >= group_->ItemCount()) {
        return {};
    }
    return group_->ItemText(index);
}

void GroupToComponentAdaptor::SetText(const QString& text) {
    const int32_t index = IndexFromName();
    if (index < 0 || index >= group_->ItemCount()) {
        return;
    }
    group_->SetItemText(index, text);
}

}  // namespace corvane::gui
