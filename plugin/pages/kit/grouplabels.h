// Group boxes stacked in one column read as one table when the controls beside their labels start
// at one x. The grid groups of a column give their label column one width, the widest label's; a
// check box alone on its row spans the row, so its caption does not widen the label column, and
// the controls keep their own widths. The width follows later font and style changes. GUI thread
// only.
#pragma once

#include <QWidget>
#include <span>

namespace corvane::plugin::pages {

// The group boxes with a grid laid out directly in `column`; a null column does nothing.
void AlignGroupLabels(QWidget* column);
// Each named column of `page`; a name the page lacks (a variant removed it) is skipped.
void AlignGroupLabels(QWidget* page, std::span<const char* const> columns);

}  // namespace corvane::plugin::pages
