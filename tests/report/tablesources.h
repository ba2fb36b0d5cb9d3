// Screen controls to print, made from captions, widths and rows.
#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <memory>
#include <vector>

#include "common/gui/listview.h"

namespace corvane::testkit {

// `width` is handed to setColumnWidth, so it counts in pixels.
struct Column {
    QString caption;
    int width = 0;
};

// A row shorter than `columns` leaves its remaining cells without an item, so QTableWidget::item()
// returns null there.
inline std::unique_ptr<QTableWidget> MakeGrid(const std::vector<Column>& columns,
                                              const std::vector<QStringList>& rows) {
    // The size is fixed first because header items and cell items are only placed at positions
    // that already exist.
    auto grid = std::make_unique<QTableWidget>(static_cast<int>(rows.size()),
                                               static_cast<int>(columns.size()));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].caption));
        grid->setColumnWidth(c, columns[c].width);
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            // The grid takes ownership of each item, so nothing here deletes them.
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        }
    }
    return grid;
}

// `checked` gives each item's check state when the view shows check boxes.
inline std::unique_ptr<gui::ListView> MakeListView(const std::vector<Column>& columns,
                                                   const std::vector<QStringList>& rows,
                                                   const std::vector<bool>& checked = {}) {
    auto view = std::make_unique<gui::ListView>();
    view->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const Column& column : columns) {
        captions << column.caption;
    }
    view->setHeaderLabels(captions);
    // Qt stretches a tree's last column to fill the view by default, which would override the
    // width asked for it below.
    view->header()->setStretchLastSection(false);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        view->setColumnWidth(c, columns[c].width);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto* item = new QTreeWidgetItem(rows[r]);
        // `checked` may be shorter than `rows`: with three rows and {true, false}, the third item
        // gets no check state and so shows no box.
        if (r < checked.size()) {
            item->setCheckState(0, checked[r] ? Qt::Checked : Qt::Unchecked);
        }
        view->addTopLevelItem(item);
    }
    return view;
}

}  // namespace corvane::testkit
