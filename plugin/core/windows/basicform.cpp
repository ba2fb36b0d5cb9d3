/*
 * Implements what the pages share: placing, showing, finding child objects, and carrying edits
 * across a change of tree item. BindItemTree routes the tree's signal to ItemChanged, which stores
 * the old item and loads the new one through the page's own StoreToImage and LoadFromImage, with
 * shownItem_ telling them which item is meant.
 */
#include "plugin/core/windows/basicform.h"

#include <QShowEvent>

namespace corvane::plugin {

namespace {

// Position of `item` when the whole tree is walked in pre-order; -1 for no item.
int AbsoluteIndex(const QTreeWidget* tree, const QTreeWidgetItem* item) {
    if (item == nullptr) {
        return -1;
    }
    int index = 0;
    // The iterator accepts only a non-const tree; the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it != nullptr; ++it) {
        if (*it == item) {
            return index;
        }
        ++index;
    }
    return -1;
}

}  // namespace

TfrmBasic::TfrmBasic(QWidget* owner, const common::FormatSettings& settings)
    : QWidget(owner), settings_(settings) {
    setObjectName(QStringLiteral("frmBasic"));
    setWindowTitle(QStringLiteral("frmBasic"));
    resize(527, 243);
    // A page starts hidden until the main window shows it.
    setVisible(false);
}

void TfrmBasic::SetParent(QWidget* parent) {
    // Read first, because Qt hides a widget when its parent changes.
    const bool wasVisible = isVisible();
    setParent(parent);
    if (parent != nullptr) {
        // Fills the parent once; later resizing of the parent is not followed here.
        setGeometry(parent->rect());
    }
    setVisible(wasVisible);
}

bool TfrmBasic::IsVisible() const {
    return isVisible();
}

void TfrmBasic::Show() {
    show();
}

void TfrmBasic::Hide() {
    hide();
}

bool TfrmBasic::GetEnabled() const {
    return isEnabled();
}

bool TfrmBasic::GetEnabledSecond() const {
    return isEnabled();
}

bool TfrmBasic::GetEnabledThird() const {
    return isEnabled();
}

QObject* TfrmBasic::FindComponent(const QString& name) const {
    if (name.isEmpty()) {
        // A null name would make findChild match any child.
        return nullptr;
    }
    return findChild<QObject*>(name);
}

QWidget* TfrmBasic::GetForm() {
    return this;
}

void TfrmBasic::BindItemTree(QTreeWidget* tree) {
    // With the page as context object, Qt drops the connection when the page is destroyed.
    connect(
        tree, &QTreeWidget::currentItemChanged, this,
        [this, tree](QTreeWidgetItem* current, QTreeWidgetItem*) { ItemChanged(tree, current); });
}

// Going from item 2 to item 5 stores with shownItem_ at 2, sets it to 5, then loads. If no item is
// current, the old one is stored and nothing is loaded.
void TfrmBasic::ItemChanged(QTreeWidget* tree, QTreeWidgetItem* current) {
    const int next = AbsoluteIndex(tree, current);
    if (next == shownItem_) {
        return;
    }
    if (shownItem_ >= 0) {
        StoreToImage();
    }
    shownItem_ = next;
    if (shownItem_ >= 0) {
        LoadFromImage();
    }
}

void TfrmBasic::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the page's own showing counts, not the window around it becoming visible again.
    if (!event->spontaneous() && onShow_) {
        onShow_();
    }
}

}  // namespace corvane::plugin
