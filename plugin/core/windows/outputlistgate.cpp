#include "plugin/core/windows/outputlistgate.h"

namespace corvane::plugin {

namespace {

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
    return {17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6};
}

void VersionGateOutputList(QComboBox* list, const QString& firmware) {
    for (int index : OutputGateDeletions(firmware)) {
        if (index < list->count()) {
            list->removeItem(index);
        }
    }
}

void DeleteTreeItems(QTreeWidget* tree, int from, int to) {
    for (int index = from; index >= to; --index) {
        if (index < tree->topLevelItemCount()) {
            delete tree->takeTopLevelItem(index);
        }
    }
}

}  // namespace corvane::plugin
