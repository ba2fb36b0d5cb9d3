/*
 * Removes from output lists and trees the entries a firmware version does not offer. The deletions
 * are given as positions in a 58-item list that shrinks with each one, so VersionGateOutputList
 * replays them on plain numbers first and then drops the items whose number is gone.
 */
#include "plugin/core/windows/outputlistgate.h"

#include <algorithm>

namespace corvane::plugin {

namespace {

constexpr int kGateListItems = 58;

// The output number an item stands for; -1 none.
int ItemOutputNumber(const QComboBox* list, int index) {
    const QVariant data = list->itemData(index);
    if (data.isValid()) {
        return data.toInt();
    }
    const QString text = list->itemText(index);
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit()) {
        ++digits;
    }
    return digits > 0 ? text.left(digits).toInt() : -1;
}

// toInt accepts surrounding blanks, so the trimmed comparison refuses " 7". Empty text fails as
// well: "2." throws, and so does "2.7.1", whose second part is "7.1".
int StrictToInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.trimmed() != text) {
        throw ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    }
    return value;
}

}  // namespace

std::vector<int> OutputGateDeletions(const QString& firmware) {
    const qsizetype dot = firmware.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const int major = StrictToInt(firmware.left(dot));
        const int minor = StrictToInt(firmware.mid(dot + 1));
        if (major > 1 && minor > 6) {
            // Zone expanders 2 to 6, then (in the shortened list) Skyra 2 hubs 2 to 4.
            return {17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  47,
                    46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36};
        }
    }
    // Highest index first, so no deletion shifts a later one: 58 - 12 leaves 46, numbers 0 to 5
    // and 18 to 57.
    return {17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6};
}

void VersionGateOutputList(QComboBox* list, const QString& firmware) {
    std::vector<int> kept(kGateListItems);
    for (int n = 0; n < kGateListItems; ++n) {
        kept[size_t(n)] = n;
    }
    for (int index : OutputGateDeletions(firmware)) {
        if (index < int(kept.size())) {
            kept.erase(kept.begin() + index);
        }
    }
    // Runs backwards because removing an item moves those after it. Numbers outside 0 to 57, -1
    // included, are kept.
    for (int index = list->count() - 1; index >= 0; --index) {
        const int number = ItemOutputNumber(list, index);
        if (number >= 0 && number < kGateListItems &&
            std::find(kept.begin(), kept.end(), number) == kept.end()) {
            list->removeItem(index);
        }
    }
}

void DeleteTreeItems(QTreeWidget* tree, int from, int to) {
    for (int index = from; index >= to; --index) {
        if (index < tree->topLevelItemCount()) {
            // takeTopLevelItem hands the item over to the caller, hence the delete.
            delete tree->takeTopLevelItem(index);
        }
    }
}

}  // namespace corvane::plugin
