#include "common/gui/combotocomponentadaptor.h"

namespace corvane::gui {

ComboToComponentAdaptor::ComboToComponentAdaptor(QComboBox* owner, const QString& name)
    : AbstractComponentWrapper(owner, name), combo_(owner) {}

QString ComboToComponentAdaptor::GetText() const {
    const int32_t index = IndexFromName();
    if (index < 0 || index >= combo_->count()) {
        return {};
    }
    return combo_->itemText(index);
}

void ComboToComponentAdaptor::SetText(const QString& text) {
    const int32_t index = IndexFromName();
    if (index < 0 || index >= combo_->count()) {
        return;
    }
    // Rewriting the entry in place keeps its data and the selection, and fires no index change.
    combo_->setItemText(index, text);
}

}  // namespace corvane::gui
