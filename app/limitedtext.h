// Text boxes that take no more than their column stores: what goes beyond is refused as it is
// typed or pasted, and a note beside the box says so (fieldnote.h).
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace corvane::app {

inline constexpr char kFieldFullNote[] = "This field is full; the rest was not taken.";

// At most `characters`; with `utf8Bytes` also at most that many bytes in UTF-8 (an 8-bit column).
void LimitLineEdit(QLineEdit* edit, int characters, int utf8Bytes = 0);
// Shows a stored `text` whole. One longer than the box's limit (it came another way, by an
// import say) raises the limit to its length: merely opening and saving loses nothing of it, and
// typing cannot make it longer.
void SetStoredText(QLineEdit* edit, const QString& text);
// At most `utf8Bytes` bytes in UTF-8, cut at a whole character.
void LimitPlainText(QPlainTextEdit* box, int utf8Bytes);

// The longest start of `text` whose UTF-8 form fits `bytes`, cut at a whole character.
QString FittingStart(const QString& text, int bytes);

}  // namespace corvane::app
