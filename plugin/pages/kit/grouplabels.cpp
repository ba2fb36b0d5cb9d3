/*
 * Gives the first column of several stacked group boxes one shared minimum width. AlignGroupLabels
 * prepares each grid found directly in the column's layout, then hands the groups to a
 * GroupLabelAligner. The aligner measures at once and again on later layout, font and style
 * events. It is a child of the column widget and is deleted with it. Preparing a column adds a
 * grid column and an aligner, so it is meant to happen once per column.
 */
#include "plugin/pages/kit/grouplabels.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <algorithm>

namespace corvane::plugin::pages {

namespace {

// Null for a missing group as well as for one without a grid layout, so callers need a single test
// to skip both.
QGridLayout* GridOf(const QGroupBox* group) {
    return group != nullptr ? qobject_cast<QGridLayout*>(group->layout()) : nullptr;
}

// A check box with nothing beside it takes the whole row.
void SpanLoneCheckBoxes(QGridLayout* grid) {
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        auto* box = item != nullptr ? qobject_cast<QCheckBox*>(item->widget()) : nullptr;
        if (box == nullptr) {
            continue;
        }
        bool alone = true;
        // Starts at column 1 because the box itself sits in column 0; one item anywhere to its
        // right keeps the box in its own cell.
        for (int column = 1; column < grid->columnCount(); ++column) {
            alone = alone && grid->itemAtPosition(row, column) == nullptr;
        }
        if (alone) {
            grid->removeWidget(box);
            // A column span of -1 reaches to the grid's last column. LabelColumnWidth counts items
            // of span 1, so the long caption of a spanning box no longer sets the label width.
            grid->addWidget(box, row, 0, 1, -1);
        }
    }
}

// The widest control of the grid's first column that spans no other column.
int LabelColumnWidth(QGridLayout* grid) {
    int widest = 0;
    for (int index = 0; index < grid->count(); ++index) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* item = grid->itemAt(index);
        if (column != 0 || columnSpan != 1 || item->widget() == nullptr ||
            item->widget()->isHidden()) {
            continue;
        }
        // Uses size hints rather than the column's present width, which already includes the
        // minimum set by Align. The shared width can therefore shrink again after a change to a
        // smaller font.
        widest = std::max(widest, item->sizeHint().width());
    }
    return widest;
}

// Lives with the column; measures again whenever a group's layout or font may have changed.
class GroupLabelAligner : public QObject {
public:
    GroupLabelAligner(QWidget* column, QList<QGroupBox*> groups) : QObject(column) {
        for (QGroupBox* group : groups) {
            groups_.append(group);
            group->installEventFilter(this);
        }
        Align();
    }

    void Align() {
        // Two passes, since no width can be set before every group is measured: label columns of
        // 80 and 120 pixels both get 120. A group deleted meanwhile reads as null and is skipped.
        int widest = 0;
        for (const QPointer<QGroupBox>& group : groups_) {
            if (QGridLayout* grid = GridOf(group)) {
                widest = std::max(widest, LabelColumnWidth(grid));
            }
        }
        for (const QPointer<QGroupBox>& group : groups_) {
            QGridLayout* grid = GridOf(group);
            // Setting an unchanged width would ask for another layout pass, and so on.
            if (grid != nullptr && grid->columnMinimumWidth(0) != widest) {
                grid->setColumnMinimumWidth(0, widest);
            }
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
            case QEvent::LayoutRequest:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                Align();
                break;
            default:
                break;
        }
        // False lets the group handle the event as usual; the filter just watches.
        return false;
    }

private:
    QList<QPointer<QGroupBox>> groups_;
};

}  // namespace

void AlignGroupLabels(QWidget* column) {
    QLayout* layout = column != nullptr ? column->layout() : nullptr;
    if (layout == nullptr) {
        return;
    }
    QList<QGroupBox*> groups;
    for (int index = 0; index < layout->count(); ++index) {
        auto* group = qobject_cast<QGroupBox*>(layout->itemAt(index)->widget());
        QGridLayout* grid = GridOf(group);
        if (grid == nullptr) {
            continue;
        }
        SpanLoneCheckBoxes(grid);
        // An empty last column takes the room to spare, so no group widens its label column.
        grid->setColumnStretch(grid->columnCount(), 1);
        groups.append(group);
    }
    if (!groups.isEmpty()) {
        new GroupLabelAligner(column, groups);
    }
}

void AlignGroupLabels(QWidget* page, std::span<const char* const> columns) {
    for (const char* name : columns) {
        AlignGroupLabels(page->findChild<QWidget*>(QLatin1String(name)));
    }
}

}  // namespace corvane::plugin::pages
