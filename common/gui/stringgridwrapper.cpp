/*
 * Reads and writes one table column's caption as a component's text, asking IndexFromName for the
 * column on each call and checking it against the current column count.
 */
#include "common/gui/stringgridwrapper.h"

namespace corvane::gui {

QString GridColumnCaption(const QTableWidget& grid, int column) {
    const QTableWidgetItem* header = grid.horizontalHeaderItem(column);
    return header != nullptr ? header->text() : QString();
}

StringGridWrapper::StringGridWrapper(QTableWidget* owner, const QString& name)
    : AbstractComponentWrapper(owner, name), grid_(owner) {}

QString StringGridWrapper::GetText() const {
    const int32_t column = IndexFromName();
    if (column < 0 || column >= grid_->columnCount()) {
        return {};
    }
    return GridColumnCaption(*grid_, column);
}

void StringGridWrapper::SetText(const QString& text) {
    const int32_t column = IndexFromName();
    if (column < 0 || column >= grid_->columnCount()) {
        return;
    }
    if (QTableWidgetItem* header = grid_->horizontalHeaderItem(column)) {
        header->setText(text);
    } else {
        // A column without a caption has no header item to change; the table takes ownership of
        // the new one.
        grid_->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    }
}

}  // namespace corvane::gui
