/*
 * Chains onto a page's show handler, running the saved one first so that a tree it fills is
 * already filled when the selection is checked.
 */
#include "plugin/core/windows/listresetter.h"

namespace corvane::plugin {

ListResetter::ListResetter(TfrmBasic* page, QTreeWidget* tree)
    : QObject(page), tree_(tree), previous_(page->OnShow()) {
    page->SetOnShow([this] { PageShown(); });
}

void ListResetter::PageShown() {
    if (previous_) {
        previous_();
    }
    // tree_ becomes null by itself when the tree is destroyed.
    if (tree_ == nullptr || tree_->topLevelItemCount() == 0) {
        return;
    }
    if (tree_->selectedItems().isEmpty()) {
        tree_->setCurrentItem(tree_->topLevelItem(0));
    }
}

}  // namespace corvane::plugin
