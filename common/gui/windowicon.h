// The application's window icon, given once the first window has painted. On an X server every
// size of the icon is drawn and sent to the server when a shown window takes it; done before the
// first paint, that held up the first window the user waits for.
#pragma once

#include <QIcon>

namespace corvane::gui {

// Sets `icon` as the application's window icon right after the next paint of a top-level window;
// a later call before then replaces the icon still waiting.
void SetWindowIconAfterFirstPaint(const QIcon& icon);

}  // namespace corvane::gui
