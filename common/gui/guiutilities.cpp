/*
 * Walks a tree of objects and gives the items of combo boxes, radio groups, trees and tables named
 * wrapper objects. CreateItemWrappers picks the maker by the control's type, then descends into
 * the children. Wrapper names join the control's object name and the item index, and names already
 * present are skipped, so a repeated walk adds just what is missing. The control must have its
 * object name before the walk.
 */
#include "common/gui/guiutilities.h"

#include <QTreeWidgetItemIterator>
#include <vector>

#include "common/gui/combotocomponentadaptor.h"
#include "common/gui/componentnamewrapper.h"
#include "common/gui/grouptocomponentadaptor.h"
#include "common/gui/listview.h"
#include "common/gui/nodetocomponentadaptor.h"
#include "common/gui/stringgridwrapper.h"

namespace corvane::gui {
namespace {

// Looks at direct children alone, since a wrapper is owned by its control; an object of the same
// name deeper down does not count.
bool HasWrapper(const QObject* control, const QString& name) {
    return control->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr;
}

// Calls make(name, index) for every item index below `count` whose wrapper is missing.
template <class Make>
void CreateMissingWrappers(const QObject* control, int count, Make make) {
    for (int index = 0; index < count; ++index) {
        const QString name = WrapperName(control->objectName(), index);
        if (!HasWrapper(control, name)) {
            make(name, index);
        }
    }
}

}  // namespace

// Compares class names along the inheritance chain, not metaobject addresses as qobject_cast does.
bool IsRadioGroup(const QObject* object) {
    return object->inherits(RadioGroup::staticMetaObject.className());
}

bool IsListView(const QObject* object) {
    return object->inherits(ListView::staticMetaObject.className());
}

void CreateComboItemWrappers(QComboBox* combo) {
    CreateMissingWrappers(combo, combo->count(), [combo](const QString& name, int) {
        new ComboToComponentAdaptor(combo, name);
    });
}

void CreateRadioGroupItemWrappers(RadioGroup* group) {
    CreateMissingWrappers(group, group->ItemCount(), [group](const QString& name, int) {
        new GroupToComponentAdaptor(group, name);
    });
}

void CreateTreeNodeWrappers(QTreeWidget* tree) {
    // Collected first because the iterator's visiting order gives each node its index: the third
    // node visited gets 2.
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        nodes.push_back(*it);
    }
    CreateMissingWrappers(tree, static_cast<int>(nodes.size()),
                          [tree, &nodes](const QString& name, int index) {
                              new NodeToComponentAdaptor(tree, name, nodes[index]);
                          });
}

void RecordGridHeaderCaptions(const QTableWidget& grid, QMap<QString, QString>& names) {
    for (int column = 0; column < grid.columnCount(); ++column) {
        // A key already in the map has its caption replaced.
        names.insert(WrapperName(grid.objectName(), column), GridColumnCaption(grid, column));
    }
}

void CreateGridHeaderWrappers(QTableWidget* grid) {
    QMap<QString, QString> names;
    RecordGridHeaderCaptions(*grid, names);
    // The map runs in text order, so column 10 comes before column 2; each wrapper is made from
    // its own key, so this does no harm.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!HasWrapper(grid, it.key())) {
            new StringGridWrapper(grid, it.key());
        }
    }
}

void CreateItemWrappers(QObject* component) {
    if (component == nullptr) {
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        CreateComboItemWrappers(combo);
    } else if (IsRadioGroup(component)) {
        CreateRadioGroupItemWrappers(static_cast<RadioGroup*>(component));
    } else if (auto* tree = qobject_cast<QTreeWidget*>(component); tree && !IsListView(tree)) {
        // A list view that is also a tree widget does not get here, so its rows receive no node
        // wrappers.
        CreateTreeNodeWrappers(tree);
    } else if (auto* grid = qobject_cast<QTableWidget*>(component)) {
        CreateGridHeaderWrappers(grid);
    }
    // The count is read again each step: objects added meanwhile are visited too.
    for (qsizetype i = 0; i < component->children().size(); ++i) {
        // Combo and radio group wrappers made above are children too and are visited, but they
        // match no branch.
        CreateItemWrappers(component->children().at(i));
    }
}

}  // namespace corvane::gui
