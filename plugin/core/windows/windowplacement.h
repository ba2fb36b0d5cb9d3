// Placing the plug-in's own top-level windows.
#pragma once

#include <QWidget>

namespace corvane::plugin {

// Centres `window` on the screen it is on (the primary screen before its first showing).
void CentreOnScreen(QWidget& window);

}  // namespace corvane::plugin
