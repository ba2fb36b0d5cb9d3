// A status window's command buttons as rows of data: a button's objectName and the window's
// handler it runs. An exception that leaves a handler is shown in an error box.
#pragma once

#include <QPushButton>
#include <cstddef>
#include <vector>

#include "plugin/core/forms/controllookup.h"
#include "plugin/core/windows/exceptiondisplay.h"

namespace corvane::plugin {

template <typename Window>
struct StatusCommandRow {
    const char* button;
    void (Window::*handler)();
};

// Connects each row's button on `window` to its handler; the buttons in row order.
template <typename Window, std::size_t N>
std::vector<QPushButton*> ConnectStatusCommands(Window* window,
                                                const StatusCommandRow<Window> (&rows)[N]) {
    std::vector<QPushButton*> buttons;
    for (const StatusCommandRow<Window>& row : rows) {
        QPushButton* button = forms::FindControl<QPushButton>(window, row.button);
        QObject::connect(button, &QPushButton::clicked, window, [window, handler = row.handler] {
            RunReportingExceptions([&] { (window->*handler)(); });
        });
        buttons.push_back(button);
    }
    return buttons;
}

}  // namespace corvane::plugin
