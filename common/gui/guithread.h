// Widgets belong to the thread that runs the application's event loop. A worker that must have
// one built, changed or destroyed hands the work to that thread and waits for it there.
#pragma once

#include <functional>

namespace corvane::gui {

// Runs `work` on the GUI thread and returns when it has run: at once when called there, else
// carried to it, which must be running its event loop (or processing its events) meanwhile. An
// exception of `work` passes out to the caller, also on a worker. Without an application `work`
// runs on the calling thread.
void RunOnGuiThread(const std::function<void()>& work);

}  // namespace corvane::gui
