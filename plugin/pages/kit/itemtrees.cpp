/*
 * Stores and reloads a page around each change of item in its trees. Each added tree has an entry
 * in shown_, and Moved runs when its current item changes. BindItemTrees connects this to a
 * KitPage and then adds the button and tab navigation.
 */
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
    // Ends the move early if the index is the one already shown, which avoids a needless store and
    // load.
    if (next == shown_[tree]) {
        return;
    }
    // The store must come before shown_ changes, because steps that ask Shown still need the old
    // item. Going from item 2 to 3, the store sees 2, while moved_ and load_ see 3. When the
    // selection is cleared, the old item is stored and nothing is loaded.
    store_();
    shown_[tree] = next;
    if (next >= 0) {
        moved_(tree, next);
        load_();
    }
}

ItemTrees* BindItemTrees(KitPage* page, QTabWidget* tabs, std::span<const TabTreeDecl> rows,
                         std::function<void(QTreeWidget*, int)> moved) {
    auto* trees = new ItemTrees(
        page, [page] { page->StoreToImage(); }, [page] { page->LoadFromImage(); },
        std::move(moved));
    for (const TabTreeDecl& row : rows) {
        trees->Add(page->findChild<QTreeWidget*>(QLatin1String(row.tree)));
    }
    BindTabTrees(page, tabs, rows);
    return trees;
}

}  // namespace corvane::plugin::pages
