// Moving through a page's flat item tree the way every item page does: Previous and Next move by
// one and never wrap, Next with nothing selected selects the first item, and a tab change selects
// the first item of the tab's tree when it has none. Each move goes through the tree's current
// item, so TfrmBasic::BindItemTree stores the item being left. GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <span>

namespace corvane::plugin::pages {

void SelectNextItem(QTreeWidget* tree);
void SelectPreviousItem(QTreeWidget* tree);
void SelectFirstItemIfNone(QTreeWidget* tree);

// Either button may be null (a form variant removed it).
void BindItemButtons(QTreeWidget* tree, QAbstractButton* previous, QAbstractButton* next);
// When `tab` of `tabs` becomes current, its tree gets its first item if it has none.
void SelectFirstOnTabChange(QTabWidget* tabs, QWidget* tab, QTreeWidget* tree);

// A tab of a page whose tabs each pick their item in a tree of their own, by objectName.
struct TabTreeDecl {
    const char* tab;
    const char* tree;
    const char* previous;  // the tree's Previous and Next buttons
    const char* next;
};

// Each row's tree on `page` gets its Previous and Next buttons and, when `tabs` is not null, its
// first item when its tab becomes current.
void BindTabTrees(QWidget* page, QTabWidget* tabs, std::span<const TabTreeDecl> rows);

}  // namespace corvane::plugin::pages
