/*
 * Reads and writes one header caption of a list view, working out the column from the wrapper's
 * name on each call instead of storing it.
 */
#include "common/gui/listcolumnwrapper.h"

namespace corvane::gui {

ListColumnWrapper::ListColumnWrapper(ListView* owner, const QString& name)
    : AbstractComponentWrapper(owner, name), view_(owner) {}

QString ListColumnWrapper::GetText() const {
    const int32_t column = IndexFromName();
    if (column < 0 || column >= view_->columnCount()) {
        return {};
    }
    return view_->headerItem()->text(column);
}

void ListColumnWrapper::SetText(const QString& text) {
    const int32_t column = IndexFromName();
    // Checked on each call because the view's column count can change after the wrapper was made.
    if (column < 0 || column >= view_->columnCount()) {
        return;
    }
    view_->headerItem()->setText(column, text);
}

}  // namespace corvane::gui
