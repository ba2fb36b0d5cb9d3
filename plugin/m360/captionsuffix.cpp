/*
 * Rebuilds a group caption around its first '-'; without one, -1 + 1 keeps zero characters.
 */
#include "plugin/m360/captionsuffix.h"

namespace corvane::plugin::m360 {

QString ReplaceCaptionSuffix(const QString& item, const QString& caption) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    return caption.left(dash + 1) + QLatin1Char(' ') + item;
}

}  // namespace corvane::plugin::m360
