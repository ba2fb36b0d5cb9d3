// Creating the item wrappers of controls and of whole object trees.
#pragma once

#include <QComboBox>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTableWidget>
#include <QTreeWidget>

#include "common/gui/radiogroup.h"

namespace corvane::gui {

// Creates the missing wrappers of `component` and, recursively, of every object it owns (its
// children, whatever their place on screen). Handles combo boxes, radio groups, trees (not list
// views) and grids; wrappers made by an earlier call are kept, never duplicated.
void CreateItemWrappers(QObject* component);

void CreateComboItemWrappers(QComboBox* combo);
void CreateRadioGroupItemWrappers(RadioGroup* group);
// Node i is the i-th node of the whole tree in pre-order.
void CreateTreeNodeWrappers(QTreeWidget* tree);
void CreateGridHeaderWrappers(QTableWidget* grid);

// Fills `names` with the wrapper name and caption of every column of `grid`.
void RecordGridHeaderCaptions(const QTableWidget& grid, QMap<QString, QString>& names);

// Module copies of our own widget classes have their own metadata, so these compare class names
// rather than metadata addresses: a control made by another module still matches.
bool IsRadioGroup(const QObject* object);
bool IsListView(const QObject* object);

}  // namespace corvane::gui
