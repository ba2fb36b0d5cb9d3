// One node of a tree. The wrapper holds the node itself; its name only records where the node
// stood when the wrapper was made.
#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "common/gui/abstractcomponentwrapper.h"

namespace corvane::gui {

class NodeToComponentAdaptor final : public AbstractComponentWrapper {
    Q_OBJECT
public:
    // `node` must belong to `owner`; otherwise the wrapper stays inert.
    NodeToComponentAdaptor(QTreeWidget* owner, const QString& name, QTreeWidgetItem* node);

    // The node's text; empty once the node has left the tree (deleted, taken out or cleared).
    QString GetText() const override;
    // Sets the node's text; ignored once the node has left the tree.
    void SetText(const QString& text) override;

private:
    bool NodeInTree() const { return guard_.isValid(); }

    QTreeWidgetItem* node_;
    // The tree's model drops this index when the node is removed, before the node is freed, so
    // the pointer above is only used while the index lives.
    QPersistentModelIndex guard_;
};

}  // namespace corvane::gui
