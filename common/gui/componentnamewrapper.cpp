/*
 * Builds the names that tie an item wrapper to its position and reads the position back. Both
 * directions share one marker: control "Port" with index 3 gives "Port_child_3", which reads back
 * as 3.
 */
#include "common/gui/componentnamewrapper.h"

#include <QLatin1String>
#include <algorithm>
#include <limits>

namespace corvane::gui {
namespace {

bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

}  // namespace

QString WrapperName(const QString& controlName, int32_t index) {
    return controlName + QLatin1String(kWrapperNameMarker) + QString::number(index);
}

int32_t GetWrappedItemIndex(const QString& name) {
    const QLatin1String marker(kWrapperNameMarker);
    const qsizetype found = name.indexOf(marker);
    if (found < 0) {
        return -1;
    }
    qsizetype at = found + marker.size();
    while (at < name.size() && IsBlank(name[at])) {
        ++at;
    }
    bool negative = false;
    if (at < name.size() && (name[at] == u'+' || name[at] == u'-')) {
        negative = name[at] == u'-';
        ++at;
    }
    // Accumulate the magnitude up to one past the largest 32-bit value, then saturate.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; at < name.size() && name[at] >= u'0' && name[at] <= u'9'; ++at) {
        // Clamping at every step keeps the product far from 64-bit overflow, however many digits
        // follow.
        value = std::min(kLimit, value * 10 + (name[at].unicode() - u'0'));
    }
    if (negative) {
        // The limit is 2147483648, so its negative is exactly the smallest 32-bit value; a
        // positive result is held one lower.
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(std::min(value, kLimit - 1));
}

}  // namespace corvane::gui
