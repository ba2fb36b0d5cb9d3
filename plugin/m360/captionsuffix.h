// The group captions of the M360 pages name the selected item after their first '-':
// "Zone Properties - Zone 3".
#pragma once

#include <QString>

namespace corvane::plugin::m360 {

// The caption up to and including its first '-', a blank and the item; a caption without '-'
// gives a blank and the item.
QString ReplaceCaptionSuffix(const QString& item, const QString& caption);

}  // namespace corvane::plugin::m360
