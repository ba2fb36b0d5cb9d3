// Pages whose tabs each pick their item in a tree of their own: every tree remembers the item its
// controls show. When a tree's selection moves, the page is stored with every tree's shown item
// (the one being left included), the tree's new item becomes its shown item, and the page is
// loaded. Qt reports a move only after it happened, hence the remembered items. GUI thread only.
#pragma once

#include <QObject>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <span>

#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/kitpage.h"

namespace corvane::plugin::pages {

class ItemTrees : public QObject {
    Q_OBJECT
public:
    // `store` and `load` are the page's StoreToImage and LoadFromImage; `moved` runs between them
    // (captions for the new item), with the tree and its new index.
    ItemTrees(QObject* parent, std::function<void()> store, std::function<void()> load,
              std::function<void(QTreeWidget*, int)> moved);

    // A null tree (removed by a form variant) is left out.
    void Add(QTreeWidget* tree);
    // The item `tree` shows, -1 before its first selection or for a tree not added.
    int Shown(const QTreeWidget* tree) const;

private:
    void Moved(QTreeWidget* tree, QTreeWidgetItem* current);

    std::function<void()> store_;
    std::function<void()> load_;
    std::function<void(QTreeWidget*, int)> moved_;
    std::map<const QTreeWidget*, int> shown_;
};

// The trees of `rows` on `page`, remembered by item trees that store and load `page`, and each
// bound to its buttons and its tab as BindTabTrees does. The item trees are a child of `page`.
ItemTrees* BindItemTrees(KitPage* page, QTabWidget* tabs, std::span<const TabTreeDecl> rows,
                         std::function<void(QTreeWidget*, int)> moved);

}  // namespace corvane::plugin::pages
