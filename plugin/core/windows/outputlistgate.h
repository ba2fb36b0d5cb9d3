// Cutting the V90 pages down to the V40: the zone trees end at zone 16, the zone-expander nodes
// go, and the output-choice lists keep only the outputs the V40 firmware offers.
#pragma once

#include <QComboBox>
#include <QString>
#include <QTreeWidget>
#include <vector>

#include "plugin/core/conversionerror.h"

namespace corvane::plugin {

// The item indices to delete, one after the other, from a 58-item output-choice list for the
// firmware version text: for a major part above 1 and a minor part above 6 the zone expanders
// 2 to 6 and the Skyra 2 hubs 2 to 4 (36 items stay); otherwise, also without a ".", all zone
// expanders (46 items stay). Throws ConversionError when a part around the first "." is not an
// integer.
std::vector<int> OutputGateDeletions(const QString& firmware);

// Deletes from `list` the outputs that OutputGateDeletions(firmware) deletes from the 58-item
// list, by output number: an item's number is its data where it has one (the byte it stores),
// else the number its text begins with; an item with neither stays. A list that lacks some
// outputs (an older build's) so loses the same outputs and no others.
void VersionGateOutputList(QComboBox* list, const QString& firmware);

// Deletes the top-level items from index `from` down to index `to`, one by one; indices past the
// end are left.
void DeleteTreeItems(QTreeWidget* tree, int from, int to);

}  // namespace corvane::plugin
