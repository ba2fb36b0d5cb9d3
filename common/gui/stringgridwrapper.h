// One column caption of a grid (the grid's first row, shown as its header).
#pragma once

#include <QTableWidget>

#include "common/gui/abstractcomponentwrapper.h"

namespace corvane::gui {

class StringGridWrapper final : public AbstractComponentWrapper {
    Q_OBJECT
public:
    StringGridWrapper(QTableWidget* owner, const QString& name);

    // Empty when the column is outside the grid or has no caption.
    QString GetText() const override;
    // Sets the column's caption; ignored outside the grid.
    void SetText(const QString& text) override;

private:
    QTableWidget* grid_;
};

// The caption of one column, empty when it has none.
QString GridColumnCaption(const QTableWidget& grid, int column);

}  // namespace corvane::gui
