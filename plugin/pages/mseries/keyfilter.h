// The key filters of the M350's and the M355's code edits: a typed character passes only when it
// is one of the edit's characters (optionally after upper-casing it, which the edit then gets);
// backspace and the other keys without a printable character pass. GUI thread only.
#pragma once

#include <QLineEdit>

namespace corvane::plugin::pages::mseries {

enum class KeyCase { AsTyped, Upper };

// `allowed` lists the characters the edit takes; the filter belongs to the edit.
void FilterKeys(QLineEdit* edit, const char* allowed, KeyCase keyCase = KeyCase::AsTyped);

inline constexpr char kDecimalKeys[] = "0123456789";
inline constexpr char kHexKeys[] = "0123456789ABCDEFabcdef";
inline constexpr char kUpperHexKeys[] = "0123456789ABCDEF";
inline constexpr char kTelephoneKeys[] = "0123456789*#";

}  // namespace corvane::plugin::pages::mseries
