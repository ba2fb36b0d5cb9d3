/*
 * Moves the current item of a tree by top-level index and connects that to buttons and tab
 * changes. CurrentIndex and Select hold the index rules, the public functions add the direction,
 * and the Bind functions attach them to signals. BindTabTrees looks up the widgets of each row by
 * object name and applies both kinds of binding.
 */
#include "plugin/pages/kit/itemnavigation.h"

namespace corvane::plugin::pages {

namespace {

// Gives -1 when nothing is current, and also for a nested item, which is not a top-level one.
int CurrentIndex(const QTreeWidget* tree) {
    QTreeWidgetItem* current = tree->currentItem();
    return current != nullptr ? tree->indexOfTopLevelItem(current) : -1;
}

void Select(QTreeWidget* tree, int index) {
    // Ignoring an index out of range is what stops Next at the last item: with 5 items, index 5
    // changes nothing. It also covers an empty tree.
    if (index >= 0 && index < tree->topLevelItemCount()) {
        tree->setCurrentItem(tree->topLevelItem(index));
    }
}

}  // namespace

void SelectNextItem(QTreeWidget* tree) {
    if (tree == nullptr) {
        return;
    }
    const int index = CurrentIndex(tree);
    Select(tree, index < 0 ? 0 : index + 1);
}

void SelectPreviousItem(QTreeWidget* tree) {
    if (tree == nullptr) {
        return;
    }
    const int index = CurrentIndex(tree);
    if (index > 0) {
        Select(tree, index - 1);
    }
}

void SelectFirstItemIfNone(QTreeWidget* tree) {
    if (tree != nullptr && tree->currentItem() == nullptr) {
        Select(tree, 0);
    }
}

void BindItemButtons(QTreeWidget* tree, QAbstractButton* previous, QAbstractButton* next) {
    if (previous != nullptr) {
        // The tree is the connection's context object, so the connection ends with the tree and
        // the lambda cannot run on a deleted one.
        QObject::connect(previous, &QAbstractButton::clicked, tree,
                         [tree] { SelectPreviousItem(tree); });
    }
    if (next != nullptr) {
        QObject::connect(next, &QAbstractButton::clicked, tree, [tree] { SelectNextItem(tree); });
    }
}

void SelectFirstOnTabChange(QTabWidget* tabs, QWidget* tab, QTreeWidget* tree) {
    // A tab or tree that a form variant removed has nothing to select.
    if (tabs == nullptr || tab == nullptr || tree == nullptr) {
        return;
    }
    QObject::connect(tabs, &QTabWidget::currentChanged, tree, [tabs, tab, tree](int index) {
        // The tab must be the page widget held by the tab widget itself, not a control inside it,
        // or the comparison never matches.
        if (tabs->widget(index) == tab) {
            SelectFirstItemIfNone(tree);
        }
    });
}

void BindTabTrees(QWidget* page, QTabWidget* tabs, std::span<const TabTreeDecl> rows) {
    for (const TabTreeDecl& row : rows) {
        auto* tree = page->findChild<QTreeWidget*>(QLatin1String(row.tree));
        BindItemButtons(tree, page->findChild<QAbstractButton*>(QLatin1String(row.previous)),
                        page->findChild<QAbstractButton*>(QLatin1String(row.next)));
        if (tabs != nullptr) {
            SelectFirstOnTabChange(tabs, page->findChild<QWidget*>(QLatin1String(row.tab)), tree);
        }
    }
}

}  // namespace corvane::plugin::pages
