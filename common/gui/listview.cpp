/*
 * Configures a tree widget as a flat table; uniform row heights let Qt measure one row for all.
 */
#include "common/gui/listview.h"

namespace corvane::gui {

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
}

}  // namespace corvane::gui
