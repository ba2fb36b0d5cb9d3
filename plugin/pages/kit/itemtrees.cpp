#include "plugin/pages/kit/itemtrees.h"

namespace corvane::plugin::pages {

ItemTrees::ItemTrees(QObject* parent, std::function<void()> store, std::function<void()> load,
                     std::function<void(QTreeWidget*, int)> moved)
    : QObject(parent), store_(std::move(store)), load_(std::move(load)), moved_(std::move(moved)) {}

void ItemTrees::Add(QTreeWidget* tree) {
    if (tree == nullptr) {
        return;
    }
    shown_[tree] = -1;
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this, tree](QTreeWidgetItem* current, QTreeWidgetItem*) { Moved(tree, current); });
}

int ItemTrees::Shown(const QTreeWidget* tree) const {
    const auto found = shown_.find(tree);
    return found != shown_.end() ? found->second : -1;
}

void ItemTrees::Moved(QTreeWidget* tree, QTreeWidgetItem* current) {
    const int next = current != nullptr ? tree->indexOfTopLevelItem(current) : -1;
    if (next == shown_[tree]) {
        return;
    }
    store_();
    shown_[tree] = next;
    if (next >= 0) {
        moved_(tree, next);
        load_();
    }
}

}  // namespace corvane::plugin::pages
