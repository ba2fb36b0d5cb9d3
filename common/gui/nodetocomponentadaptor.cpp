/*
 * Gives one tree node the wrapper interface, holding the node pointer together with a persistent
 * model index. Both text methods consult the index before touching the pointer.
 */
#include "common/gui/nodetocomponentadaptor.h"

#include <QAbstractItemModel>
#include <vector>

namespace corvane::gui {
namespace {

QModelIndex IndexOfNode(QTreeWidget* tree, QTreeWidgetItem* node) {
    // An invalid index for a null or foreign node makes the guard invalid from the start, so the
    // wrapper never uses that pointer.
    if (node == nullptr || node->treeWidget() != tree) {
        return {};
    }
    std::vector<int> rows;  // from the node up to its top-level ancestor
    for (QTreeWidgetItem* item = node; item != nullptr; item = item->parent()) {
        QTreeWidgetItem* parent = item->parent();
        rows.push_back(parent != nullptr ? parent->indexOfChild(item)
                                         : tree->indexOfTopLevelItem(item));
    }
    QModelIndex index;
    // Model indexes are built from the parent down, hence the reverse walk. For the third child of
    // the second top-level node, rows is {2, 1}: index(1, 0) comes first, then index(2, 0) below
    // it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        index = tree->model()->index(*row, 0, index);
    }
    return index;
}

}  // namespace

NodeToComponentAdaptor::NodeToComponentAdaptor(QTreeWidget* owner, const QString& name,
                                               QTreeWidgetItem* node)
    : AbstractComponentWrapper(owner, name), node_(node), guard_(IndexOfNode(owner, node)) {}

QString NodeToComponentAdaptor::GetText() const {
    return NodeInTree() ? node_->text(0) : QString();
}

void NodeToComponentAdaptor::SetText(const QString& text) {
    if (NodeInTree()) {
        node_->setText(0, text);
    }
}

}  // namespace corvane::gui
