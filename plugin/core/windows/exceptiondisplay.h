// The application's exception display for the windows of the plug-in: an exception that leaves an
// event handler is shown with its text in an error box instead of passing through Qt's event
// dispatch, which cannot carry it.
#pragma once

#include <exception>
#include <utility>

namespace corvane::plugin {

// Shows the text in an error box through the process's message-box presenter.
void ShowException(const std::exception& error);

// Runs `handler`; an exception it raises is shown and goes no further.
template <typename Handler>
void RunReportingExceptions(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

}  // namespace corvane::plugin
