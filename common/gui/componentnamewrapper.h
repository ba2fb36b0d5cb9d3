// Names of item wrappers: "<control name>_child_<index>", and reading the index back.
#pragma once

#include <QString>
#include <cstdint>

namespace corvane::gui {

inline constexpr char kWrapperNameMarker[] = "_child_";

QString WrapperName(const QString& controlName, int32_t index);

// The index after the first "_child_" of `name`, read the way the C library's atol reads: leading
// blanks and a sign are taken, reading stops at the first non-digit, no digits give 0. A value
// past the 32-bit range saturates. -1 when the name holds no "_child_".
int32_t GetWrappedItemIndex(const QString& name);

}  // namespace corvane::gui
