// The message box shown when no presenter is installed: a parentless modal QMessageBox laid out
// from the style word.
#pragma once

#include <QString>
#include <cstdint>

namespace corvane::gui {

// Blocks until the user answers; returns the pressed button's identifier (IDOK ...), the set's
// close answer when the box was closed otherwise, or 0 when there is no QApplication to show it.
// GUI thread only.
int32_t ShowDefaultMessageBox(const QString& text, const QString& caption, uint32_t flags);

}  // namespace corvane::gui
