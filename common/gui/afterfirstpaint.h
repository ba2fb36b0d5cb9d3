// Work that the first window the user waits for need not wait for: run once a top-level window
// has painted and is on the screen.
#pragma once

#include <QObject>
#include <functional>

namespace corvane::gui {

// Runs `work` on the turn of the event loop after the next paint of any top-level window. Dropped
// when `context` is destroyed first; a caller that must see the work done before then does it
// itself.
void RunAfterFirstPaint(QObject* context, std::function<void()> work);

}  // namespace corvane::gui
