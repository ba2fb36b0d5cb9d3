// A status window's command buttons as rows of data: a button's objectName (or a numbered family
// of them) and the window's handler it runs. An exception that leaves a handler is shown in an
// error box.
#pragma once

#include <QPushButton>
#include <QString>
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

// A family of buttons, its prefix followed by 1 to `count`; each runs the handler with itself.
template <typename Window>
struct StatusCommandFamily {
    const char* prefix;
    int count;
    void (Window::*handler)(QPushButton*);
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

// Connects every member of each family on `window`; the buttons family by family, in order.
template <typename Window, std::size_t N>
std::vector<QPushButton*> ConnectStatusFamilies(Window* window,
                                                const StatusCommandFamily<Window> (&families)[N]) {
    std::vector<QPushButton*> buttons;
    for (const StatusCommandFamily<Window>& family : families) {
        for (int n = 1; n <= family.count; ++n) {
            QPushButton* button = forms::FindControl<QPushButton>(
                window, QString::fromLatin1(family.prefix) + QString::number(n));
            QObject::connect(button, &QPushButton::clicked, window,
                             [window, handler = family.handler, button] {
                                 RunReportingExceptions([&] { (window->*handler)(button); });
                             });
            buttons.push_back(button);
        }
    }
    return buttons;
}

}  // namespace corvane::plugin
